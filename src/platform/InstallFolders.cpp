#include "platform/InstallFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef ORBELINE_DATA_DIR
#define ORBELINE_DATA_DIR "/usr/share/orbeline"
#endif

namespace platform {

namespace {
QStringList& overridden()
{
    static QStringList folders;
    return folders;
}
}  // namespace

void override_install_folders(const QStringList& folders)
{
    overridden() = folders;
}

QStringList install_folders()
{
    if (!overridden().isEmpty())
        return overridden();
    // Beside the program (the build tree), then share/orbeline next to the
    // program's folder (games, or bin), under whatever prefix it was
    // installed, then the folder the build was configured for.
    const QString program = QCoreApplication::applicationDirPath();
    const QString beside_bin = QDir::cleanPath(program + QStringLiteral("/../share/orbeline"));
    QStringList folders{program, beside_bin};
    if (QDir::cleanPath(QStringLiteral(ORBELINE_DATA_DIR)) != beside_bin)
        folders << QStringLiteral(ORBELINE_DATA_DIR);
    return folders;
}

QString find_installed_file(const QString& name)
{
    for (const QString& folder : install_folders()) {
        QString candidate = QDir(folder).filePath(name);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

}  // namespace platform
