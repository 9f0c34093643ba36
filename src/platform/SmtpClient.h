#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class QEventLoop;
class QTcpSocket;

namespace platform {

// Sends plain-text mail through an SMTP relay, with files attached when
// there are any. open(), mail() and quit()
// block their caller until the server has answered, but keep the caller's
// event loop running meanwhile, so timers fire and windows repaint.
//
// The exchange is strict: a reply counts only as the answer to a command
// that was fully written before it arrived, and bytes the server sends
// before being asked end the exchange as a protocol error. So do a reply
// line longer than kMaxReplyLineLength bytes and a reply of more than
// kMaxReplyLines lines. The message counts as accepted only on a 2xx reply
// to the final full stop.
//
// Whatever the player typed goes into single command and header lines:
// control characters are dropped from the settings, and CR and LF from the
// body lines, so no text can add a command, a recipient or a header. An
// envelope address must be plain ASCII of at most kMaxAddressLength
// characters, or mail() sends nothing.
//
// The text goes out in char_set when it can hold all of it, else in UTF-8,
// declared as such, with encoded words for header fields that need them.
//
// With attachments the message is multipart/mixed: its first part holds the
// text exactly as a message without them would, each attachment follows in
// base64 under a boundary that occurs nowhere else in the message. Their
// content types and file names must be plain tokens, or mail() sends nothing.
//
// The client must outlive its calls: do not destroy it from a slot that runs
// while one of them is waiting. cancel(), or quit() called meanwhile, ends
// that call at once.
class SmtpClient {
public:
    enum class Failure {
        None,
        Cancelled,
        HostNotFound,
        ConnectionRefused,
        ConnectionClosed,
        TimedOut,
        Refused,              // the server answered with an unexpected code
        ProtocolError,        // the server spoke out of turn or past the limits
        AddressNotUsable,     // an envelope address that cannot be sent
        AttachmentNotUsable,  // a content type or file name that cannot go into a header
        NetworkError,
    };

    using DisplayHandler = std::function<void(const QString& line)>;
    // Asked for body line line_num (1, 2, ...). Leaving more true sends the
    // line; setting more to false ends the body, and that line is not sent.
    using DataHandler = std::function<void(int line_num, QString& line, int max_len, bool& more)>;

    static constexpr int kMaxBodyLineLength = 1023;
    static constexpr int kMaxReplyLineLength = 1000;  // bytes, without the line end
    static constexpr int kMaxReplyLines = 100;
    static constexpr int kMaxAddressLength = 254;
    static constexpr int kMaxFileNameLength = 64;
    static constexpr int kBase64LineLength = 76;

    struct Attachment {
        QString content_type;  // "type/subtype"
        QString file_name;     // letters, digits, '.', '-' and '_'
        QByteArray bytes;
    };

    SmtpClient();
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    QString host;
    quint16 port = 25;
    QString sign_on;         // argument of HELO
    QString from_name;       // envelope sender
    QStringList recipients;  // envelope recipients, in order; empty ones are skipped
    QString hdr_from;
    QString hdr_to;
    QString hdr_subject;
    std::vector<Attachment> attachments;
    QString char_set = QStringLiteral("iso-8859-1");                // one Qt cannot encode falls back to this
    std::chrono::milliseconds time_out = std::chrono::seconds(15);  // for every reply

    // Every line sent ("> ..."), every reply line ("< ...") and status texts.
    DisplayHandler on_display;
    DataHandler on_get_data;

    // Connects, reads the greeting and introduces itself with HELO.
    bool open();
    // Opens first when not connected. True only when the server accepted
    // the whole message.
    bool mail();
    // Says goodbye, waits for the answer and closes the connection once
    // everything is sent. Called while another call waits, it cancels that.
    void quit();
    // Ends a call under way at once, which then fails as Cancelled.
    void cancel();

    // Code of the server's last reply to open() or mail(); 0 when none came.
    int last_reply_code() const;
    bool is_connected() const;
    // Why the last open() or mail() failed; None after a success.
    Failure failure() const;

private:
    struct Message {
        QString char_set;
        QStringList lines;  // headers, the empty line, the body
        QStringList shown;  // the lines as on_display shows them: an attachment's base64 as one summary
    };

    bool connect_and_greet();
    bool addresses_usable(const QStringList& envelope_recipients);
    bool attachments_usable(const std::vector<Attachment>& files);
    Message compose_message(const std::vector<Attachment>& files);
    QStringList body_lines();
    bool send_envelope(const QStringList& envelope_recipients);
    bool send_message(const Message& message);
    bool command(const QString& line, std::initializer_list<int> accepted);
    bool transmit(const QStringList& lines, const QString& line_char_set, const QStringList& shown);
    bool receive_reply();
    bool read_reply();
    bool accept_reply(bool acceptable);
    void say_goodbye();
    void close_gracefully();
    bool wait_for(const std::function<bool()>& done);
    bool give_up();
    bool protocol_error(const QString& why);
    void set_failure(Failure failure, const QString& why);
    void begin_call();
    void drop_connection();
    void display(const QString& text) const;
    QString encoding_name() const;

    std::unique_ptr<QTcpSocket> socket_;
    QEventLoop* loop_ = nullptr;
    QByteArray received_;  // bytes read but not yet taken as reply lines
    int reply_ = 0;
    int reply_lines_ = 0;
    bool reply_done_ = false;
    int last_reply_code_ = 0;
    bool greeted_ = false;
    bool busy_ = false;
    Failure failure_ = Failure::None;
    QString failure_text_;
    std::optional<QAbstractSocket::SocketError> socket_error_;  // of the current connection
};

}  // namespace platform
