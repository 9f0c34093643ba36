/*
 * Finds the folder that holds the viewer's manifest, turns the manifest into a checked list of
 * names and reads the named files one at a time. installed() picks the folder and hands over to
 * in_folder(), which builds the object only after at least one name was found and each name passed
 * is_viewer_name(). A failure comes back as an empty optional with a sentence in why, which is
 * written without a null check. File contents are not kept: read() opens the file anew on each
 * call.
 */
#include "ViewerFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <utility>

#ifndef ORBELINE_SCORES_VIEWER_DIR
#define ORBELINE_SCORES_VIEWER_DIR "/usr/share/orbeline-scores/viewer"
#endif

namespace service {

namespace {
const QString kManifestName = QStringLiteral("manifest.txt");
constexpr qint64 kMaxManifestBytes = qint64{1024} * 1024;
}  // namespace

ViewerFiles::ViewerFiles(QString folder, QStringList names) : folder_(std::move(folder)), names_(std::move(names))
{}

QStringList ViewerFiles::search_folders()
{
    const QString program = QCoreApplication::applicationDirPath();
    QStringList folders{QDir::cleanPath(program + QStringLiteral("/viewer")),
                        QDir::cleanPath(program + QStringLiteral("/../share/orbeline-scores/viewer"))};
    // Cleaned like the other two so that equal folders compare equal: a program in /usr/bin gives
    // /usr/bin/../share/orbeline-scores/viewer, which becomes the default configured path and is
    // then listed once.
    const QString configured = QDir::cleanPath(QStringLiteral(ORBELINE_SCORES_VIEWER_DIR));
    if (!folders.contains(configured))
        folders << configured;
    return folders;
}

std::optional<ViewerFiles> ViewerFiles::installed(QString* why)
{
    const QStringList folders = search_folders();
    // The first folder with a manifest decides. If that manifest turns out to be bad, its error is
    // returned and later folders are not tried.
    for (const QString& folder : folders)
        if (QFileInfo(QDir(folder).filePath(kManifestName)).isFile())
            return in_folder(folder, why);
    *why = QStringLiteral("the viewer's files are not installed: no %1 in %2")
               .arg(kManifestName, folders.join(QStringLiteral(", ")));
    return std::nullopt;
}

std::optional<ViewerFiles> ViewerFiles::in_folder(const QString& folder, QString* why)
{
    QFile manifest(QDir(folder).filePath(kManifestName));
    // The size is checked before readAll(), so an oversized manifest is never loaded.
    if (!manifest.open(QIODevice::ReadOnly) || manifest.size() > kMaxManifestBytes) {
        *why = QStringLiteral("the viewer's manifest %1 cannot be read").arg(manifest.fileName());
        return std::nullopt;
    }
    QStringList names;
    for (const QByteArray& line : manifest.readAll().split('\n')) {
        // Trimming also drops the carriage return of a CRLF line; the empty piece after the last
        // newline is skipped below.
        const QString name = QString::fromUtf8(line).trimmed();
        if (name.isEmpty())
            continue;
        if (!is_viewer_name(name)) {
            *why = QStringLiteral("the viewer's manifest %1 names a file that is no part of a viewer: %2")
                       .arg(manifest.fileName(), name);
            return std::nullopt;
        }
        if (!names.contains(name))
            names << name;
    }
    if (names.isEmpty()) {
        *why = QStringLiteral("the viewer's manifest %1 names no file").arg(manifest.fileName());
        return std::nullopt;
    }
    return ViewerFiles(folder, names);
}

// Nothing that could leave the pages' folder, hide as a staged file, or take
// the place of a page, a replay or the lock.
bool ViewerFiles::is_viewer_name(const QString& name)
{
    // "index.html" and "pictures/ball-1.png" match; "../a.js", ".a.js", "a.min.js" and
    // "pictures/a/b.png" do not, since a stem takes no dot and only the one folder is allowed.
    static const QRegularExpression kName(
        QStringLiteral("^(pictures/[a-z0-9][a-z0-9_-]*\\.png|[a-z0-9][a-z0-9_-]*\\.(html|js|css|wasm))$"));
    return kName.match(name).hasMatch();
}

std::optional<QByteArray> ViewerFiles::read(const QString& name, QString* why) const
{
    QFile file(QDir(folder_).filePath(name));
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
        *why = QStringLiteral("the viewer's file %1 cannot be read").arg(file.fileName());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll() reports no failure of its own, so a short read shows only in this comparison.
    if (bytes.size() != file.size()) {
        *why = QStringLiteral("the viewer's file %1 cannot be read whole").arg(file.fileName());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace service
