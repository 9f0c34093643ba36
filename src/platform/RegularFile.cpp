/*
 * Reads a whole file into memory, but only when it is a regular file within the caller's size
 * limit. read_regular_file() first has regular_file_problem() judge the name with lstat(), then
 * opens it and repeats the checks on the descriptor, which stays with one file even if the name is
 * given to another. Failures come back as text in the result, and nothing is kept between calls.
 */
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// Reads errno, so it has to be called before any other call can change it.
QString system_error()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

RegularFileRead refused(const QString& problem)
{
    return RegularFileRead{std::nullopt, false, problem};
}

QString kind_problem(mode_t mode)
{
    if (S_ISLNK(mode))
        return QCoreApplication::translate("RegularFile", "is a symbolic link, not a file of its own");
    return QCoreApplication::translate("RegularFile", "is not a regular file");
}

QString size_problem(qsizetype limit)
{
    return QCoreApplication::translate("RegularFile", "is larger than %1 bytes").arg(limit);
}

// Reads what the descriptor holds, one byte past the limit at most.
std::optional<QByteArray> read_up_to(int fd, qsizetype limit)
{
    QByteArray bytes;
    char buffer[65536];
    // The loop ends once the size has passed the limit, so the caller can tell a file of exactly
    // `limit` bytes from a longer one without reading all of it. The last read may add up to a
    // whole buffer: with a limit of 10, a file of 100 bytes comes back with all 100.
    while (bytes.size() <= limit) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            break;
        bytes.append(buffer, count);
    }
    return bytes;
}
}  // namespace

namespace {
QString missing_problem()
{
    return QCoreApplication::translate("RegularFile", "is missing");
}
}  // namespace

QString regular_file_problem(const QString& path, qsizetype limit)
{
    struct stat status {};
    // lstat() looks at a link itself, so S_ISREG below refuses it even when it points to a regular
    // file.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT ? missing_problem() : system_error();
    if (!S_ISREG(status.st_mode))
        return kind_problem(status.st_mode);
    if (status.st_size > limit)
        return size_problem(limit);
    return {};
}

RegularFileRead read_regular_file(const QString& path, qsizetype limit)
{
    if (QString problem = regular_file_problem(path, limit); !problem.isEmpty())
        return RegularFileRead{std::nullopt, problem == missing_problem(), problem};
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    // Checked again on what was opened: the name may have been given to another file meanwhile.
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // O_NOFOLLOW makes open() fail with ELOOP when the name has become a link, hence the link's
    // own message. O_NONBLOCK keeps it from waiting for a writer on a FIFO.
    if (fd < 0)
        return refused(errno == ELOOP ? kind_problem(S_IFLNK) : system_error());
    RegularFileRead result;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        result = refused(kind_problem(status.st_mode));
    } else if (std::optional<QByteArray> bytes = read_up_to(fd, limit); !bytes) {
        result = refused(system_error());
    } else if (bytes->size() > limit) {
        result = refused(size_problem(limit));
    } else {
        result.bytes = std::move(bytes);
    }
    ::close(fd);
    return result;
}

bool file_is_there(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

}  // namespace platform
