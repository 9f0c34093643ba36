#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace platform {

// Fetches one web page with a plain GET: never through a proxy, never from a
// cache. get() waits for the answer while the calling thread's event loop
// keeps running, so windows stay live and timers keep firing.
//
// The body is written to bodyStream() as it arrives. onDocBegin runs before
// the first body byte, onDocEnd after the last one (also when the transfer
// breaks off after the body began), onRequestDone at the end of every get().
class HttpClient {
public:
    enum RequestError : quint16 {
        NoError = 0,
        HostNotFound = 1,
        ConnectionRefused = 2,
        TimedOut = 3,
        TooLarge = 4,
        HttpStatus = 5,      // the server answered 400 or above
        NoDocument = 6,      // the answer carried no body
        WriteFailed = 7,     // the body stream refused the bytes
        NotAWebAddress = 8,  // the address is not http or https
        TransferFailed = 9,  // any other network failure
    };

    // Transport failures are reported with this status code.
    static constexpr int kFailureStatus = 404;
    static constexpr qint64 kDefaultSizeLimit = qint64{1024} * 1024;
    static constexpr std::chrono::milliseconds kDefaultTimeLimit = std::chrono::seconds(30);
    // Redirects are followed to the same or a safer scheme, this many at most.
    static constexpr int kMaximumRedirects = 5;

    HttpClient();
    ~HttpClient();

    void setUrl(const QUrl& url);
    QUrl url() const;
    void setTimeLimit(std::chrono::milliseconds limit);
    void setSizeLimit(qint64 bytes);

    // True when a document body was received completely. An answer of 400 or
    // above keeps the server's status and phrase; an answer without a body
    // keeps its status with the phrase "No document received"; any other
    // failure reads as status 404 with a phrase naming it. A get() started
    // while another is still running fails at once and changes nothing.
    bool get();

    int statusCode() const;
    QString reasonPhrase() const;
    QStringList receivedHeaderLines() const;  // "Name: value", as received
    QString documentName() const;             // the address's last path segment
    int requestError() const;

    void setBodyStream(QIODevice* stream);
    QIODevice* bodyStream() const;

    std::function<void()> onDocBegin;
    std::function<void()> onDocEnd;
    std::function<void()> onRequestDone;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Failure {
        RequestError error;
        QString phrase;
    };

    void resetResult();
    QNetworkRequest makeRequest() const;
    bool transfer();
    void receive(QNetworkReply& reply);
    bool writeBody(const QByteArray& bytes);
    void abortWith(QNetworkReply& reply, Failure failure);
    bool conclude(const QNetworkReply& reply);
    bool fail(const Failure& failure, int status = kFailureStatus);
    void endDocument();
    QString timeLimitPhrase() const;

    std::unique_ptr<QNetworkAccessManager> manager_;
    QUrl url_;
    std::chrono::milliseconds timeLimit_ = kDefaultTimeLimit;
    qint64 sizeLimit_ = kDefaultSizeLimit;
    QIODevice* bodyStream_ = nullptr;
    bool busy_ = false;

    // The outcome of the latest get().
    int statusCode_ = 0;
    QString reasonPhrase_;
    QStringList headerLines_;
    RequestError error_ = NoError;
    qint64 bodyBytes_ = 0;
    bool documentBegun_ = false;
    std::optional<Failure> failure_;
};

}  // namespace platform
