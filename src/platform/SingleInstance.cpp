/*
 * Decides by a file lock which process is the one copy, and lets later starts reach it through a
 * local socket. claim() takes the lock first and listens only while holding it; a process that is
 * refused calls ask_running_copy_to_show(), whose line answer() receives in the running copy. Both
 * paths derive from the settings file's path, so the two processes meet without exchanging
 * anything beforehand.
 */
#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {
// Each message ends in a newline, by which the receiver knows it has arrived whole.
const QByteArray kShow = "show\n";
const QByteArray kShown = "shown\n";
const QByteArray kRunning = "running\n";
constexpr int kConnectPatienceMs = 2000;
constexpr int kAnswerPatienceMs = 3000;

// Lock and socket live where the desktop keeps such things for this user,
// named after the settings file, so every profile has its own.
QString runtime_base(const QString& settings_file)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    // Made absolute so that a relative and a full path to the same file give the same name.
    const QByteArray key = QFileInfo(settings_file).absoluteFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return folder + QStringLiteral("/orbeline-") + QString::fromLatin1(hash);
}
}  // namespace

SingleInstance::SingleInstance(const QString& settings_file)
    : lock_path_(runtime_base(settings_file) + QStringLiteral(".lock")),
      socket_path_(runtime_base(settings_file) + QStringLiteral(".socket"))
{
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

SingleInstance::~SingleInstance()
{
    // The socket goes while the lock is still held, so it cannot be the next holder's socket that
    // is removed.
    server_.close();
    if (lock_fd_ >= 0)
        ::close(lock_fd_);
}

bool SingleInstance::claim()
{
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor, which would hold
    // the lock after this process ends.
    lock_fd_ = ::open(QFile::encodeName(lock_path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ < 0) {
        std::fprintf(stderr, "orbeline: %s: %s; a second copy on the same settings would not be noticed\n",
                     QFile::encodeName(lock_path_).constData(), std::strerror(errno));
        return true;
    }
    if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock_fd_);
        // Keeps the destructor from closing the descriptor a second time.
        lock_fd_ = -1;
        return false;
    }
    // A copy that was killed leaves its socket behind; the lock says it is gone.
    QLocalServer::removeServer(socket_path_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // Failing to listen does not undo the claim: the lock still guards the file, and a second
    // start gets NoAnswer.
    if (!server_.listen(socket_path_))
        std::fprintf(stderr, "orbeline: %s: %s\n", QFile::encodeName(socket_path_).constData(),
                     server_.errorString().toLocal8Bit().constData());
    return true;
}

// The running copy listens from the moment it holds the lock; a start that
// comes in between waits a moment for it.
SingleInstance::Answer SingleInstance::ask_running_copy_to_show()
{
    QLocalSocket socket;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        socket.connectToServer(socket_path_);
        if (socket.waitForConnected(kConnectPatienceMs))
            break;
        // A refused connection returns at once, so tries repeat every 50 ms until 2000 ms have
        // passed.
        if (waited.elapsed() >= kConnectPatienceMs)
            return Answer::NoAnswer;
        QThread::msleep(50);
    }
    socket.write(kShow);
    socket.waitForBytesWritten(kAnswerPatienceMs);
    QByteArray reply;
    // The reply may come in pieces; the time limit applies to each wait, not to the sum.
    while (!reply.endsWith('\n') && socket.waitForReadyRead(kAnswerPatienceMs))
        reply += socket.readAll();
    if (reply == kShown)
        return Answer::Shown;
    if (reply == kRunning)
        return Answer::Running;
    return Answer::NoAnswer;
}

bool SingleInstance::can_raise_windows()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void SingleInstance::answer()
{
    // One signal may stand for several waiting clients, so the queue is emptied.
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, client, [this, client] {
            // A partial line stays in the buffer until more arrives.
            if (!client->canReadLine())
                return;
            if (client->readLine() == kShow) {
                emit show_requested();
                client->write(can_raise_windows() ? kShown : kRunning);
            }
            // Bytes still queued are sent before the socket closes, so the reply gets through. Any
            // other line is met with a close and no reply.
            client->disconnectFromServer();
        });
    }
}

}  // namespace platform
