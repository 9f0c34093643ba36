#include "PageFolder.h"

#include "protocol/HighscorePageFormat.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <utility>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace service {

namespace {
const QString kLockName = QStringLiteral(".orbeline-scores.lock");
const QString kStagedSuffix = QStringLiteral(".staged");
constexpr mode_t kReadableByAll = 0644;

QString system_error()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool write_all(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count
            = ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (count < 0 && errno != EINTR)
            return false;
        written += count < 0 ? 0 : count;
    }
    return true;
}

// A rename is on disk only once its folder is.
bool sync_folder(const QString& folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
}  // namespace

PageFolder::PageFolder(QString path) : path_(std::move(path))
{}

PageFolder::~PageFolder()
{
    if (lock_fd_ >= 0)
        ::close(lock_fd_);
}

PageFolder::Hold PageFolder::hold(std::chrono::milliseconds patience, QString* why)
{
    const QString lock_path = QDir(path_).filePath(kLockName);
    lock_fd_ = ::open(native(lock_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ < 0) {
        *why = QStringLiteral("the pages cannot be written in %1: %2").arg(path_, system_error());
        return Hold::Failed;
    }
    const QDeadlineTimer deadline(patience);
    while (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            *why = QStringLiteral("the pages cannot be written in %1: %2: %3").arg(path_, lock_path, system_error());
            return Hold::Failed;
        }
        if (deadline.hasExpired()) {
            *why = QStringLiteral("another delivery is writing the pages in %1").arg(path_);
            return Hold::Busy;
        }
        QThread::msleep(QRandomGenerator::global()->bounded(5, 50));
    }
    return Hold::Held;
}

bool PageFolder::stage(protocol::GameMode mode, const QByteArray& page, QString* why)
{
    const QString staged = staged_path(mode);
    const int fd = ::open(native(staged).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kReadableByAll);
    const bool written = fd >= 0 && ::fchmod(fd, kReadableByAll) == 0 && write_all(fd, page) && ::fsync(fd) == 0;
    const QString error = system_error();
    if (fd >= 0)
        ::close(fd);
    if (!written) {
        *why = QStringLiteral("the page %1 cannot be written: %2").arg(page_path(mode), error);
        return false;
    }
    staged_.insert(mode);
    return true;
}

bool PageFolder::publish(QString* why)
{
    for (protocol::GameMode mode : staged_) {
        if (::rename(native(staged_path(mode)).constData(), native(page_path(mode)).constData()) != 0) {
            *why = QStringLiteral("the page %1 cannot be put in place: %2").arg(page_path(mode), system_error());
            return false;
        }
    }
    staged_.clear();
    if (!sync_folder(path_)) {
        *why = QStringLiteral("the folder %1 cannot be synced: %2").arg(path_, system_error());
        return false;
    }
    return true;
}

QString PageFolder::page_path(protocol::GameMode mode) const
{
    return QDir(path_).filePath(protocol::page::file_name(mode));
}

QString PageFolder::staged_path(protocol::GameMode mode) const
{
    return QDir(path_).filePath(QLatin1Char('.') + protocol::page::file_name(mode) + kStagedSuffix);
}

}  // namespace service
