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

class QTcpSocket;

namespace platform {

// Sends plain-text mail through an SMTP relay. open(), mail() and quit()
// block their caller until the server has answered, but keep the caller's
// event loop running meanwhile, so timers fire and windows repaint.
//
// Whatever the player typed goes into single command and header lines:
// control characters are dropped from the settings, and CR and LF from the
// body lines, so no text can add a command, a recipient or a header.
//
// The client must outlive its calls: do not destroy it from a slot that runs
// while one of them is waiting. quit() called meanwhile cancels that call.
class SmtpClient {
public:
    using DisplayHandler = std::function<void(const QString& line)>;
    // Asked for body line lineNum (1, 2, ...). Leaving more true sends the
    // line; setting more to false ends the body, and that line is not sent.
    using DataHandler = std::function<void(int lineNum, QString& line, int maxLen, bool& more)>;

    static constexpr int maxBodyLineLength = 1023;

    SmtpClient();
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    QString host;
    quint16 port = 25;
    QString signOn;          // argument of HELO
    QString fromName;        // envelope sender
    QStringList recipients;  // envelope recipients, in order; empty ones are skipped
    QString hdrFrom;
    QString hdrTo;
    QString hdrSubject;
    QString charSet = QStringLiteral("iso-8859-1");                // one Qt cannot encode falls back to this
    std::chrono::milliseconds timeOut = std::chrono::seconds(15);  // for every reply

    // Every line sent ("> ..."), every reply line ("< ...") and status texts.
    DisplayHandler onDisplay;
    DataHandler onGetData;

    // Connects, reads the greeting and introduces itself with HELO.
    bool open();
    // Opens first when not connected. True only when the server accepted
    // the whole message.
    bool mail();
    // Says goodbye, waits for the answer and closes the connection.
    void quit();

    // Code of the server's last reply to open() or mail(); 0 when none came.
    int lastReplyCode() const;
    bool isConnected() const;

private:
    bool connectAndGreet();
    bool sendEnvelope(const QStringList& envelopeRecipients);
    bool sendMessage();
    void sendHeaders();
    void sendBody();
    bool command(const QString& line, std::initializer_list<int> accepted);
    bool expect(std::initializer_list<int> accepted);
    bool expectSuccess();
    bool receiveReply();
    bool acceptReply(bool acceptable);
    void sayGoodbye();
    bool waitFor(const std::function<bool()>& ready);
    bool takeReply();
    void sendLine(const QString& line);
    void closeConnection();
    void display(const QString& text) const;
    QString encodingName() const;

    std::unique_ptr<QTcpSocket> socket_;
    QByteArray received_;
    int reply_ = 0;
    int lastReplyCode_ = 0;
    bool greeted_ = false;
    bool busy_ = false;
    bool cancelled_ = false;
    std::optional<QAbstractSocket::SocketError> socketError_;  // of the current connection
};

}  // namespace platform
