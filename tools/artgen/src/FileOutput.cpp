/*
 * Writes go through a temporary file that replaces the target only on commit, so a failed write
 * leaves an existing file as it was.
 */
#include "FileOutput.h"

#include <QDir>
#include <QSaveFile>
#include <cstdio>

bool FileOutput::write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "orbeline-artgen: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

bool FileOutput::make_folder(const QString& path)
{
    // Also true when the folder already exists.
    if (QDir().mkpath(path))
        return true;
    std::fprintf(stderr, "orbeline-artgen: cannot create folder %s\n", qPrintable(path));
    return false;
}
