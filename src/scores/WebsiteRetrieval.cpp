// The highscores window fetches the website's table of the selected mode.
#include "engine/Spielklasse.h"
#include "main/Deployment.h"
#include "main/TForm1.h"
#include "platform/HttpClient.h"
#include "scores/THighscores.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>

namespace {
QString page_name(bool regular_mode)
{
    return regular_mode ? QStringLiteral("beg_hsc.htm") : QStringLiteral("reg_hsc.htm");
}

QUrl page_url(bool regular_mode)
{
    QString site = Deployment::highscoreSite();
    if (!site.contains(QLatin1String("://")))
        site.prepend(QStringLiteral("http://"));
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    return QUrl(site + page_name(regular_mode));
}

// Pages are read as UTF-8 when they are valid UTF-8, else as Latin-1.
QString page_text(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // The decoder notes an error only while it builds text, so this check has to follow that
    // conversion.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}
}  // namespace

void THighscores::retrieve_and_post()
{
    if (page_lines.isEmpty())
        retrieve_page();
    else
        post_highscores();
}

// The three callbacks capture this, so the client may run them only while the window exists.
void THighscores::create_http_client()
{
    HttpCli1 = std::make_unique<platform::HttpClient>();
    HttpCli1->onDocBegin = [this] { HttpCli1DocBegin(); };
    HttpCli1->onDocEnd = [this] { HttpCli1DocEnd(); };
    HttpCli1->onRequestDone = [this] { HttpCli1RequestDone(); };
}

// The page takes a detour through a file: during get() the document callbacks write the body to
// disk, and the file is then read back from there for display. File name and address both follow
// regular_mode, so the mode must not change in between.
void THighscores::retrieve_page()
{
    DisplayMemo->clear();
    Display->clear();
    source_display->clear();
    HttpCli1->setBodyStream(nullptr);
    HttpCli1->setUrl(page_url(owner_->engine->regular_mode));
    // Disabled for the length of get(), so that a press cannot start a second request during the
    // first.
    post_button->setEnabled(false);
    const bool received = HttpCli1->get();
    post_button->setEnabled(true);
    if (!received) {
        Display->setPlainText(QStringLiteral("Highscore retrieval failed, please check your\n"
                                             "connection to the Internet and try again.\n"
                                             "If that does not help, You might have to restart\n"
                                             "Orbeline after getting online."));
        DisplayMemo->appendPlainText(QStringLiteral("GET Failed !"));
        DisplayMemo->appendPlainText(QStringLiteral("StatusCode   = %1").arg(HttpCli1->statusCode()));
        DisplayMemo->appendPlainText(QStringLiteral("ReasonPhrase = ") + HttpCli1->reasonPhrase());
        return;
    }
    DisplayMemo->appendPlainText(QStringLiteral("StatusCode = %1").arg(HttpCli1->statusCode()));
    for (const QString& header : HttpCli1->receivedHeaderLines())
        DisplayMemo->appendPlainText(QStringLiteral("hdr>") + header);
    QFile page(data_file(page_name(owner_->engine->regular_mode)));
    if (!page.open(QIODevice::ReadOnly)) {
        discard_page();
        return;
    }
    source_display->setPlainText(page_text(page.readAll()));
    source_displayChange();
}

void THighscores::HttpCli1DocBegin()
{
    // The file is named after the page asked for, never after the address.
    document_ = std::make_unique<QFile>(data_file(page_name(owner_->engine->regular_mode)));
    // If the file cannot be opened, the stream stays null and the body is not written to it.
    if (document_->open(QIODevice::WriteOnly | QIODevice::Truncate))
        HttpCli1->setBodyStream(document_.get());
}

void THighscores::HttpCli1DocEnd()
{
    // Detach before the reset: the client holds a plain pointer to the file. Destroying the QFile
    // also closes it and flushes the data that retrieve_page() reads next.
    HttpCli1->setBodyStream(nullptr);
    document_.reset();
}

void THighscores::HttpCli1RequestDone()
{
    DisplayMemo->appendPlainText(
        QStringLiteral("RequestDone Error = %1").arg(static_cast<quint16>(HttpCli1->requestError())));
}
