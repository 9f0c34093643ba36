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

void overrideInstallFolders(const QStringList& folders)
{
    overridden() = folders;
}

QStringList installFolders()
{
    if (!overridden().isEmpty())
        return overridden();
    return {QCoreApplication::applicationDirPath(), QStringLiteral(ORBELINE_DATA_DIR)};
}

QString findInstalledFile(const QString& name)
{
    for (const QString& folder : installFolders()) {
        const QString candidate = QDir(folder).filePath(name);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

}  // namespace platform
