// The highscores window's exchanges: it fetches the website's table of the
// selected mode, and mails the player's entries that would enter it.
#include "dialogs/HighscoresDialog.h"

#include "dialogs/PlayerNameDialog.h"
#include "platform/ColorDepth.h"
#include "platform/DataFolder.h"
#include "platform/Deployment.h"
#include "platform/FileReplacement.h"
#include "platform/HttpClient.h"
#include "platform/MessageBox.h"
#include "platform/ProgramVersion.h"
#include "platform/SmtpClient.h"
#include "protocol/HighscorePageFormat.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextCursor>

namespace {
using platform::HttpClient;
using Failure = platform::SmtpClient::Failure;

// How much of a host name a message quotes.
constexpr int kQuotedHostLength = 48;

QUrl page_url(const QString& name)
{
    QString site = deployment::highscore_site();
    if (!site.contains(QLatin1String("://")))
        site.prepend(QStringLiteral("http://"));
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    return QUrl(site + name);
}

// Pages are read as UTF-8 when they are valid UTF-8, else as Latin-1.
QString page_text(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString quoted_host(const QString& host)
{
    return host.size() > kQuotedHostLength ? host.left(kQuotedHostLength - 3) + QStringLiteral("...") : host;
}

// One sentence per kind of failure, wrapped for the website pane.
QString failure_text(const HttpClient& http)
{
    switch (http.request_error()) {
    case HttpClient::HttpStatus:
        return QCoreApplication::translate("HighscoresDialog",
                                           "The website refused to send its highscore page\n"
                                           "(error %1), please try again later.")
            .arg(http.status_code());
    case HttpClient::TimedOut:
        return QCoreApplication::translate("HighscoresDialog",
                                           "The website did not answer in time, please try\n"
                                           "again later.");
    case HttpClient::TooLarge:
        return QCoreApplication::translate("HighscoresDialog",
                                           "The website sent a page too big to be its\n"
                                           "highscore table, so it was not read.");
    case HttpClient::Incomplete:
        return QCoreApplication::translate("HighscoresDialog",
                                           "The highscore page did not arrive complete,\n"
                                           "please try again later.");
    case HttpClient::BadReply:
        return QCoreApplication::translate("HighscoresDialog",
                                           "The website's answer could not be read, please\n"
                                           "try again later.");
    case HttpClient::NoDocument:
        return QCoreApplication::translate("HighscoresDialog",
                                           "The website answered without its highscore\n"
                                           "page, please try again later.");
    case HttpClient::RedirectElsewhere:
        return QCoreApplication::translate("HighscoresDialog",
                                           "The website sent the request on to another\n"
                                           "host, which Orbeline does not follow:\n%1")
            .arg(quoted_host(http.redirect_target()));
    case HttpClient::TooManyRedirects:
        return QCoreApplication::translate("HighscoresDialog",
                                           "The website sent the request on too many times,\n"
                                           "so the page was not fetched.");
    case HttpClient::NotAWebAddress:
        return QCoreApplication::translate("HighscoresDialog",
                                           "The address of the highscore pages is not a web\n"
                                           "address, so no page could be fetched.");
    default:
        return QCoreApplication::translate("HighscoresDialog",
                                           "Highscore retrieval failed, please check your\n"
                                           "connection to the Internet and try again.\n"
                                           "If that does not help, You might have to restart\n"
                                           "Orbeline after getting online.");
    }
}

QString error_caption()
{
    return QCoreApplication::translate("HighscoresDialog", "Error while posting highscores");
}

// One sentence per kind of failure.
QString posting_failure_text(Failure failure)
{
    switch (failure) {
    case Failure::TimedOut:
        return QCoreApplication::translate("HighscoresDialog",
                                           "The mail server did not answer in time, please try again later.");
    case Failure::ConnectionClosed:
        return QCoreApplication::translate(
            "HighscoresDialog",
            "The mail server closed the connection before your highscores were posted, please "
            "try again later.");
    case Failure::Refused:
        return QCoreApplication::translate("HighscoresDialog",
                                           "The mail server refused your highscores, please try again later.");
    case Failure::ProtocolError:
        return QCoreApplication::translate(
            "HighscoresDialog",
            "The mail server did not follow the mail protocol, so your highscores were not "
            "posted.");
    case Failure::AddressNotUsable:
        return QCoreApplication::translate("HighscoresDialog",
                                           "Your e-mail address cannot be used for posting, please check it.");
    default: return QCoreApplication::translate("HighscoresDialog", "Please check your internet connection");
    }
}

// "host" or "host:port".
std::pair<QString, quint16> relay_address()
{
    const QString relay = deployment::smtp_relay_host();
    const qsizetype colon = relay.lastIndexOf(QLatin1Char(':'));
    bool number = false;
    const uint port = colon < 0 ? 0 : relay.mid(colon + 1).toUInt(&number);
    if (number && port > 0 && port < 65536)
        return {relay.left(colon), static_cast<quint16>(port)};
    return {relay, 25};
}

protocol::GameMode mode_of(bool regular)
{
    return regular ? protocol::GameMode::Regular : protocol::GameMode::Difficult;
}
}  // namespace

// The page and its name are fixed when the fetch starts: a mode switch while
// it runs cancels it, and never turns one mode's page into the other's.
void HighscoresDialog::retrieve_page()
{
    log_.clear();
    website_pane_->clear();
    cancelled_ = false;
    const QString name = protocol::page::file_name(mode_of(regular_mode_()));
    std::unique_ptr<QBuffer> document;
    http_->on_doc_begin = [this, &document] {
        document = std::make_unique<QBuffer>();
        document->open(QIODevice::WriteOnly);
        http_->set_body_stream(document.get());
    };
    http_->on_doc_end = [this, &document] {
        http_->set_body_stream(nullptr);
        if (document)
            document->close();
    };
    http_->on_request_done = [this] {
        log_.add(QStringLiteral("RequestDone Error = %1").arg(static_cast<quint16>(http_->request_error())));
    };
    http_->set_body_stream(nullptr);
    http_->set_url(page_url(name));
    website_button_->setEnabled(false);
    const bool received = http_->get();
    http_->on_doc_begin = nullptr;
    http_->on_doc_end = nullptr;
    http_->set_body_stream(nullptr);
    website_button_->setEnabled(true);
    if (cancelled_ || http_->request_error() == HttpClient::Cancelled) {
        show_invitation();
        return;
    }
    if (!received || !document) {
        report_failed_retrieval();
        return;
    }
    log_.add(QStringLiteral("StatusCode = %1").arg(http_->status_code()));
    for (const QString& header : http_->received_header_lines())
        log_.add(QStringLiteral("hdr>") + header);
    const QByteArray page = document->data();
    page_ = WebsiteTable::read(page_text(page));
    if (page_)
        show_page();
    else
        discard_page();
    store_page(name, page);
}

void HighscoresDialog::report_failed_retrieval()
{
    website_pane_->setPlainText(failure_text(*http_));
    log_.add(QStringLiteral("GET Failed !"));
    log_.add(QStringLiteral("StatusCode   = %1").arg(http_->status_code()));
    log_.add(QStringLiteral("ReasonPhrase = ") + http_->reason_phrase());
}

// The page read is the one in memory; the copy in the data folder comes
// after it, whole or not at all.
void HighscoresDialog::store_page(const QString& name, const QByteArray& bytes)
{
    const QString file = platform::data_file(name);
    const QString failure = platform::replace_file(file, bytes);
    if (failure.isEmpty())
        return;
    // One line below the nine rows, so the table and the note fit in view together.
    website_pane_->appendPlainText(tr("The page could not be saved in the data folder."));
    website_pane_->moveCursor(QTextCursor::Start);
    log_.add(QStringLiteral("Page not stored in %1: %2").arg(file, failure));
}

void HighscoresDialog::post_highscores()
{
    const PlayerNameDialog::Contact contact = contact_dialog_.ask_contact();
    std::vector<protocol::ScoreEntry> entries;
    for (int position : offer_.positions)
        if (position >= 0)
            entries.push_back(offer_.merged[position]);
    send_mail(PostingMail::compose(mode_of(regular_mode_()), platform::program_version_text(),
                                   platform::color_depth(this), contact.address, contact.country, entries));
}

// The posting counts only when the relay has accepted the whole message. A
// cancel (the window closed) ends it without a word; a message the relay had
// already accepted is still recorded.
void HighscoresDialog::send_mail(const PostingMail& mail)
{
    std::tie(smtp_->host, smtp_->port) = relay_address();
    smtp_->hdr_from = mail.address;
    smtp_->from_name = mail.address;
    smtp_->hdr_to = deployment::highscore_mailbox();
    smtp_->hdr_subject = mail.subject;
    smtp_->sign_on = deployment::smtp_signon();
    smtp_->recipients = QStringList{deployment::highscore_mailbox(), deployment::second_mailbox()};
    smtp_->on_get_data = [&mail](int line_num, QString& line, int max_len, bool& more) {
        if (line_num > mail.body_lines.size()) {
            more = false;
            return;
        }
        line = mail.body_lines[line_num - 1];
        if (line.size() >= max_len)
            line.truncate(max_len - 1);
    };
    cancelled_ = false;
    website_button_->setEnabled(false);
    const bool connected = smtp_->open();
    const bool accepted = connected && !cancelled_ && smtp_->mail();
    const Failure failure = smtp_->failure();
    smtp_->quit();
    smtp_->on_get_data = nullptr;
    website_button_->setEnabled(!accepted);
    if (accepted) {
        record_posting(!cancelled_);
        return;
    }
    if (!cancelled_ && failure != Failure::Cancelled)
        platform::show_error_box(this, error_caption(), posting_failure_text(failure));
}

void HighscoresDialog::record_posting(bool tell_player)
{
    const bool written = journal_.record().isEmpty();
    website_button_->setEnabled(false);
    if (!tell_player)
        return;
    if (!written) {
        platform::show_error_box(this, tr("Your score has been successfully posted"),
                                 tr("The score should be on the website within a few days, but it could not be "
                                    "recorded in %1, so it may be offered for posting again.")
                                     .arg(posted_file()));
        return;
    }
    platform::show_plain_box(this, tr("Your score has been successfully posted"),
                             tr("The score should be on the website within a few days"));
}
