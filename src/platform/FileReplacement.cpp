#include "platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
QString system_error()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Creates the missing folders of `path`; why not, or empty.
QString create_folder(const QString& path)
{
    QStringList missing;
    QString existing = QDir::cleanPath(path);
    while (!QFileInfo::exists(existing)) {
        missing.prepend(existing);
        existing = QFileInfo(existing).absolutePath();
    }
    if (!QFileInfo(existing).isDir())
        return QStringLiteral("the folder %1 cannot be created: %1 is not a folder").arg(existing);
    for (const QString& folder : missing)
        if (::mkdir(native(folder).constData(), 0777) != 0 && errno != EEXIST)
            return QStringLiteral("the folder %1 cannot be created: %2").arg(folder, system_error());
    return {};
}

bool write_all(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count
            = ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (count < 0 && errno != EINTR)
            return false;
        written += std::max<ssize_t>(count, 0);
    }
    return true;
}

// The new file keeps the old one's permissions; a first one gets the usual ones.
mode_t permissions_for(const QString& path)
{
    struct stat existing {};
    if (::stat(native(path).constData(), &existing) == 0)
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// QSettings keeps what it read of a file and reads it again only when its
// size or its time of change (to the millisecond) differs: a new file of the
// same size written in the same millisecond as the one it replaces gets a
// time one millisecond later, or the next read would return the old values.
bool differ_from_replaced(int fd, const QString& path)
{
    struct stat replaced {};
    struct stat written {};
    if (::stat(native(path).constData(), &replaced) != 0 || ::fstat(fd, &written) != 0)
        return true;
    const auto milliseconds = [](const timespec& t) { return t.tv_sec * 1000 + t.tv_nsec / 1000000; };
    if (milliseconds(written.st_mtim) != milliseconds(replaced.st_mtim))
        return true;
    timespec later = replaced.st_mtim;
    later.tv_nsec = (later.tv_nsec / 1000000 + 1) * 1000000;
    if (later.tv_nsec >= 1000000000) {
        later.tv_sec += 1;
        later.tv_nsec -= 1000000000;
    }
    const timespec times[2] = {{0, UTIME_OMIT}, later};
    return ::futimens(fd, times) == 0;
}

}  // namespace

QString replace_file(const QString& path, const QByteArray& contents)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QString problem = create_folder(folder); !problem.isEmpty())
        return problem;
    QByteArray scratch = native(folder + QStringLiteral("/.") + QFileInfo(path).fileName() + QStringLiteral("-XXXXXX"));
    const int fd = ::mkostemp(scratch.data(), O_CLOEXEC);
    if (fd < 0)
        return system_error();
    const bool written = ::fchmod(fd, permissions_for(path)) == 0 && write_all(fd, contents)
        && differ_from_replaced(fd, path) && ::fsync(fd) == 0;
    QString problem = written ? QString() : system_error();
    if (::close(fd) != 0 && problem.isEmpty())
        problem = system_error();
    if (problem.isEmpty() && ::rename(scratch.constData(), native(path).constData()) != 0)
        problem = system_error();
    if (!problem.isEmpty()) {
        ::unlink(scratch.constData());
        return problem;
    }
    // The rename is on disk once the folder is.
    const int dir = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

void remove_scratch_files(const QString& folder, const std::function<bool(const QString& name)>& replaced)
{
    static const QRegularExpression kScratch(QStringLiteral("\\A\\.(.+)-[A-Za-z0-9]{6}\\z"));
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = kScratch.match(name);
        if (match.hasMatch() && replaced(match.captured(1)))
            ::unlink(native(dir.filePath(name)).constData());
    }
}

}  // namespace platform
