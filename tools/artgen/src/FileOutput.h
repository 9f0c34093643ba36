#pragma once

#include <QByteArray>
#include <QString>

// Writes whole files, reporting failures on stderr.
class FileOutput {
public:
    static bool write(const QString& path, const QByteArray& bytes);
    static bool make_folder(const QString& path);
};
