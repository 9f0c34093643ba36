#include "platform/HttpClient.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <utility>

namespace platform {

namespace {

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

int statusOf(const QNetworkReply& reply)
{
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QString serverPhrase(const QNetworkReply& reply)
{
    return QString::fromLatin1(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
}

// Redirect answers and error pages carry bodies too; only a 2xx body is the document.
bool carriesDocument(const QNetworkReply& reply)
{
    const int status = statusOf(reply);
    return status >= 200 && status < 300;
}

QStringList headerLinesOf(const QNetworkReply& reply)
{
    QStringList lines;
    for (const auto& [name, value] : reply.rawHeaderPairs())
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
    const bool received = isWebAddress(url_) ? transfer() : fail({NotAWebAddress, QStringLiteral("Not a web address")});
    endDocument();
    busy_ = false;
    if (onRequestDone)
        onRequestDone();
    return received;
}

void HttpClient::resetResult()
{
    statusCode_ = 0;
    reasonPhrase_.clear();
    headerLines_.clear();
    error_ = NoError;
    bodyBytes_ = 0;
    documentBegun_ = false;
    failure_.reset();
}

QNetworkRequest HttpClient::makeRequest() const
{
    QNetworkRequest request(url_);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Cache-Control", "no-cache");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaximumRedirects);
    return request;
}

bool HttpClient::transfer()
{
    if (!manager_) {
        manager_ = std::make_unique<QNetworkAccessManager>();
        manager_->setProxy(QNetworkProxy::NoProxy);
    }
    const std::unique_ptr<QNetworkReply> reply(manager_->get(makeRequest()));

    // Every connection below ends with this loop, so nothing can reach this
    // frame once get() has returned.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { abortWith(*reply, {TimedOut, timeLimitPhrase()}); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] { receive(*reply); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    deadline.start(timeLimit_);
    if (!reply->isFinished())
        loop.exec();
    return conclude(*reply);
}

void HttpClient::receive(QNetworkReply& reply)
{
    if (failure_ || !reply.isOpen() || !carriesDocument(reply))
        return;
    const QByteArray bytes = reply.readAll();
    if (bytes.isEmpty())
        return;
    if (!documentBegun_) {
        documentBegun_ = true;
        if (onDocBegin)
            onDocBegin();
    }
    if (bodyBytes_ + bytes.size() > sizeLimit_) {
        abortWith(reply, {TooLarge, QStringLiteral("Page larger than %1 bytes").arg(sizeLimit_)});
        return;
    }
    bodyBytes_ += bytes.size();
    if (!writeBody(bytes))
        abortWith(reply, {WriteFailed, QStringLiteral("The page could not be stored")});
}

bool HttpClient::writeBody(const QByteArray& bytes)
{
    return !bodyStream_ || bodyStream_->write(bytes) == bytes.size();
}

void HttpClient::abortWith(QNetworkReply& reply, Failure failure)
{
    if (failure_ || reply.isFinished())
        return;
    failure_ = std::move(failure);
    reply.abort();
}

bool HttpClient::conclude(const QNetworkReply& reply)
{
    headerLines_ = headerLinesOf(reply);
    if (failure_)
        return fail(*failure_);
    const int status = statusOf(reply);
    if (status >= 400) {
        error_ = HttpStatus;
        statusCode_ = status;
        reasonPhrase_ = serverPhrase(reply);
        return false;
    }
    switch (reply.error()) {
    case QNetworkReply::NoError: break;
    case QNetworkReply::HostNotFoundError: return fail({HostNotFound, QStringLiteral("Host not found")});
    case QNetworkReply::ConnectionRefusedError: return fail({ConnectionRefused, QStringLiteral("Connection refused")});
    case QNetworkReply::TimeoutError: return fail({TimedOut, QStringLiteral("Timed out")});
    case QNetworkReply::RemoteHostClosedError:
        return fail({TransferFailed, QStringLiteral("Connection closed by the server")});
    case QNetworkReply::TooManyRedirectsError: return fail({TransferFailed, QStringLiteral("Too many redirects")});
    case QNetworkReply::ProtocolUnknownError: return fail({NotAWebAddress, QStringLiteral("Not a web address")});
    case QNetworkReply::InsecureRedirectError:
        return fail({TransferFailed, QStringLiteral("Redirect to a less secure address refused")});
    default: return fail({TransferFailed, reply.errorString()});
    }
    if (bodyBytes_ == 0)
        return fail({NoDocument, QStringLiteral("No document received")}, status);
    statusCode_ = status;
    reasonPhrase_ = serverPhrase(reply);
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

void HttpClient::setBodyStream(QIODevice* stream)
{
    bodyStream_ = stream;
}

QIODevice* HttpClient::bodyStream() const
{
    return bodyStream_;
}

}  // namespace platform
