// The highscores window fetches the website's table of the selected mode.
#include "dialogs/HighscoresDialog.h"
#include "dialogs/HighscoresOwner.h"
#include "platform/Deployment.h"
#include "platform/HttpClient.h"

#include <QBuffer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextCursor>

namespace {
using platform::HttpClient;

// How much of a host name a message quotes.
constexpr int kQuotedHostLength = 48;

// The name serves twice in retrieve_page(): page_url() appends it to the site's address, and
// store_page() uses it for the copy in the data folder. A change here moves both.
QString page_name(bool regular_mode)
{
    return regular_mode ? QStringLiteral("beg_hsc.htm") : QStringLiteral("reg_hsc.htm");
}

QUrl page_url(const QString& name)
{
    // The configured site may lack a scheme and a closing slash. Both are added, because the page
    // name is joined on as plain text: without the slash the name would run into the host name or
    // the last folder.
    QString site = Deployment::highscoreSite();
    if (!site.contains(QLatin1String("://")))
        site.prepend(QStringLiteral("http://"));
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    return QUrl(site + name);
}

// Pages are read as UTF-8 when they are valid UTF-8, else as Latin-1.
QString page_text(const QByteArray& bytes)
{
    // The decoder's error flag is meaningful only after the bytes have gone through it, so the
    // text is decoded first and then kept or dropped. Latin-1 gives every byte a character, so the
    // second reading cannot fail.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString quoted_host(const QString& host)
{
    // The dots count towards the limit: a host of 60 characters becomes its first 45 plus "...",
    // 48 in all, while one of exactly 48 is quoted whole.
    return host.size() > kQuotedHostLength ? host.left(kQuotedHostLength - 3) + QStringLiteral("...") : host;
}

// One sentence per kind of failure, wrapped for the website pane.
QString failure_text(const HttpClient& http)
{
    switch (http.requestError()) {
    case HttpClient::HttpStatus:
        return QStringLiteral("The website refused to send its highscore page\n"
                              "(error %1), please try again later.")
            .arg(http.statusCode());
    case HttpClient::TimedOut:
        return QStringLiteral("The website did not answer in time, please try\n"
                              "again later.");
    case HttpClient::TooLarge:
        return QStringLiteral("The website sent a page too big to be its\n"
                              "highscore table, so it was not read.");
    case HttpClient::Incomplete:
        return QStringLiteral("The highscore page did not arrive complete,\n"
                              "please try again later.");
    case HttpClient::BadReply:
        return QStringLiteral("The website's answer could not be read, please\n"
                              "try again later.");
    case HttpClient::NoDocument:
        return QStringLiteral("The website answered without its highscore\n"
                              "page, please try again later.");
    case HttpClient::RedirectElsewhere:
        return QStringLiteral("The website sent the request on to another\n"
                              "host, which Orbeline does not follow:\n%1")
            .arg(quoted_host(http.redirectTarget()));
    case HttpClient::TooManyRedirects:
        return QStringLiteral("The website sent the request on too many times,\n"
                              "so the page was not fetched.");
    case HttpClient::NotAWebAddress:
        return QStringLiteral("The address of the highscore pages is not a web\n"
                              "address, so no page could be fetched.");
    // Errors without a sentence of their own end here. Cancelled does not normally arrive, since
    // retrieve_page() returns on it before it reports a failure.
    default:
        return QStringLiteral("Highscore retrieval failed, please check your\n"
                              "connection to the Internet and try again.\n"
                              "If that does not help, You might have to restart\n"
                              "Orbeline after getting online.");
    }
}
}  // namespace

void HighscoresDialog::retrieve_and_post()
{
    // One action does both jobs: while page_lines is empty it fetches the table, and once there
    // are lines it posts. A failed fetch adds no lines here, so the next call tries the fetch
    // again.
    if (page_lines.isEmpty())
        retrieve_page();
    else
        post_highscores();
}

void HighscoresDialog::create_http_client()
{
    // The callbacks capture this window and run on its members, so the client must not outlive it.
    // The two document callbacks collect the body in document_; the last one only writes to the
    // log.
    HttpCli1 = std::make_unique<platform::HttpClient>();
    HttpCli1->onDocBegin = [this] { HttpCli1DocBegin(); };
    HttpCli1->onDocEnd = [this] { HttpCli1DocEnd(); };
    HttpCli1->onRequestDone = [this] { HttpCli1RequestDone(); };
}

// The page and its name are fixed when the fetch starts: a mode switch while
// it runs cancels it, and never turns one mode's page into the other's.
void HighscoresDialog::retrieve_page()
{
    DisplayMemo->clear();
    Display->clear();
    source_display->clear();
    // Cleared before get() and read after it, so a cancel that comes in while the request runs is
    // noticed, and one left from an earlier run does not count.
    cancelled_ = false;
    const QString name = page_name(owner_.regular_mode());
    // The client is given a plain pointer to the buffer, which document_ owns. Dropping the buffer
    // therefore goes together with clearing the client's stream, before a new request can write to
    // it.
    document_.reset();
    HttpCli1->setBodyStream(nullptr);
    HttpCli1->setUrl(page_url(name));
    // The button is off for as long as get() runs, so that the same window cannot start a second
    // request on the same client and buffer.
    post_button->setEnabled(false);
    const bool received = HttpCli1->get();
    post_button->setEnabled(true);
    if (cancelled_ || HttpCli1->requestError() == HttpClient::Cancelled) {
        show_invitation();
        return;
    }
    // document_ is still null when no document ever began, so a request reported as received but
    // without a body counts as failed too.
    if (!received || !document_) {
        report_failed_retrieval();
        return;
    }
    DisplayMemo->appendPlainText(QStringLiteral("StatusCode = %1").arg(HttpCli1->statusCode()));
    for (const QString& header : HttpCli1->receivedHeaderLines())
        DisplayMemo->appendPlainText(QStringLiteral("hdr>") + header);
    // QByteArray shares its data by reference count, so the page outlives the buffer released on
    // the next line.
    const QByteArray page = document_->data();
    document_.reset();
    source_display->setPlainText(page_text(page));
    source_displayChange();
    // Storing comes last, so a failed save costs only the copy: the table is already shown, and
    // the note store_page() adds lands below it.
    store_page(name, page);
}

void HighscoresDialog::report_failed_retrieval()
{
    Display->setPlainText(failure_text(*HttpCli1));
    DisplayMemo->appendPlainText(QStringLiteral("GET Failed !"));
    DisplayMemo->appendPlainText(QStringLiteral("StatusCode   = %1").arg(HttpCli1->statusCode()));
    DisplayMemo->appendPlainText(QStringLiteral("ReasonPhrase = ") + HttpCli1->reasonPhrase());
}

// The page read is the one in memory; the copy in the data folder comes
// after it, whole or not at all.
void HighscoresDialog::store_page(const QString& name, const QByteArray& bytes)
{
    QSaveFile file(data_file(name));
    // The chain stops at the first failure. After a short write commit() is not reached, and
    // QSaveFile then discards its temporary file and leaves an earlier copy as it was.
    const bool stored = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (stored)
        return;
    // One line below the nine rows, so the table and the note fit in view together.
    Display->appendPlainText(QStringLiteral("The page could not be saved in the data folder."));
    Display->moveCursor(QTextCursor::Start);
    DisplayMemo->appendPlainText(QStringLiteral("Page not stored in %1: %2").arg(file.fileName(), file.errorString()));
}

void HighscoresDialog::HttpCli1DocBegin()
{
    // Each document starts with a fresh buffer, so nothing of a previous one can precede it. The
    // buffer must be open before the client writes into it.
    document_ = std::make_unique<QBuffer>();
    document_->open(QIODevice::WriteOnly);
    HttpCli1->setBodyStream(document_.get());
}

void HighscoresDialog::HttpCli1DocEnd()
{
    // The client lets go of the buffer before it is closed. The buffer itself stays in document_,
    // where retrieve_page() reads the bytes after get() returns; QBuffer gives out its data when
    // closed as well.
    HttpCli1->setBodyStream(nullptr);
    if (document_)
        document_->close();
}

void HighscoresDialog::HttpCli1RequestDone()
{
    DisplayMemo->appendPlainText(
        QStringLiteral("RequestDone Error = %1").arg(static_cast<quint16>(HttpCli1->requestError())));
}
