#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace service {

// The files of the website's viewer, as its folder's manifest (manifest.txt,
// written when the package is built) names them: the page, its script and
// stylesheet, the core's module files and the pictures in pictures/. Only
// those names are ever copied beside the pages.
class ViewerFiles {
public:
    static constexpr qint64 kMaxFileBytes = qint64{16} * 1024 * 1024;

    // The viewer folder of the installation: the first folder of search_folders()
    // that holds a manifest. On failure, why says what is missing.
    static std::optional<ViewerFiles> installed(QString* why);
    // The viewer in this folder; on failure, why says what is wrong.
    static std::optional<ViewerFiles> in_folder(const QString& folder, QString* why);

    // viewer/ beside the program (the build tree), then share/orbeline-scores/viewer
    // beside the program's folder, then the folder the build was configured for.
    static QStringList search_folders();

    // Whether a manifest line names a file the viewer may put beside the
    // pages: a plain name of the page's own kinds, or a picture in pictures/.
    static bool is_viewer_name(const QString& name);

    const QString& folder() const { return folder_; }
    const QStringList& names() const { return names_; }
    // The bytes of one of names(); nothing when the file cannot be read whole.
    std::optional<QByteArray> read(const QString& name, QString* why) const;

private:
    ViewerFiles(QString folder, QStringList names);

    QString folder_;
    QStringList names_;
};

}  // namespace service
