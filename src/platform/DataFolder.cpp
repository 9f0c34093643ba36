/*
 * The folder's path contains the organization and application names, so these must be set before
 * the first call.
 */
#include "platform/DataFolder.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString data_file(const QString& name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

}  // namespace platform
