#include "platform/SmtpClient.h"

#include <QDateTime>
#include <QEventLoop>
#include <QStringEncoder>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace platform {

namespace {

const QString kFallbackCharSet = QStringLiteral("iso-8859-1");

class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
};

// Text that has to stay within one command or header line.
QString singleLine(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            clean += c;
    }
    return clean;
}

// An address inside the angle brackets of MAIL FROM or RCPT TO: brackets in
// it would close the path early and let the rest pass as command parameters.
QString envelopePath(const QString& address)
{
    QString path = singleLine(address);
    path.remove(QLatin1Char('<'));
    path.remove(QLatin1Char('>'));
    return path.trimmed();
}

// A line of the message as it goes on the wire: one line, and a leading
// full stop doubled so the server never takes it for the end of the data.
QString bodyLine(QString line)
{
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    line.truncate(SmtpClient::maxBodyLineLength);
    if (line.startsWith(QLatin1Char('.')))
        line.prepend(QLatin1Char('.'));
    return line;
}

bool startsWithCode(const QByteArray& line)
{
    return line.size() >= 3 && std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; });
}

// "250-..." announces more lines of the same reply.
bool isContinuation(const QByteArray& line)
{
    return startsWithCode(line) && line.size() >= 4 && line[3] == '-';
}

int replyCode(const QByteArray& line)
{
    return startsWithCode(line) ? line.left(3).toInt() : 0;
}

QString failureText(bool cancelled, bool timedOut, std::optional<QAbstractSocket::SocketError> error,
                    const QString& host, const QString& errorString)
{
    if (cancelled)
        return QStringLiteral("Cancelled");
    if (timedOut)
        return QStringLiteral("Timed out waiting for the server");
    if (!error || *error == QAbstractSocket::RemoteHostClosedError)
        return QStringLiteral("Connection closed by the server");
    if (*error == QAbstractSocket::ConnectionRefusedError)
        return QStringLiteral("Connection refused");
    if (*error == QAbstractSocket::HostNotFoundError)
        return QStringLiteral("Host not found: %1").arg(host);
    return errorString;
}

}  // namespace

SmtpClient::SmtpClient() : socket_(std::make_unique<QTcpSocket>())
{
    // Some errors are raised while connectToHost() runs, before any wait.
    QObject::connect(socket_.get(), &QAbstractSocket::errorOccurred, socket_.get(),
                     [this](QAbstractSocket::SocketError error) { socketError_ = error; });
}

SmtpClient::~SmtpClient() = default;

bool SmtpClient::open()
{
    if (busy_)
        return false;
    BusyFlag busy(busy_);
    cancelled_ = false;
    lastReplyCode_ = 0;
    return isConnected() || connectAndGreet();
}

bool SmtpClient::mail()
{
    if (busy_)
        return false;
    BusyFlag busy(busy_);
    cancelled_ = false;
    lastReplyCode_ = 0;
    // A copy, as the caller's event loop runs while the server is busy.
    const QStringList envelopeRecipients = recipients;
    if (!isConnected() && !connectAndGreet())
        return false;
    return sendEnvelope(envelopeRecipients) && sendMessage();
}

void SmtpClient::quit()
{
    if (busy_) {
        cancelled_ = true;
        socket_->abort();
        return;
    }
    BusyFlag busy(busy_);
    cancelled_ = false;
    sayGoodbye();
}

int SmtpClient::lastReplyCode() const
{
    return lastReplyCode_;
}

bool SmtpClient::isConnected() const
{
    return greeted_ && socket_->state() == QAbstractSocket::ConnectedState;
}

bool SmtpClient::connectAndGreet()
{
    closeConnection();
    display(QStringLiteral("Connecting to %1:%2").arg(host, QString::number(port)));
    socketError_.reset();
    socket_->connectToHost(host, port);
    if (!waitFor([this] { return socket_->state() == QAbstractSocket::ConnectedState; }))
        return false;
    display(QStringLiteral("Connected with SMTP server"));
    if (!expect({220}) || !command(QStringLiteral("HELO ") + singleLine(signOn).trimmed(), {250}))
        return false;
    greeted_ = true;
    return true;
}

bool SmtpClient::sendEnvelope(const QStringList& envelopeRecipients)
{
    if (!command(QStringLiteral("MAIL FROM:<%1>").arg(envelopePath(fromName)), {250}))
        return false;
    for (const QString& recipient : envelopeRecipients) {
        const QString address = envelopePath(recipient);
        if (!address.isEmpty() && !command(QStringLiteral("RCPT TO:<%1>").arg(address), {250, 251}))
            return false;
    }
    return command(QStringLiteral("DATA"), {354});
}

bool SmtpClient::sendMessage()
{
    sendHeaders();
    sendBody();
    sendLine(QStringLiteral("."));
    return expectSuccess();
}

void SmtpClient::sendHeaders()
{
    sendLine(QStringLiteral("From: ") + singleLine(hdrFrom));
    sendLine(QStringLiteral("To: ") + singleLine(hdrTo));
    sendLine(QStringLiteral("Subject: ") + singleLine(hdrSubject));
    sendLine(QStringLiteral("Mime-Version: 1.0"));
    sendLine(QStringLiteral("Content-Type: text/plain; charset=\"%1\"").arg(encodingName()));
    sendLine(QStringLiteral("Date: ") + QDateTime::currentDateTime().toString(Qt::RFC2822Date));
    sendLine(QString());
}

void SmtpClient::sendBody()
{
    if (!onGetData)
        return;
    for (int lineNum = 1;; ++lineNum) {
        QString line;
        bool more = true;
        onGetData(lineNum, line, maxBodyLineLength, more);
        if (!more)
            return;
        sendLine(bodyLine(line));
    }
}

bool SmtpClient::command(const QString& line, std::initializer_list<int> accepted)
{
    sendLine(line);
    return expect(accepted);
}

bool SmtpClient::expect(std::initializer_list<int> accepted)
{
    return receiveReply() && acceptReply(std::find(accepted.begin(), accepted.end(), reply_) != accepted.end());
}

bool SmtpClient::expectSuccess()
{
    return receiveReply() && acceptReply(reply_ >= 200 && reply_ < 300);
}

bool SmtpClient::receiveReply()
{
    const bool received = waitFor([this] { return takeReply(); });
    lastReplyCode_ = received ? reply_ : 0;
    return received;
}

bool SmtpClient::acceptReply(bool acceptable)
{
    if (acceptable)
        return true;
    display(QStringLiteral("Unexpected reply: %1").arg(reply_));
    sayGoodbye();
    return false;
}

void SmtpClient::sayGoodbye()
{
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        sendLine(QStringLiteral("QUIT"));
        waitFor([this] { return takeReply(); });
    }
    closeConnection();
}

// Runs the caller's event loop until ready() holds. On a timeout, a closed
// connection or a cancel it says why, drops the connection and returns false.
bool SmtpClient::waitFor(const std::function<bool()>& ready)
{
    bool done = ready();
    bool timedOut = false;
    if (!done && !cancelled_ && socket_->state() != QAbstractSocket::UnconnectedState) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        const auto poll = [&] {
            done = done || ready();
            if (done || socket_->state() == QAbstractSocket::UnconnectedState)
                loop.quit();
        };
        QObject::connect(socket_.get(), &QIODevice::readyRead, &loop, poll);
        QObject::connect(socket_.get(), &QAbstractSocket::stateChanged, &loop, poll);
        QObject::connect(socket_.get(), &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        timer.start(timeOut);
        loop.exec();
        done = done || ready();
    }
    if (done && !cancelled_)
        return true;
    display(failureText(cancelled_, timedOut, socketError_, host, socket_->errorString()));
    closeConnection();
    return false;
}

bool SmtpClient::takeReply()
{
    if (socket_->isReadable() && socket_->bytesAvailable() > 0)
        received_ += socket_->readAll();
    for (qsizetype end = received_.indexOf('\n'); end >= 0; end = received_.indexOf('\n')) {
        QByteArray line = received_.left(end);
        received_.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        display(QStringLiteral("< ") + QString::fromLatin1(line));
        if (!isContinuation(line)) {
            reply_ = replyCode(line);
            return true;
        }
    }
    return false;
}

void SmtpClient::sendLine(const QString& line)
{
    if (socket_->state() != QAbstractSocket::ConnectedState)
        return;
    display(QStringLiteral("> ") + line);
    QStringEncoder encode(encodingName().toLatin1().constData());
    socket_->write(QByteArray(encode(line)) + "\r\n");
}

void SmtpClient::closeConnection()
{
    greeted_ = false;
    socket_->abort();
    received_.clear();
}

void SmtpClient::display(const QString& text) const
{
    if (onDisplay)
        onDisplay(text);
}

QString SmtpClient::encodingName() const
{
    QString name = singleLine(charSet).trimmed();
    if (name.isEmpty() || !QStringEncoder(name.toLatin1().constData()).isValid())
        return kFallbackCharSet;
    return name;
}

}  // namespace platform
