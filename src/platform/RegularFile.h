#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// A file of the program's own folders, read whole: only a regular file, not
// a symbolic link, a FIFO or a device, so that no file put in their place can
// hang the program or point it elsewhere; and only up to a limit.
struct RegularFileRead {
    std::optional<QByteArray> bytes;
    bool missing = false;  // there is no file of that name
    QString problem;       // why there are no bytes: "is not a regular file", ...
};
RegularFileRead read_regular_file(const QString& path, qsizetype limit);

// Why the file at `path` would not be read, from its kind and size alone
// ("is missing", "is not a regular file", ...); empty when it would.
QString regular_file_problem(const QString& path, qsizetype limit);

// Whether a file of that name is there, of whatever kind; a link counts, not what it points to.
bool file_is_there(const QString& path);

}  // namespace platform
