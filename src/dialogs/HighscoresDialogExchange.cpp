// The highscores window's side of the website exchange: what it shows and
// says as the exchange fetches the table, posts and fetches a row's replay.
#include "dialogs/HighscoresDialog.h"
#include "protocol/CoreText.h"

#include "dialogs/PlayerNameDialog.h"
#include "platform/ColourDepth.h"
#include "platform/HttpClient.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

namespace {
using platform::HttpClient;
using Failure = platform::SmtpClient::Failure;

// How much of a host name a message quotes.
constexpr int kQuotedHostLength = 48;

// Keeps the result within kQuotedHostLength, dots included: a host of 60 characters becomes its
// first 45 and "...", 48 in all, while one of exactly 48 is left whole.
QString quoted_host(const QString& host)
{
    return host.size() > kQuotedHostLength ? host.left(kQuotedHostLength - 3) + QStringLiteral("...") : host;
}

// One sentence per kind of failure, wrapped for the website pane.
QString failure_text(const HttpClient& http)
{
    // The default also takes in Cancelled, but retrieve_page returns before it reports a cancelled
    // fetch, so the advice about the connection is not shown for one.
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
    // Kinds without a case of their own get the advice about the connection. Cancelled would too,
    // which is why send_mail filters it out before asking for a text.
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

// Why a replay did not arrive, for the message that says so.
QString replay_fetch_failure(const HttpClient& http)
{
    // These are sentence fragments without a capital or a full stop, because watch_website_row
    // sets them after a colon and adds the stop itself.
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

}  // namespace

void HighscoresDialog::fetch_begun()
{
    show_website_text(QString());
    website_button_->setText(fetch_caption());
    website_button_->setEnabled(false);
}

// A page without the table's layout is not kept: the next click fetches again.
void HighscoresDialog::fetch_ended(WebsiteExchange::FetchEnd end)
{
    website_button_->setEnabled(true);
    switch (end) {
    case WebsiteExchange::FetchEnd::Received: show_page(); return;
    case WebsiteExchange::FetchEnd::Discarded:
        show_website_text(tr("The website's highscore page could not be read:\n"
                             "it does not hold the whole highscore table,\n"
                             "please try again later."));
        return;
    case WebsiteExchange::FetchEnd::Failed: show_website_text(failure_text(exchange_->fetcher())); return;
    case WebsiteExchange::FetchEnd::Cancelled: show_invitation(); return;
    }
}

// One line below the nine rows, so the table and the note fit in view together.
void HighscoresDialog::page_not_stored()
{
    {
        const QSignalBlocker quiet(website_pane_);
        const int line = website_pane_->textCursor().blockNumber();
        website_pane_->appendPlainText(tr("The page could not be saved in the data folder."));
        website_pane_->moveCursor(QTextCursor::Start);
        website_pane_->setTextCursor(QTextCursor(website_pane_->document()->findBlockByNumber(line)));
    }
    show_watch_state();
}

// Nothing is sent unless the player confirmed the address and the country:
// leaving that dialog otherwise leaves the window as it was.
void HighscoresDialog::post_highscores()
{
    const std::optional<PlayerNameDialog::Contact> contact = contact_dialog_.ask_contact();
    if (!contact)
        return;
    exchange_->post(contact->address, contact->country, platform::colour_depth(this));
}

void HighscoresDialog::posting_begun()
{
    website_button_->setEnabled(false);
}

// A posting the relay accepted is not offered again in this showing.
void HighscoresDialog::posting_ended(const WebsiteExchange::PostingEnd& end)
{
    website_button_->setEnabled(!end.accepted);
    if (end.cancelled)
        return;
    if (!end.accepted) {
        platform::show_error_box(this, error_caption(), posting_failure_text(end.failure));
        return;
    }
    if (!end.recorded) {
        platform::show_error_box(this, tr("Your score has been successfully posted"),
                                 tr("The score should be on the website within a few days, but it could not be "
                                    "recorded in %1, so it may be offered for posting again.")
                                     .arg(exchange_->journal_file()));
        return;
    }
    platform::show_plain_box(this, tr("Your score has been successfully posted"),
                             tr("The score should be on the website within a few days"));
}

void HighscoresDialog::watch_website_row(int row)
{
    watch_button_->setEnabled(false);
    const WebsiteExchange::RowReplay replay = exchange_->fetch_replay(row);
    show_watch_state();
    const auto fetch_failed = [this](const QString& why) {
        platform::show_error_box(this, tr("Watch"), tr("The replay of this row could not be fetched: %1.").arg(why));
    };
    const auto refused = [this](const QString& problem) {
        platform::show_error_box(this, tr("Watch"), tr("The replay of this row does not check: %1.").arg(problem));
    };
    using End = WebsiteExchange::RowReplay::End;
    switch (replay.end) {
    case End::Checked:
        website_replay_to_watch_ = WebsiteReplay{replay.replay, replay.name};
        done(1);
        return;
    case End::Cancelled: return;
    case End::NotBesideThePage: fetch_failed(tr("its address does not lie beside the page")); return;
    case End::NotFetched: fetch_failed(replay_fetch_failure(exchange_->fetcher())); return;
    case End::OtherMode: refused(tr("it is a game of the other mode")); return;
    case End::OtherPoints:
        refused(tr("it ends with %1 points, the row has %2").arg(replay.replay_points).arg(replay.row_points));
        return;
    case End::DoesNotReplay: refused(replay.problem); return;
    }
}
