#include "PageFolder.h"

#include <QDir>
#include <QSaveFile>
#include <utility>

namespace service {

PageFolder::PageFolder(QString path) : path_(std::move(path))
{}

bool PageFolder::write(GameMode mode, const QByteArray& page, QString* why) const
{
    QSaveFile file(QDir(path_).filePath(page_file_name(mode)));
    const QFileDevice::Permissions readable
        = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const bool written = file.open(QIODevice::WriteOnly) && file.write(page) == page.size()
        && file.setPermissions(readable) && file.commit();
    if (!written)
        *why = QStringLiteral("the page %1 cannot be written: %2").arg(file.fileName(), file.errorString());
    return written;
}

}  // namespace service
