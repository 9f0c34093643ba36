#include "platform/SmtpClient.h"

#include <QDateTime>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QRegularExpression>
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
QString single_line(const QString& text)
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
QString envelope_path(const QString& address)
{
    QString path = single_line(address);
    path.remove(QLatin1Char('<'));
    path.remove(QLatin1Char('>'));
    return path.trimmed();
}

bool is_ascii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A line of the message as it goes on the wire: one line, and a leading
// full stop doubled so the server never takes it for the end of the data.
QString body_line(QString line)
{
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    line.truncate(SmtpClient::kMaxBodyLineLength);
    if (line.startsWith(QLatin1Char('.')))
        line.prepend(QLatin1Char('.'));
    return line;
}

bool is_utf8(const QString& char_set)
{
    return char_set.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0
        || char_set.compare(QLatin1String("utf8"), Qt::CaseInsensitive) == 0;
}

QByteArray encoded(const QString& text, const QString& char_set)
{
    QStringEncoder encode(char_set.toLatin1().constData());
    return encode(text);
}

// Latin-1 is checked by hand: its encoder puts "?" in silently.
bool can_encode(const QStringList& texts, const QString& char_set)
{
    const bool latin1 = QStringConverter::encodingForName(char_set.toLatin1().constData()) == QStringConverter::Latin1;
    for (const QString& text : texts) {
        if (latin1 && std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }))
            return false;
        QStringEncoder encode(char_set.toLatin1().constData());
        const QByteArray bytes = encode(text);
        if (encode.hasError())
            return false;
    }
    return true;
}

QString encoded_word(const QByteArray& utf8)
{
    return QStringLiteral("=?utf-8?B?") + QString::fromLatin1(utf8.toBase64()) + QStringLiteral("?=");
}

// Text as encoded words, each short enough and none splitting a character.
QString encoded_words(const QString& text)
{
    QStringList words;
    QByteArray piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(i, length).toUtf8();
        i += length - 1;
        if (piece.size() + character.size() > kEncodedWordBytes) {
            words << encoded_word(piece);
            piece.clear();
        }
        piece += character;
    }
    if (!piece.isEmpty())
        words << encoded_word(piece);
    return words.join(QLatin1Char(' '));
}

// A header field for a UTF-8 message: plain ASCII words stay, each run of
// others becomes encoded words, with the spaces inside the run kept in them.
QString header_value(const QString& value, const QString& char_set)
{
    if (!is_utf8(char_set) || is_ascii(value))
        return value;
    QStringList out;
    QStringList run;
    const auto flush = [&] {
        if (!run.isEmpty())
            out << encoded_words(run.join(QLatin1Char(' ')));
        run.clear();
    };
    for (const QString& word : value.split(QLatin1Char(' '))) {
        if (is_ascii(word)) {
            flush();
            out << word;
        } else {
            run << word;
        }
    }
    flush();
    return out.join(QLatin1Char(' '));
}

// A token of RFC 2045 on each side of the slash.
bool is_content_type(const QString& type)
{
    static const QRegularExpression kType(QStringLiteral("^[A-Za-z0-9!#$&^_.+-]{1,64}/[A-Za-z0-9!#$&^_.+-]{1,64}$"));
    return kType.match(type).hasMatch();
}

// A name that needs no quoting beyond the quotes around it, and no encoding.
bool is_plain_file_name(const QString& name)
{
    static const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    return name.size() <= SmtpClient::kMaxFileNameLength && kName.match(name).hasMatch();
}

QStringList base64_lines(const QByteArray& bytes)
{
    const QString text = QString::fromLatin1(bytes.toBase64());
    QStringList lines;
    for (qsizetype at = 0; at < text.size(); at += SmtpClient::kBase64LineLength)
        lines << text.mid(at, SmtpClient::kBase64LineLength);
    return lines;
}

// "=_" never occurs in base64, and the random part makes a clash with the
// text unlikely; a clash is looked for all the same.
QString boundary_for(const QStringList& lines)
{
    for (;;) {
        QString boundary = QStringLiteral("=_orbeline_");
        for (int k = 0; k < 4; ++k)
            boundary += QString::number(QRandomGenerator::system()->generate64(), 36);
        if (std::none_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(boundary); }))
            return boundary;
    }
}

bool starts_with_code(const QByteArray& line)
{
    return line.size() >= 3 && std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= '0' && c <= '9'; });
}

// "250 ok", "250-more to come", or a bare "250".
bool is_reply_line(const QByteArray& line)
{
    return starts_with_code(line) && (line.size() == 3 || line[3] == ' ' || line[3] == '-');
}

bool is_continuation(const QByteArray& line)
{
    return line.size() >= 4 && line[3] == '-';
}

}  // namespace

SmtpClient::SmtpClient() : socket_(std::make_unique<QTcpSocket>())
{
    socket_->setReadBufferSize(kReadBufferSize);
    // Some errors are raised while connectToHost() runs, before any wait.
    QObject::connect(socket_.get(), &QAbstractSocket::errorOccurred, socket_.get(),
                     [this](QAbstractSocket::SocketError error) { socket_error_ = error; });
}

SmtpClient::~SmtpClient() = default;

bool SmtpClient::open()
{
    if (busy_)
        return false;
    BusyFlag busy(busy_);
    begin_call();
    return is_connected() || connect_and_greet();
}

bool SmtpClient::mail()
{
    if (busy_)
        return false;
    BusyFlag busy(busy_);
    begin_call();
    // A copy, as the caller's event loop runs while the server is busy.
    const QStringList envelope_recipients = recipients;
    const std::vector<Attachment> files = attachments;
    if (!addresses_usable(envelope_recipients) || !attachments_usable(files))
        return false;
    const Message message = compose_message(files);
    if (!is_connected() && !connect_and_greet())
        return false;
    return send_envelope(envelope_recipients) && send_message(message);
}

// What quit() meets on its way out is no news about the calls before it.
void SmtpClient::quit()
{
    if (busy_) {
        cancel();
        return;
    }
    BusyFlag busy(busy_);
    const int last_reply = std::exchange(last_reply_code_, 0);
    const Failure last_failure = std::exchange(failure_, Failure::None);
    say_goodbye();
    last_reply_code_ = last_reply;
    failure_ = last_failure;
}

void SmtpClient::cancel()
{
    if (!busy_)
        return;
    set_failure(Failure::Cancelled, QStringLiteral("Cancelled"));
    if (loop_)
        loop_->quit();
}

int SmtpClient::last_reply_code() const
{
    return last_reply_code_;
}

bool SmtpClient::is_connected() const
{
    return greeted_ && socket_->state() == QAbstractSocket::ConnectedState;
}

SmtpClient::Failure SmtpClient::failure() const
{
    return failure_;
}

void SmtpClient::begin_call()
{
    failure_ = Failure::None;
    failure_text_.clear();
    last_reply_code_ = 0;
}

bool SmtpClient::connect_and_greet()
{
    drop_connection();
    display(QStringLiteral("Connecting to %1:%2").arg(host, QString::number(port)));
    socket_error_.reset();
    socket_->connectToHost(host, port);
    if (!wait_for([this] { return socket_->state() == QAbstractSocket::ConnectedState; }))
        return false;
    display(QStringLiteral("Connected with SMTP server"));
    if (!receive_reply() || !accept_reply(reply_ == 220)
        || !command(QStringLiteral("HELO ") + single_line(sign_on).trimmed(), {250}))
        return false;
    greeted_ = true;
    return true;
}

// Every address of the envelope goes out as ASCII, as SMTP without
// extensions wants it, and within the length a path may have.
bool SmtpClient::addresses_usable(const QStringList& envelope_recipients)
{
    for (const QString& address : QStringList{from_name} + envelope_recipients) {
        const QString path = envelope_path(address);
        if (!is_ascii(path) || path.size() > kMaxAddressLength) {
            set_failure(Failure::AddressNotUsable, QStringLiteral("Address cannot be used: ") + path.left(80));
            display(failure_text_);
            return false;
        }
    }
    return true;
}

bool SmtpClient::attachments_usable(const std::vector<Attachment>& files)
{
    for (const Attachment& file : files) {
        if (!is_content_type(file.content_type) || !is_plain_file_name(file.file_name)) {
            set_failure(Failure::AttachmentNotUsable,
                        QStringLiteral("Attachment cannot be sent: ") + single_line(file.file_name).left(80));
            display(failure_text_);
            return false;
        }
    }
    return true;
}

// The whole message is known before it is sent, so its headers can declare
// the character set that holds every line of it. The text's own part has the
// headers a message of text alone has, and its lines are the same.
SmtpClient::Message SmtpClient::compose_message(const std::vector<Attachment>& files)
{
    const QStringList body = body_lines();
    const QString from = single_line(hdr_from);
    const QString to = single_line(hdr_to);
    const QString subject = single_line(hdr_subject);
    Message message{encoding_name(), {}, {}};
    if (!can_encode(QStringList{from, to, subject} + body, message.char_set))
        message.char_set = kUtf8;
    const QString& set = message.char_set;
    QStringList text_headers{QStringLiteral("Content-Type: text/plain; charset=\"%1\"").arg(set)};
    if (is_utf8(set))
        text_headers << QStringLiteral("Content-Transfer-Encoding: 8bit");
    message.lines << QStringLiteral("From: ") + header_value(from, set)
                  << QStringLiteral("To: ") + header_value(to, set)
                  << QStringLiteral("Subject: ") + header_value(subject, set) << QStringLiteral("Mime-Version: 1.0");
    const QString date = QStringLiteral("Date: ") + QDateTime::currentDateTime().toString(Qt::RFC2822Date);
    if (files.empty()) {
        message.lines << text_headers << date << QString() << body;
        message.shown = message.lines;
        return message;
    }
    std::vector<QStringList> encoded_files;
    QStringList every_line = body;
    for (const Attachment& file : files) {
        encoded_files.push_back(base64_lines(file.bytes));
        every_line += encoded_files.back();
    }
    const QString boundary = boundary_for(every_line);
    // A part in 8 bits makes the whole message one.
    message.lines << QStringLiteral("Content-Type: multipart/mixed; boundary=\"%1\"").arg(boundary)
                  << text_headers.mid(1) << date << QString();
    message.lines << QStringLiteral("--") + boundary << text_headers << QString() << body;
    message.shown = message.lines;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const Attachment& file = files[k];
        const QStringList part_headers{
            QStringLiteral("--") + boundary,
            QStringLiteral("Content-Type: %1; name=\"%2\"").arg(file.content_type, file.file_name),
            QStringLiteral("Content-Transfer-Encoding: base64"),
            QStringLiteral("Content-Disposition: attachment; filename=\"%1\"").arg(file.file_name), QString()};
        message.lines << part_headers << encoded_files[k];
        message.shown << part_headers
                      << QStringLiteral("(%1 bytes of %2 in base64)").arg(file.bytes.size()).arg(file.file_name);
    }
    message.lines << QStringLiteral("--") + boundary + QStringLiteral("--");
    message.shown << message.lines.last();
    return message;
}

QStringList SmtpClient::body_lines()
{
    QStringList lines;
    if (!on_get_data)
        return lines;
    for (int line_num = 1;; ++line_num) {
        QString line;
        bool more = true;
        on_get_data(line_num, line, kMaxBodyLineLength, more);
        if (!more)
            return lines;
        lines << body_line(line);
    }
}

bool SmtpClient::send_envelope(const QStringList& envelope_recipients)
{
    if (!command(QStringLiteral("MAIL FROM:<%1>").arg(envelope_path(from_name)), {250}))
        return false;
    for (const QString& recipient : envelope_recipients) {
        const QString address = envelope_path(recipient);
        if (!address.isEmpty() && !command(QStringLiteral("RCPT TO:<%1>").arg(address), {250, 251}))
            return false;
    }
    return command(QStringLiteral("DATA"), {354});
}

bool SmtpClient::send_message(const Message& message)
{
    const QString end = QStringLiteral(".");
    return transmit(message.lines + QStringList{end}, message.char_set, message.shown + QStringList{end})
        && receive_reply() && accept_reply(reply_ >= 200 && reply_ < 300);
}

bool SmtpClient::command(const QString& line, std::initializer_list<int> accepted)
{
    return transmit({line}, encoding_name(), {line}) && receive_reply()
        && accept_reply(std::find(accepted.begin(), accepted.end(), reply_) != accepted.end());
}

// Hands the lines to the system and waits until all of them are out. What
// the server says before that cannot be an answer to them.
bool SmtpClient::transmit(const QStringList& lines, const QString& line_char_set, const QStringList& shown)
{
    if (!received_.isEmpty() || socket_->bytesAvailable() > 0) {
        protocol_error(QStringLiteral("The server spoke before it was asked"));
        return give_up();
    }
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        for (const QString& line : shown)
            display(QStringLiteral("> ") + line);
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += encoded(line, line_char_set) + "\r\n";
        socket_->write(bytes);
        socket_->flush();
    }
    return wait_for([this] {
        if (socket_->bytesToWrite() == 0)
            return true;
        if (socket_->bytesAvailable() > 0)
            protocol_error(QStringLiteral("The server spoke before it was asked"));
        return false;
    });
}

bool SmtpClient::receive_reply()
{
    reply_ = 0;
    reply_lines_ = 0;
    reply_done_ = false;
    const bool received = wait_for([this] { return reply_done_ || read_reply(); });
    last_reply_code_ = received ? reply_ : 0;
    return received;
}

// Takes reply lines from what has arrived; true once the last line of a
// reply is read. What lies beyond it stays for the next check.
bool SmtpClient::read_reply()
{
    if (socket_->bytesAvailable() > 0)
        received_ += socket_->readAll();
    for (;;) {
        const qsizetype end = received_.indexOf('\n');
        qsizetype length = end < 0 ? received_.size() : end;
        if (length > 0 && received_[length - 1] == '\r')
            --length;
        if (length > kMaxReplyLineLength)
            return protocol_error(QStringLiteral("Reply line longer than %1 bytes").arg(kMaxReplyLineLength));
        if (end < 0)
            return false;
        QByteArray line = received_.left(end);
        received_.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        display(QStringLiteral("< ") + QString::fromLatin1(line));
        if (++reply_lines_ > kMaxReplyLines)
            return protocol_error(QStringLiteral("Reply longer than %1 lines").arg(kMaxReplyLines));
        const int code = is_reply_line(line) ? line.left(3).toInt() : 0;
        if (code == 0 || (reply_lines_ > 1 && code != reply_))
            return protocol_error(QStringLiteral("Not an SMTP reply"));
        reply_ = code;
        if (!is_continuation(line)) {
            reply_done_ = true;
            return true;
        }
    }
}

bool SmtpClient::accept_reply(bool acceptable)
{
    if (acceptable)
        return true;
    const int code = reply_;
    display(QStringLiteral("Unexpected reply: %1").arg(code));
    say_goodbye();
    set_failure(Failure::Refused, QStringLiteral("Unexpected reply: %1").arg(code));
    last_reply_code_ = code;
    return false;
}

void SmtpClient::say_goodbye()
{
    if (socket_->state() == QAbstractSocket::ConnectedState
        && transmit({QStringLiteral("QUIT")}, encoding_name(), {QStringLiteral("QUIT")}))
        receive_reply();
    close_gracefully();
}

// Whatever is still queued goes out before the connection closes.
void SmtpClient::close_gracefully()
{
    greeted_ = false;
    if (failure_ == Failure::None && socket_->state() == QAbstractSocket::ConnectedState) {
        socket_->disconnectFromHost();
        wait_for([this] { return socket_->state() == QAbstractSocket::UnconnectedState; });
    }
    drop_connection();
}

// Runs the caller's event loop until done() holds. On a timeout, a closed
// connection, a protocol error or a cancel it says why, drops the connection
// and returns false.
bool SmtpClient::wait_for(const std::function<bool()>& done)
{
    bool timed_out = false;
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
            timed_out = true;
            loop.quit();
        });
        timer.start(time_out);
        loop.exec();
        loop_ = nullptr;
    }
    if (failure_ == Failure::None && done())
        return true;
    if (failure_ == Failure::None) {
        if (timed_out)
            set_failure(Failure::TimedOut, QStringLiteral("Timed out waiting for the server"));
        else if (!socket_error_ || *socket_error_ == QAbstractSocket::RemoteHostClosedError)
            set_failure(Failure::ConnectionClosed, QStringLiteral("Connection closed by the server"));
        else if (*socket_error_ == QAbstractSocket::ConnectionRefusedError)
            set_failure(Failure::ConnectionRefused, QStringLiteral("Connection refused"));
        else if (*socket_error_ == QAbstractSocket::HostNotFoundError)
            set_failure(Failure::HostNotFound, QStringLiteral("Host not found: %1").arg(host));
        else
            set_failure(Failure::NetworkError, socket_->errorString());
    }
    return give_up();
}

bool SmtpClient::give_up()
{
    display(failure_text_);
    drop_connection();
    return false;
}

bool SmtpClient::protocol_error(const QString& why)
{
    set_failure(Failure::ProtocolError, why);
    return false;
}

// The first reason is the one that counts.
void SmtpClient::set_failure(Failure failure, const QString& why)
{
    if (failure_ != Failure::None)
        return;
    failure_ = failure;
    failure_text_ = why;
}

void SmtpClient::drop_connection()
{
    greeted_ = false;
    socket_->abort();
    received_.clear();
}

void SmtpClient::display(const QString& text) const
{
    if (on_display)
        on_display(text);
}

QString SmtpClient::encoding_name() const
{
    QString name = single_line(char_set).trimmed();
    if (name.isEmpty() || !QStringEncoder(name.toLatin1().constData()).isValid())
        return kFallbackCharSet;
    return name;
}

}  // namespace platform
