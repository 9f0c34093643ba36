/*
 * Fetches one web page by GET and blocks the caller in a local event loop until the page is
 * complete, has failed or is cancelled. get() clears the old result, fetch() sends one request per
 * address and follows redirects on the same server, and the socket's signals feed the reply
 * reader, whose body bytes go to the body stream as they arrive. Whatever ends a request goes
 * through stop(), which sets finished_ and keeps the reason in failure_. Afterwards fetch() turns
 * that reason or the HTTP status into the result that the getters report.
 */
#include "platform/HttpClient.h"

#include "platform/HttpReplyReader.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QIODevice>
#include <QNetworkProxy>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Caps what the socket holds unread, so a fast server cannot fill memory ahead of the size check.
constexpr qint64 kReadBufferSize = qint64{64} * 1024;

bool is_web_address(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool is_secure(const QUrl& url)
{
    return url.scheme().toLower() == QLatin1String("https");
}

quint16 port_of(const QUrl& url)
{
    return static_cast<quint16>(url.port(is_secure(url) ? 443 : 80));
}

bool same_server(const QUrl& a, const QUrl& b)
{
    // The scheme counts as well: a redirect from http to https on the same host is another server.
    return a.scheme().toLower() == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && port_of(a) == port_of(b);
}

// How a redirect target is named to the player: its host, and its port when one is given.
QString host_and_port(const QUrl& url)
{
    return url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

bool carries_document(int status)
{
    return status >= 200 && status < 300;
}

// A redirect status without a Location header is not followed; it ends in conclude_request as a
// reply without a document.
bool is_redirect(const HttpReplyReader& reply)
{
    const int status = reply.status();
    return (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)
        && !reply.header("Location").isEmpty();
}

QByteArray request_for(const QUrl& address)
{
    QByteArray target = address.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (address.hasQuery())
        target += '?' + address.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = address.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (address.port() >= 0)
        host += ':' + QByteArray::number(address.port());
    // The page is read as sent: no compression, no cached copy, no second request on the connection.
    return "GET " + target + " HTTP/1.1\r\nHost: " + host
        + "\r\nUser-Agent: Orbeline\r\nAccept-Encoding: identity\r\nCache-Control: no-cache\r\n"
          "Pragma: no-cache\r\nConnection: close\r\n\r\n";
}

QStringList header_lines_of(const HttpReplyReader& reply)
{
    QStringList lines;
    for (const auto& [name, value] : reply.headers())
        lines << QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(value);
    return lines;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() = default;

void HttpClient::set_url(const QUrl& url)
{
    url_ = url;
}

QUrl HttpClient::url() const
{
    return url_;
}

void HttpClient::set_time_limit(std::chrono::milliseconds limit)
{
    time_limit_ = limit;
}

void HttpClient::set_size_limit(qint64 bytes)
{
    size_limit_ = bytes;
}

bool HttpClient::get()
{
    // The local event loop can run code that calls get() again; such a nested call is turned away
    // and leaves the running request alone.
    if (busy_)
        return false;
    busy_ = true;
    reset_result();
    const bool received = fetch();
    end_document();
    // Cleared before the callback, so on_request_done may itself start the next request.
    busy_ = false;
    if (on_request_done)
        on_request_done();
    return received;
}

void HttpClient::cancel()
{
    if (busy_)
        stop(Failure{Cancelled, QStringLiteral("Cancelled")});
}

void HttpClient::reset_result()
{
    status_code_ = 0;
    reason_phrase_.clear();
    header_lines_.clear();
    error_ = NoError;
    body_bytes_ = 0;
    document_begun_ = false;
    redirect_target_.clear();
    final_url_ = url_;
    failure_.reset();
}

bool HttpClient::fetch()
{
    if (!is_web_address(url_))
        return fail({NotAWebAddress, QStringLiteral("Not a web address")});
    // One deadline covers the whole chain of redirects; each request gets only the time still
    // left.
    const QDeadlineTimer deadline(time_limit_);
    QUrl address = url_;
    for (int redirects = 0;; ++redirects) {
        const bool answered = request(address, deadline);
        // Copied before the outcome is judged, so the headers of a failed reply can be read too.
        header_lines_ = header_lines_of(*reply_);
        if (!answered)
            return fail(*failure_);
        if (!is_redirect(*reply_))
            return conclude_request();
        if (!follow_redirect(address, redirects))
            return false;
    }
}

// One request on a connection of its own, waited for in a local event loop.
// Every connection to the socket ends with this function, so nothing of the
// request can reach the client once it has returned.
bool HttpClient::request(const QUrl& address, const QDeadlineTimer& deadline)
{
    // A fresh reader for each request keeps a redirect's head out of the reply that follows.
    reply_ = std::make_unique<HttpReplyReader>();
    finished_ = false;
    QEventLoop loop;
    loop_ = &loop;
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the time limit is a promise.
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [this] { stop(Failure{TimedOut, time_limit_phrase()}); });
    timer.start(std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())));
    open_connection(address);
    // Opening can fail at once, before the loop runs. The quit would then be lost, and since
    // stop() acts only once, nothing would end the loop.
    if (!finished_)
        loop.exec();
    loop_ = nullptr;
    // The handlers are cut off before abort(), which would otherwise signal a disconnection to
    // them.
    socket_->disconnect();
    socket_->abort();
    socket_.reset();
    // True means only that the exchange ran to its end; a 404 also counts, and its status is
    // judged later.
    return !failure_;
}

// Connects the signals before the connection starts, so none is missed. Over https the request
// waits for the encrypted signal, as nothing may be sent before the handshake is done.
void HttpClient::open_connection(const QUrl& address)
{
    if (is_secure(address)) {
        auto secure = std::make_unique<QSslSocket>();
        QObject::connect(secure.get(), &QSslSocket::encrypted, [this, address] { send_request(address); });
        socket_ = std::move(secure);
    } else {
        socket_ = std::make_unique<QTcpSocket>();
        QObject::connect(socket_.get(), &QTcpSocket::connected, [this, address] { send_request(address); });
    }
    // Connects directly, whatever proxy the application or the system has set.
    socket_->setProxy(QNetworkProxy::NoProxy);
    socket_->setReadBufferSize(kReadBufferSize);
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] { read_reply(); });
    QObject::connect(socket_.get(), &QTcpSocket::disconnected, [this] { connection_ended(); });
    QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, [this] { socket_failed(); });
    if (!is_secure(address)) {
        socket_->connectToHost(address.host(), port_of(address));
    } else if (QSslSocket::supportsSsl()) {
        static_cast<QSslSocket*>(socket_.get())->connectToHostEncrypted(address.host(), port_of(address));
    } else {
        stop(Failure{TransferFailed, QStringLiteral("Secure connections are not available")});
    }
}

void HttpClient::send_request(const QUrl& address)
{
    if (!finished_)
        socket_->write(request_for(address));
}

void HttpClient::read_reply()
{
    if (finished_)
        return;
    reply_->feed(socket_->readAll());
    if (reply_->state() == HttpReplyReader::State::Failed) {
        stop(Failure{BadReply, reply_->failure()});
        return;
    }
    // The status is known only once the whole head is in; until then more data is awaited.
    if (!reply_->head_read())
        return;
    // Of a redirect, an error or an answer without a document only the head counts.
    if (!carries_document(reply_->status())) {
        stop();
        return;
    }
    deliver_body();
    // deliver_body may already have stopped the request with a failure, which must not be followed
    // up as a success.
    if (!finished_ && reply_->state() == HttpReplyReader::State::Complete)
        stop();
}

void HttpClient::deliver_body()
{
    const QByteArray bytes = reply_->take_body();
    if (bytes.isEmpty())
        return;
    // The document begins with its first bytes, so an empty body triggers neither on_doc_begin nor
    // on_doc_end.
    if (!document_begun_) {
        document_begun_ = true;
        if (on_doc_begin)
            on_doc_begin();
    }
    // Checked before writing: a page of exactly the limit passes, and the block that would exceed
    // it is not stored, though earlier blocks already are.
    if (body_bytes_ + bytes.size() > size_limit_) {
        stop(Failure{TooLarge, QStringLiteral("Page larger than %1 bytes").arg(size_limit_)});
        return;
    }
    body_bytes_ += bytes.size();
    if (!write_body(bytes))
        stop(Failure{WriteFailed, QStringLiteral("The page could not be stored")});
}

// The server closed the connection, cleanly or not: what arrived before is
// read, then whatever is unfinished counts as cut short.
void HttpClient::connection_ended()
{
    read_reply();
    if (finished_)
        return;
    // Taken before the reader learns of the close, to tell the cases apart: nothing received is
    // TransferFailed, a broken head BadReply, a body cut short Incomplete.
    const bool head_read = reply_->head_read();
    reply_->connection_closed();
    if (!head_read && reply_->failure() == QLatin1String("No reply"))
        stop(Failure{TransferFailed, QStringLiteral("Connection closed by the server")});
    else
        stop(Failure{head_read ? Incomplete : BadReply, reply_->failure()});
}

void HttpClient::socket_failed()
{
    // Qt reports a remote close as an error and then as a disconnection; whichever handler comes
    // second finds finished_ set and does nothing.
    if (finished_)
        return;
    switch (socket_->error()) {
    case QAbstractSocket::RemoteHostClosedError: connection_ended(); break;
    case QAbstractSocket::HostNotFoundError: stop(Failure{HostNotFound, QStringLiteral("Host not found")}); break;
    case QAbstractSocket::ConnectionRefusedError:
        stop(Failure{ConnectionRefused, QStringLiteral("Connection refused")});
        break;
    case QAbstractSocket::SocketTimeoutError: stop(Failure{TimedOut, time_limit_phrase()}); break;
    case QAbstractSocket::SslHandshakeFailedError:
        stop(Failure{TransferFailed, QStringLiteral("Secure connection failed: ") + socket_->errorString()});
        break;
    default:
        // A connection reset in the middle of the page lands here too.
        if (reply_->head_read())
            connection_ended();
        else
            stop(Failure{TransferFailed, socket_->errorString()});
        break;
    }
}

bool HttpClient::write_body(const QByteArray& bytes)
{
    // Without a stream the bytes are counted and discarded; a partial write counts as a failure.
    return !body_stream_ || body_stream_->write(bytes) == bytes.size();
}

// Ends the request under way; the first reason given is the one kept.
void HttpClient::stop(std::optional<Failure> failure)
{
    if (finished_)
        return;
    finished_ = true;
    if (failure)
        failure_ = std::move(failure);
    // There is a loop only while request() waits.
    if (loop_)
        loop_->quit();
}

bool HttpClient::conclude_request()
{
    const int status = reply_->status();
    const QString phrase = QString::fromLatin1(reply_->phrase());
    // An error status keeps the server's own phrase. Below 400, a reply such as 204, or a 200 with
    // no body, becomes NoDocument but keeps its status code.
    if (status >= 400) {
        error_ = HttpStatus;
        status_code_ = status;
        reason_phrase_ = phrase;
        return false;
    }
    if (!carries_document(status) || body_bytes_ == 0)
        return fail({NoDocument, QStringLiteral("No document received")}, status);
    status_code_ = status;
    reason_phrase_ = phrase;
    return true;
}

bool HttpClient::follow_redirect(QUrl& address, int redirects)
{
    const QUrl target = address.resolved(QUrl(QString::fromLatin1(reply_->header("Location"))));
    if (!is_web_address(target))
        return fail({NotAWebAddress, QStringLiteral("Not a web address")});
    if (!same_server(target, address)) {
        redirect_target_ = host_and_port(target);
        return fail({RedirectElsewhere, QStringLiteral("Redirect to another host refused: ") + redirect_target_});
    }
    // The count starts at 0, so exactly kMaximumRedirects redirects are followed and the next one
    // fails.
    if (redirects >= kMaximumRedirects)
        return fail({TooManyRedirects, QStringLiteral("Too many redirects")});
    address = target;
    final_url_ = target;
    return true;
}

// Returns false in every case, so callers can record the failure and leave in one statement.
bool HttpClient::fail(const Failure& failure, int status)
{
    error_ = failure.error;
    reason_phrase_ = failure.phrase;
    status_code_ = status;
    return false;
}

void HttpClient::end_document()
{
    // Runs after a failure too, so each on_doc_begin is matched by an on_doc_end.
    if (document_begun_ && on_doc_end)
        on_doc_end();
}

QString HttpClient::time_limit_phrase() const
{
    // 1000 ms reads "1 second", 1500 ms "1.5 seconds".
    const double seconds = static_cast<double>(time_limit_.count()) / 1000.0;
    return QStringLiteral("Timed out after %1 %2")
        .arg(QString::number(seconds), seconds == 1.0 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

int HttpClient::status_code() const
{
    return status_code_;
}

QUrl HttpClient::final_url() const
{
    // The last address requested; a refused redirect target does not show up here.
    return final_url_;
}

QString HttpClient::reason_phrase() const
{
    return reason_phrase_;
}

QStringList HttpClient::received_header_lines() const
{
    return header_lines_;
}

QString HttpClient::document_name() const
{
    // Taken from the address that was set, not from a redirect's target; empty when the path ends
    // in a slash.
    return url_.fileName();
}

int HttpClient::request_error() const
{
    return error_;
}

QString HttpClient::redirect_target() const
{
    return redirect_target_;
}

void HttpClient::set_body_stream(QIODevice* stream)
{
    // Only the pointer is kept, so the stream must outlive any get() that writes to it.
    body_stream_ = stream;
}

QIODevice* HttpClient::body_stream() const
{
    return body_stream_;
}

}  // namespace platform
