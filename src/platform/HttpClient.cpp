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

constexpr qint64 kReadBufferSize = qint64{64} * 1024;

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isSecure(const QUrl& url)
{
    return url.scheme().toLower() == QLatin1String("https");
}

quint16 portOf(const QUrl& url)
{
    return static_cast<quint16>(url.port(isSecure(url) ? 443 : 80));
}

bool sameServer(const QUrl& a, const QUrl& b)
{
    return a.scheme().toLower() == b.scheme().toLower() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && portOf(a) == portOf(b);
}

// How a redirect target is named to the player: its host, and its port when one is given.
QString hostAndPort(const QUrl& url)
{
    return url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

bool carriesDocument(int status)
{
    return status >= 200 && status < 300;
}

bool isRedirect(const HttpReplyReader& reply)
{
    const int status = reply.status();
    return (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)
        && !reply.header("Location").isEmpty();
}

QByteArray requestFor(const QUrl& address)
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

QStringList headerLinesOf(const HttpReplyReader& reply)
{
    QStringList lines;
    for (const auto& [name, value] : reply.headers())
        lines << QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(value);
    return lines;
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() = default;

void HttpClient::setUrl(const QUrl& url)
{
    url_ = url;
}

QUrl HttpClient::url() const
{
    return url_;
}

void HttpClient::setTimeLimit(std::chrono::milliseconds limit)
{
    timeLimit_ = limit;
}

void HttpClient::setSizeLimit(qint64 bytes)
{
    sizeLimit_ = bytes;
}

bool HttpClient::get()
{
    if (busy_)
        return false;
    busy_ = true;
    resetResult();
    const bool received = fetch();
    endDocument();
    busy_ = false;
    if (onRequestDone)
        onRequestDone();
    return received;
}

void HttpClient::cancel()
{
    if (busy_)
        stop(Failure{Cancelled, QStringLiteral("Cancelled")});
}

void HttpClient::resetResult()
{
    statusCode_ = 0;
    reasonPhrase_.clear();
    headerLines_.clear();
    error_ = NoError;
    bodyBytes_ = 0;
    documentBegun_ = false;
    redirectTarget_.clear();
    failure_.reset();
}

bool HttpClient::fetch()
{
    if (!isWebAddress(url_))
        return fail({NotAWebAddress, QStringLiteral("Not a web address")});
    const QDeadlineTimer deadline(timeLimit_);
    QUrl address = url_;
    for (int redirects = 0;; ++redirects) {
        const bool answered = request(address, deadline);
        headerLines_ = headerLinesOf(*reply_);
        if (!answered)
            return fail(*failure_);
        if (!isRedirect(*reply_))
            return concludeRequest();
        if (!followRedirect(address, redirects))
            return false;
    }
}

// One request on a connection of its own, waited for in a local event loop.
// Every connection to the socket ends with this function, so nothing of the
// request can reach the client once it has returned.
bool HttpClient::request(const QUrl& address, const QDeadlineTimer& deadline)
{
    reply_ = std::make_unique<HttpReplyReader>();
    finished_ = false;
    QEventLoop loop;
    loop_ = &loop;
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the time limit is a promise.
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [this] { stop(Failure{TimedOut, timeLimitPhrase()}); });
    timer.start(std::chrono::milliseconds(std::max<qint64>(0, deadline.remainingTime())));
    openConnection(address);
    if (!finished_)
        loop.exec();
    loop_ = nullptr;
    socket_->disconnect();
    socket_->abort();
    socket_.reset();
    return !failure_;
}

void HttpClient::openConnection(const QUrl& address)
{
    if (isSecure(address)) {
        auto secure = std::make_unique<QSslSocket>();
        QObject::connect(secure.get(), &QSslSocket::encrypted, [this, address] { sendRequest(address); });
        socket_ = std::move(secure);
    } else {
        socket_ = std::make_unique<QTcpSocket>();
        QObject::connect(socket_.get(), &QTcpSocket::connected, [this, address] { sendRequest(address); });
    }
    socket_->setProxy(QNetworkProxy::NoProxy);
    socket_->setReadBufferSize(kReadBufferSize);
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, [this] { readReply(); });
    QObject::connect(socket_.get(), &QTcpSocket::disconnected, [this] { connectionEnded(); });
    QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, [this] { socketFailed(); });
    if (!isSecure(address)) {
        socket_->connectToHost(address.host(), portOf(address));
    } else if (QSslSocket::supportsSsl()) {
        static_cast<QSslSocket*>(socket_.get())->connectToHostEncrypted(address.host(), portOf(address));
    } else {
        stop(Failure{TransferFailed, QStringLiteral("Secure connections are not available")});
    }
}

void HttpClient::sendRequest(const QUrl& address)
{
    if (!finished_)
        socket_->write(requestFor(address));
}

void HttpClient::readReply()
{
    if (finished_)
        return;
    reply_->feed(socket_->readAll());
    if (reply_->state() == HttpReplyReader::State::Failed) {
        stop(Failure{BadReply, reply_->failure()});
        return;
    }
    if (!reply_->headRead())
        return;
    // Of a redirect, an error or an answer without a document only the head counts.
    if (!carriesDocument(reply_->status())) {
        stop();
        return;
    }
    deliverBody();
    if (!finished_ && reply_->state() == HttpReplyReader::State::Complete)
        stop();
}

void HttpClient::deliverBody()
{
    const QByteArray bytes = reply_->takeBody();
    if (bytes.isEmpty())
        return;
    if (!documentBegun_) {
        documentBegun_ = true;
        if (onDocBegin)
            onDocBegin();
    }
    if (bodyBytes_ + bytes.size() > sizeLimit_) {
        stop(Failure{TooLarge, QStringLiteral("Page larger than %1 bytes").arg(sizeLimit_)});
        return;
    }
    bodyBytes_ += bytes.size();
    if (!writeBody(bytes))
        stop(Failure{WriteFailed, QStringLiteral("The page could not be stored")});
}

// The server closed the connection, cleanly or not: what arrived before is
// read, then whatever is unfinished counts as cut short.
void HttpClient::connectionEnded()
{
    readReply();
    if (finished_)
        return;
    const bool headRead = reply_->headRead();
    reply_->connectionClosed();
    if (!headRead && reply_->failure() == QLatin1String("No reply"))
        stop(Failure{TransferFailed, QStringLiteral("Connection closed by the server")});
    else
        stop(Failure{headRead ? Incomplete : BadReply, reply_->failure()});
}

void HttpClient::socketFailed()
{
    if (finished_)
        return;
    switch (socket_->error()) {
    case QAbstractSocket::RemoteHostClosedError: connectionEnded(); break;
    case QAbstractSocket::HostNotFoundError: stop(Failure{HostNotFound, QStringLiteral("Host not found")}); break;
    case QAbstractSocket::ConnectionRefusedError:
        stop(Failure{ConnectionRefused, QStringLiteral("Connection refused")});
        break;
    case QAbstractSocket::SocketTimeoutError: stop(Failure{TimedOut, timeLimitPhrase()}); break;
    case QAbstractSocket::SslHandshakeFailedError:
        stop(Failure{TransferFailed, QStringLiteral("Secure connection failed: ") + socket_->errorString()});
        break;
    default:
        // A connection reset in the middle of the page lands here too.
        if (reply_->headRead())
            connectionEnded();
        else
            stop(Failure{TransferFailed, socket_->errorString()});
        break;
    }
}

bool HttpClient::writeBody(const QByteArray& bytes)
{
    return !bodyStream_ || bodyStream_->write(bytes) == bytes.size();
}

// Ends the request under way; the first reason given is the one kept.
void HttpClient::stop(std::optional<Failure> failure)
{
    if (finished_)
        return;
    finished_ = true;
    if (failure)
        failure_ = std::move(failure);
    if (loop_)
        loop_->quit();
}

bool HttpClient::concludeRequest()
{
    const int status = reply_->status();
    const QString phrase = QString::fromLatin1(reply_->phrase());
    if (status >= 400) {
        error_ = HttpStatus;
        statusCode_ = status;
        reasonPhrase_ = phrase;
        return false;
    }
    if (!carriesDocument(status) || bodyBytes_ == 0)
        return fail({NoDocument, QStringLiteral("No document received")}, status);
    statusCode_ = status;
    reasonPhrase_ = phrase;
    return true;
}

bool HttpClient::followRedirect(QUrl& address, int redirects)
{
    const QUrl target = address.resolved(QUrl(QString::fromLatin1(reply_->header("Location"))));
    if (!isWebAddress(target))
        return fail({NotAWebAddress, QStringLiteral("Not a web address")});
    if (!sameServer(target, address)) {
        redirectTarget_ = hostAndPort(target);
        return fail({RedirectElsewhere, QStringLiteral("Redirect to another host refused: ") + redirectTarget_});
    }
    if (redirects >= kMaximumRedirects)
        return fail({TooManyRedirects, QStringLiteral("Too many redirects")});
    address = target;
    return true;
}

bool HttpClient::fail(const Failure& failure, int status)
{
    error_ = failure.error;
    reasonPhrase_ = failure.phrase;
    statusCode_ = status;
    return false;
}

void HttpClient::endDocument()
{
    if (documentBegun_ && onDocEnd)
        onDocEnd();
}

QString HttpClient::timeLimitPhrase() const
{
    const double seconds = static_cast<double>(timeLimit_.count()) / 1000.0;
    return QStringLiteral("Timed out after %1 %2")
        .arg(QString::number(seconds), seconds == 1.0 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

int HttpClient::statusCode() const
{
    return statusCode_;
}

QString HttpClient::reasonPhrase() const
{
    return reasonPhrase_;
}

QStringList HttpClient::receivedHeaderLines() const
{
    return headerLines_;
}

QString HttpClient::documentName() const
{
    return url_.fileName();
}

int HttpClient::requestError() const
{
    return error_;
}

QString HttpClient::redirectTarget() const
{
    return redirectTarget_;
}

void HttpClient::setBodyStream(QIODevice* stream)
{
    bodyStream_ = stream;
}

QIODevice* HttpClient::bodyStream() const
{
    return bodyStream_;
}

}  // namespace platform
