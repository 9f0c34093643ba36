// The highscores window's exchanges: it fetches the website's table of the
// selected mode, and mails the player's entries that would enter it.
#include "dialogs/HighscoresDialog.h"
#include "protocol/CoreText.h"

#include "dialogs/PlayerNameDialog.h"
#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "platform/ColourDepth.h"
#include "platform/DataFolder.h"
#include "platform/Deployment.h"
#include "platform/FileReplacement.h"
#include "platform/HttpClient.h"
#include "platform/MessageBox.h"
#include "platform/ProgramVersion.h"
#include "platform/SmtpClient.h"
#include "protocol/HighscorePageFormat.h"
#include "protocol/PostingMailFormat.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringDecoder>
#include <QTextBlock>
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

// Each replay that goes with its entry, named after the entry's line.
std::vector<platform::SmtpClient::Attachment> attachments_of(const PostingMail& mail)
{
    std::vector<platform::SmtpClient::Attachment> files;
    for (std::size_t k = 0; k < mail.replays.size(); ++k)
        if (!mail.replays[k].isEmpty())
            files.push_back({protocol::posting::replay_content_type(),
                             protocol::posting::replay_file_name(static_cast<int>(k)), mail.replays[k]});
    return files;
}

// Why a replay did not arrive, for the message that says so.
QString replay_fetch_failure(const HttpClient& http)
{
    switch (http.request_error()) {
    case HttpClient::HttpStatus:
        return QCoreApplication::translate("HighscoresDialog", "the website answered with error %1")
            .arg(http.status_code());
    case HttpClient::TimedOut:
        return QCoreApplication::translate("HighscoresDialog", "the website did not answer in time");
    case HttpClient::TooLarge:
        return QCoreApplication::translate("HighscoresDialog", "it is larger than a replay may be");
    case HttpClient::Incomplete: return QCoreApplication::translate("HighscoresDialog", "it did not arrive complete");
    case HttpClient::RedirectElsewhere:
    case HttpClient::TooManyRedirects:
        return QCoreApplication::translate("HighscoresDialog", "the website sent the request on elsewhere");
    default: return QCoreApplication::translate("HighscoresDialog", "the connection to the website failed");
    }
}

GameMode mode_of(bool regular)
{
    return regular ? GameMode::Regular : GameMode::Difficult;
}
}  // namespace

// The page and its name are fixed when the fetch starts: a mode switch while
// it runs cancels it, and never turns one mode's page into the other's.
void HighscoresDialog::retrieve_page()
{
    log_.clear();
    fetch_page();
}

void HighscoresDialog::fetch_page()
{
    show_website_text(QString());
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
    http_->set_size_limit(HttpClient::kDefaultSizeLimit);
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
    // After a redirect the page's links lead from where it was found.
    page_url_ = http_->final_url();
    if (page_)
        show_page();
    else
        discard_page();
    store_page(name, page);
}

void HighscoresDialog::report_failed_retrieval()
{
    show_website_text(failure_text(*http_));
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
    {
        const QSignalBlocker quiet(website_pane_);
        const int line = website_pane_->textCursor().blockNumber();
        website_pane_->appendPlainText(tr("The page could not be saved in the data folder."));
        website_pane_->moveCursor(QTextCursor::Start);
        website_pane_->setTextCursor(QTextCursor(website_pane_->document()->findBlockByNumber(line)));
    }
    show_watch_state();
    log_.add(QStringLiteral("Page not stored in %1: %2").arg(file, failure));
}

// Nothing is sent unless the player confirmed the address and the country:
// leaving that dialog otherwise leaves the window as it was.
void HighscoresDialog::post_highscores()
{
    const std::optional<PlayerNameDialog::Contact> contact = contact_dialog_.ask_contact();
    if (!contact)
        return;
    std::vector<protocol::ScoreEntry> entries;
    std::vector<QByteArray> replays;
    for (std::size_t k = 0; k < offer_.positions.size(); ++k) {
        if (offer_.positions[k] < 0)
            continue;
        entries.push_back(offer_.merged[offer_.positions[k]]);
        const std::optional<HallOfFameReplays::KeptReplay> game = selected_game(offer_.local_lines[k]);
        replays.push_back(game && game->replayable && !game->taken_back ? game->bytes : QByteArray());
    }
    send_mail(PostingMail::compose(mode_of(regular_mode_()), platform::program_version_text(),
                                   platform::colour_depth(this), contact->address, contact->country, entries, replays));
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
    smtp_->attachments = attachments_of(mail);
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
    smtp_->attachments.clear();
    website_button_->setEnabled(!accepted);
    if (accepted) {
        const bool tell_player = !cancelled_;
        record_posting(tell_player);
        if (tell_player && !cancelled_)  // the window may have closed under the box
            fetch_page_again();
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

// The table as the website shows it after the posting, the posted entries
// among the journal's keys so that none is offered again. The exchange log
// keeps the mail's lines before the fetch's.
void HighscoresDialog::fetch_page_again()
{
    page_.reset();
    offer_ = {};
    offer_.positions.fill(-1);
    website_button_->setText(fetch_caption());
    fetch_page();
}

// The replay comes from where the page came from, as strictly as the page:
// the link is one that only names a file beside the page, and the address it
// makes is checked to keep the page's scheme, host and port all the same.
void HighscoresDialog::watch_website_row(int row)
{
    const QString link = page_->replay_link(row);
    const QUrl address = page_url_.resolved(QUrl(link));
    const auto fetch_failed = [this](const QString& why) {
        platform::show_error_box(this, tr("Watch"), tr("The replay of this row could not be fetched: %1.").arg(why));
    };
    if (!protocol::page::is_replay_link(link) || address.scheme() != page_url_.scheme()
        || address.host() != page_url_.host() || address.port() != page_url_.port()) {
        log_.add(QStringLiteral("Replay link not followed: ") + link);
        fetch_failed(tr("its address does not lie beside the page"));
        return;
    }
    const std::optional<QByteArray> replay = fetch_replay(address);
    if (cancelled_ || http_->request_error() == HttpClient::Cancelled)
        return;
    if (!replay) {
        fetch_failed(replay_fetch_failure(*http_));
        return;
    }
    const QString problem = replay_problem(*replay, row);
    if (!problem.isEmpty()) {
        log_.add(QStringLiteral("Replay refused: ") + problem);
        platform::show_error_box(this, tr("Watch"), tr("The replay of this row does not check: %1.").arg(problem));
        return;
    }
    website_replay_to_watch_ = WebsiteReplay{*replay, page_->rows()[static_cast<std::size_t>(row)].name};
    done(1);
}

// The whole file or nothing, no longer than a posting's replay may be.
std::optional<QByteArray> HighscoresDialog::fetch_replay(const QUrl& address)
{
    cancelled_ = false;
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    http_->on_doc_begin = nullptr;
    http_->on_doc_end = nullptr;
    http_->on_request_done = [this] {
        log_.add(QStringLiteral("RequestDone Error = %1").arg(static_cast<quint16>(http_->request_error())));
    };
    http_->set_body_stream(&document);
    http_->set_url(address);
    http_->set_size_limit(protocol::posting::kMaxReplayBytes);
    log_.add(QStringLiteral("GET ") + address.toString());
    watch_button_->setEnabled(false);
    const bool received = http_->get();
    http_->set_body_stream(nullptr);
    show_watch_state();
    if (!received) {
        log_.add(QStringLiteral("GET Failed !"));
        log_.add(QStringLiteral("StatusCode   = %1").arg(http_->status_code()));
        log_.add(QStringLiteral("ReasonPhrase = ") + http_->reason_phrase());
        return std::nullopt;
    }
    log_.add(QStringLiteral("StatusCode = %1").arg(http_->status_code()));
    for (const QString& header : http_->received_header_lines())
        log_.add(QStringLiteral("hdr>") + header);
    return document.data();
}

// The empty text when the replay holds a game of the table's mode that the
// rules play to exactly the row's points.
QString HighscoresDialog::replay_problem(const QByteArray& replay, int row) const
{
    const replay_file::ReadResult read = replay_file::read(core_text::view_of(replay));
    if (!read.record)
        return core_text::to_qt(read.problem);
    const GameRecord& record = *read.record;
    const int points = page_->rows()[static_cast<std::size_t>(row)].points;
    if (record.mode != mode_of(regular_mode_()))
        return tr("it is a game of the other mode");
    if (record.score != points)
        return tr("it ends with %1 points, the row has %2").arg(record.score).arg(points);
    return core_text::to_qt(GameReplay::check(record));
}
