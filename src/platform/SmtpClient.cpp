#include "platform/SmtpClient.h"

#include <QDateTime>
#include <QEventLoop>
#include <QStringEncoder>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace platform {

namespace {

const QString kFallbackCharSet = QStringLiteral("iso-8859-1");
const QString kUtf8 = QStringLiteral("utf-8");
constexpr qint64 kReadBufferSize = qint64{16} * 1024;
// Bytes of text in one encoded word, so the word stays within 75 characters.
constexpr qsizetype kEncodedWordBytes = 45;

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

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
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

bool isUtf8(const QString& charSet)
{
    return charSet.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0
        || charSet.compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0;
}

QByteArray encoded(const QString& text, const QString& charSet)
{
    QStringEncoder encode(charSet.toLatin1().constData());
    return encode(text);
}

// Latin-1 is checked by hand: its encoder puts "?" in silently.
bool canEncode(const QStringList& texts, const QString& charSet)
{
    const bool latin1 = QStringConverter::encodingForName(charSet.toLatin1().constData()) == QStringConverter::Latin1;
    for (const QString& text : texts) {
        if (latin1 && std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
            return false;
        QStringEncoder encode(charSet.toLatin1().constData());
        const QByteArray bytes = encode(text);
        if (encode.hasError())
            return false;
    }
    return true;
}

QString encodedWord(const QByteArray& utf8)
{
    return QStringLiteral("=?utf-8?B?") + QString::fromLatin1(utf8.toBase64()) + QStringLiteral("?=");
}

// Text as encoded words, each short enough and none splitting a character.
QString encodedWords(const QString& text)
{
    QStringList words;
    QByteArray piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(i, length).toUtf8();
        i += length - 1;
        if (piece.size() + character.size() > kEncodedWordBytes) {
            words << encodedWord(piece);
            piece.clear();
        }
        piece += character;
    }
    if (!piece.isEmpty())
        words << encodedWord(piece);
    return words.join(QLatin1Char(' '));
}

// A header field for a UTF-8 message: plain ASCII words stay, each run of
// others becomes encoded words, with the spaces inside the run kept in them.
QString headerValue(const QString& value, const QString& charSet)
{
    if (!isUtf8(charSet) || isAscii(value))
        return value;
    QStringList out;
    QStringList run;
    const auto flush = [&] {
        if (!run.isEmpty())
            out << encodedWords(run.join(QLatin1Char(' ')));
        run.clear();
    };
    for (const QString& word : value.split(QLatin1Char(' '))) {
        if (isAscii(word)) {
            flush();
            out << word;
        } else {
            run << word;
        }
    }
    flush();
    return out.join(QLatin1Char(' '));
}

bool startsWithCode(const QByteArray& line)
{
    return line.size() >= 3 && std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; });
}

// "250 ok", "250-more to come", or a bare "250".
bool isReplyLine(const QByteArray& line)
{
    return startsWithCode(line) && (line.size() == 3 || line[3] == ' ' || line[3] == '-');
}

bool isContinuation(const QByteArray& line)
{
    return line.size() >= 4 && line[3] == '-';
}

}  // namespace

SmtpClient::SmtpClient() : socket_(std::make_unique<QTcpSocket>())
{
    socket_->setReadBufferSize(kReadBufferSize);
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
    beginCall();
    return isConnected() || connectAndGreet();
}

bool SmtpClient::mail()
{
    if (busy_)
        return false;
    BusyFlag busy(busy_);
    beginCall();
    // A copy, as the caller's event loop runs while the server is busy.
    const QStringList envelopeRecipients = recipients;
    if (!addressesUsable(envelopeRecipients))
        return false;
    const Message message = composeMessage();
    if (!isConnected() && !connectAndGreet())
        return false;
    return sendEnvelope(envelopeRecipients) && sendMessage(message);
}

// What quit() meets on its way out is no news about the calls before it.
void SmtpClient::quit()
{
    if (busy_) {
        cancel();
        return;
    }
    BusyFlag busy(busy_);
    const int lastReply = std::exchange(lastReplyCode_, 0);
    const Failure lastFailure = std::exchange(failure_, Failure::None);
    sayGoodbye();
    lastReplyCode_ = lastReply;
    failure_ = lastFailure;
}

void SmtpClient::cancel()
{
    if (!busy_)
        return;
    setFailure(Failure::Cancelled, QStringLiteral("Cancelled"));
    if (loop_)
        loop_->quit();
}

int SmtpClient::lastReplyCode() const
{
    return lastReplyCode_;
}

bool SmtpClient::isConnected() const
{
    return greeted_ && socket_->state() == QAbstractSocket::ConnectedState;
}

SmtpClient::Failure SmtpClient::failure() const
{
    return failure_;
}

void SmtpClient::beginCall()
{
    failure_ = Failure::None;
    failureText_.clear();
    lastReplyCode_ = 0;
}

bool SmtpClient::connectAndGreet()
{
    dropConnection();
    display(QStringLiteral("Connecting to %1:%2").arg(host, QString::number(port)));
    socketError_.reset();
    socket_->connectToHost(host, port);
    if (!waitFor([this] { return socket_->state() == QAbstractSocket::ConnectedState; }))
        return false;
    display(QStringLiteral("Connected with SMTP server"));
    if (!receiveReply() || !acceptReply(reply_ == 220)
        || !command(QStringLiteral("HELO ") + singleLine(signOn).trimmed(), {250}))
        return false;
    greeted_ = true;
    return true;
}

// Every address of the envelope goes out as ASCII, as SMTP without
// extensions wants it, and within the length a path may have.
bool SmtpClient::addressesUsable(const QStringList& envelopeRecipients)
{
    for (const QString& address : QStringList{fromName} + envelopeRecipients) {
        const QString path = envelopePath(address);
        if (!isAscii(path) || path.size() > maxAddressLength) {
            setFailure(Failure::AddressNotUsable, QStringLiteral("Address cannot be used: ") + path.left(80));
            display(failureText_);
            return false;
        }
    }
    return true;
}

// The whole message is known before it is sent, so its headers can declare
// the character set that holds every line of it.
SmtpClient::Message SmtpClient::composeMessage()
{
    const QStringList body = bodyLines();
    const QString from = singleLine(hdrFrom);
    const QString to = singleLine(hdrTo);
    const QString subject = singleLine(hdrSubject);
    Message message{encodingName(), {}};
    if (!canEncode(QStringList{from, to, subject} + body, message.charSet))
        message.charSet = kUtf8;
    const QString& set = message.charSet;
    message.lines << QStringLiteral("From: ") + headerValue(from, set) << QStringLiteral("To: ") + headerValue(to, set)
                  << QStringLiteral("Subject: ") + headerValue(subject, set) << QStringLiteral("Mime-Version: 1.0")
                  << QStringLiteral("Content-Type: text/plain; charset=\"%1\"").arg(set);
    if (isUtf8(set))
        message.lines << QStringLiteral("Content-Transfer-Encoding: 8bit");
    message.lines << QStringLiteral("Date: ") + QDateTime::currentDateTime().toString(Qt::RFC2822Date) << QString();
    message.lines += body;
    return message;
}

QStringList SmtpClient::bodyLines()
{
    QStringList lines;
    if (!onGetData)
        return lines;
    for (int lineNum = 1;; ++lineNum) {
        QString line;
        bool more = true;
        onGetData(lineNum, line, maxBodyLineLength, more);
        if (!more)
            return lines;
        lines << bodyLine(line);
    }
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

bool SmtpClient::sendMessage(const Message& message)
{
    return transmit(message.lines + QStringList{QStringLiteral(".")}, message.charSet) && receiveReply()
        && acceptReply(reply_ >= 200 && reply_ < 300);
}

bool SmtpClient::command(const QString& line, std::initializer_list<int> accepted)
{
    return transmit({line}, encodingName()) && receiveReply()
        && acceptReply(std::find(accepted.begin(), accepted.end(), reply_) != accepted.end());
}

// Hands the lines to the system and waits until all of them are out. What
// the server says before that cannot be an answer to them.
bool SmtpClient::transmit(const QStringList& lines, const QString& lineCharSet)
{
    if (!received_.isEmpty() || socket_->bytesAvailable() > 0) {
        protocolError(QStringLiteral("The server spoke before it was asked"));
        return giveUp();
    }
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        QByteArray bytes;
        for (const QString& line : lines) {
            display(QStringLiteral("> ") + line);
            bytes += encoded(line, lineCharSet) + "\r\n";
        }
        socket_->write(bytes);
        socket_->flush();
    }
    return waitFor([this] {
        if (socket_->bytesToWrite() == 0)
            return true;
        if (socket_->bytesAvailable() > 0)
            protocolError(QStringLiteral("The server spoke before it was asked"));
        return false;
    });
}

bool SmtpClient::receiveReply()
{
    reply_ = 0;
    replyLines_ = 0;
    replyDone_ = false;
    const bool received = waitFor([this] { return replyDone_ || readReply(); });
    lastReplyCode_ = received ? reply_ : 0;
    return received;
}

// Takes reply lines from what has arrived; true once the last line of a
// reply is read. What lies beyond it stays for the next check.
bool SmtpClient::readReply()
{
    if (socket_->bytesAvailable() > 0)
        received_ += socket_->readAll();
    for (;;) {
        const qsizetype end = received_.indexOf('\n');
        qsizetype length = end < 0 ? received_.size() : end;
        if (length > 0 && received_[length - 1] == '\r')
            --length;
        if (length > maxReplyLineLength)
            return protocolError(QStringLiteral("Reply line longer than %1 bytes").arg(maxReplyLineLength));
        if (end < 0)
            return false;
        QByteArray line = received_.left(end);
        received_.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        display(QStringLiteral("< ") + QString::fromLatin1(line));
        if (++replyLines_ > maxReplyLines)
            return protocolError(QStringLiteral("Reply longer than %1 lines").arg(maxReplyLines));
        const int code = isReplyLine(line) ? line.left(3).toInt() : 0;
        if (code == 0 || (replyLines_ > 1 && code != reply_))
            return protocolError(QStringLiteral("Not an SMTP reply"));
        reply_ = code;
        if (!isContinuation(line)) {
            replyDone_ = true;
            return true;
        }
    }
}

bool SmtpClient::acceptReply(bool acceptable)
{
    if (acceptable)
        return true;
    const int code = reply_;
    display(QStringLiteral("Unexpected reply: %1").arg(code));
    sayGoodbye();
    setFailure(Failure::Refused, QStringLiteral("Unexpected reply: %1").arg(code));
    lastReplyCode_ = code;
    return false;
}

void SmtpClient::sayGoodbye()
{
    if (socket_->state() == QAbstractSocket::ConnectedState && transmit({QStringLiteral("QUIT")}, encodingName()))
        receiveReply();
    closeGracefully();
}

// Whatever is still queued goes out before the connection closes.
void SmtpClient::closeGracefully()
{
    greeted_ = false;
    if (failure_ == Failure::None && socket_->state() == QAbstractSocket::ConnectedState) {
        socket_->disconnectFromHost();
        waitFor([this] { return socket_->state() == QAbstractSocket::UnconnectedState; });
    }
    dropConnection();
}

// Runs the caller's event loop until done() holds. On a timeout, a closed
// connection, a protocol error or a cancel it says why, drops the connection
// and returns false.
bool SmtpClient::waitFor(const std::function<bool()>& done)
{
    bool timedOut = false;
    const auto finished = [&] { return failure_ != Failure::None || done(); };
    if (!finished() && socket_->state() != QAbstractSocket::UnconnectedState) {
        QEventLoop loop;
        loop_ = &loop;
        QTimer timer;
        timer.setSingleShot(true);
        // A coarse timer may fire up to 5 % early: the time limit is a promise.
        timer.setTimerType(Qt::PreciseTimer);
        const auto poll = [&] {
            if (finished() || socket_->state() == QAbstractSocket::UnconnectedState)
                loop.quit();
        };
        QObject::connect(socket_.get(), &QIODevice::readyRead, &loop, poll);
        QObject::connect(socket_.get(), &QIODevice::bytesWritten, &loop, poll);
        QObject::connect(socket_.get(), &QAbstractSocket::stateChanged, &loop, poll);
        QObject::connect(socket_.get(), &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        timer.start(timeOut);
        loop.exec();
        loop_ = nullptr;
    }
    if (failure_ == Failure::None && done())
        return true;
    if (failure_ == Failure::None) {
        if (timedOut)
            setFailure(Failure::TimedOut, QStringLiteral("Timed out waiting for the server"));
        else if (!socketError_ || *socketError_ == QAbstractSocket::RemoteHostClosedError)
            setFailure(Failure::ConnectionClosed, QStringLiteral("Connection closed by the server"));
        else if (*socketError_ == QAbstractSocket::ConnectionRefusedError)
            setFailure(Failure::ConnectionRefused, QStringLiteral("Connection refused"));
        else if (*socketError_ == QAbstractSocket::HostNotFoundError)
            setFailure(Failure::HostNotFound, QStringLiteral("Host not found: %1").arg(host));
        else
            setFailure(Failure::NetworkError, socket_->errorString());
    }
    return giveUp();
}

bool SmtpClient::giveUp()
{
    display(failureText_);
    dropConnection();
    return false;
}

bool SmtpClient::protocolError(const QString& why)
{
    setFailure(Failure::ProtocolError, why);
    return false;
}

// The first reason is the one that counts.
void SmtpClient::setFailure(Failure failure, const QString& why)
{
    if (failure_ != Failure::None)
        return;
    failure_ = failure;
    failureText_ = why;
}

void SmtpClient::dropConnection()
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
