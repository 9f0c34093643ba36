#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QDeadlineTimer;
class QEventLoop;
class QIODevice;
class QTcpSocket;

namespace platform {

class HttpReplyReader;

// Fetches one web page with a plain HTTP/1.1 GET of our own: never through a
// proxy, never from a cache. get() waits for the answer while the calling
// thread's event loop keeps running, so windows stay live and timers fire.
//
// A page counts as received only when its body is complete: exactly the
// announced Content-Length, or ending with the final chunk of a chunked body.
// Redirects are followed only to the same host and port, at most
// kMaximumRedirects of them.
//
// The body is written to body_stream() as it arrives. on_doc_begin runs before
// the first body byte, on_doc_end after the last one (also when the transfer
// breaks off after the body began), on_request_done at the end of every get().
class HttpClient {
public:
    enum RequestError : quint16 {
        NoError = 0,
        HostNotFound = 1,
        ConnectionRefused = 2,
        TimedOut = 3,
        TooLarge = 4,
        HttpStatus = 5,          // the server answered 400 or above
        NoDocument = 6,          // the answer carried no body
        WriteFailed = 7,         // the body stream refused the bytes
        NotAWebAddress = 8,      // the address is not http or https
        TransferFailed = 9,      // any other network failure
        Incomplete = 10,         // the body is not known to be complete
        RedirectElsewhere = 11,  // a redirect to another host or port, not followed
        TooManyRedirects = 12,
        Cancelled = 13,
        BadReply = 14,  // not an HTTP reply, or one past our limits
    };

    // Transport failures are reported with this status code.
    static constexpr int kFailureStatus = 404;
    static constexpr qint64 kDefaultSizeLimit = qint64{1024} * 1024;
    static constexpr std::chrono::milliseconds kDefaultTimeLimit = std::chrono::seconds(30);
    static constexpr int kMaximumRedirects = 5;

    HttpClient();
    ~HttpClient();

    void set_url(const QUrl& url);
    QUrl url() const;
    // The address the latest get() asked last: url(), or where the redirects
    // it followed led. Addresses relative to the page resolve against it.
    QUrl final_url() const;
    // For the whole get(), redirects included.
    void set_time_limit(std::chrono::milliseconds limit);
    void set_size_limit(qint64 bytes);

    // True when a document body was received completely. An answer of 400 or
    // above keeps the server's status and phrase; an answer without a body
    // keeps its status with the phrase "No document received"; any other
    // failure reads as status 404 with a phrase naming it. A get() started
    // while another is still running fails at once and changes nothing.
    bool get();
    // Ends a get() under way at once: it returns false with Cancelled.
    void cancel();

    int status_code() const;
    QString reason_phrase() const;
    QStringList received_header_lines() const;  // "Name: value", as received
    QString document_name() const;              // the address's last path segment
    int request_error() const;
    // Where a refused redirect pointed: "host" or "host:port".
    QString redirect_target() const;

    void set_body_stream(QIODevice* stream);
    QIODevice* body_stream() const;

    std::function<void()> on_doc_begin;
    std::function<void()> on_doc_end;
    std::function<void()> on_request_done;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Failure {
        RequestError error;
        QString phrase;
    };

    void reset_result();
    bool fetch();
    bool request(const QUrl& address, const QDeadlineTimer& deadline);
    void open_connection(const QUrl& address);
    void send_request(const QUrl& address);
    void read_reply();
    void deliver_body();
    void connection_ended();
    void socket_failed();
    bool write_body(const QByteArray& bytes);
    void stop(std::optional<Failure> failure = std::nullopt);
    bool conclude_request();
    bool follow_redirect(QUrl& address, int redirects);
    bool fail(const Failure& failure, int status = kFailureStatus);
    void end_document();
    QString time_limit_phrase() const;

    QUrl url_;
    std::chrono::milliseconds time_limit_ = kDefaultTimeLimit;
    qint64 size_limit_ = kDefaultSizeLimit;
    QIODevice* body_stream_ = nullptr;
    bool busy_ = false;

    // The request under way.
    std::unique_ptr<QTcpSocket> socket_;
    std::unique_ptr<HttpReplyReader> reply_;
    QEventLoop* loop_ = nullptr;
    bool finished_ = false;

    // The outcome of the latest get().
    int status_code_ = 0;
    QString reason_phrase_;
    QStringList header_lines_;
    RequestError error_ = NoError;
    qint64 body_bytes_ = 0;
    bool document_begun_ = false;
    QString redirect_target_;
    QUrl final_url_;
    std::optional<Failure> failure_;
};

}  // namespace platform
