#pragma once

#include "engine/GameMode.h"
#include "engine/GameRecord.h"
#include "platform/SmtpClient.h"
#include "scores/ExchangeLog.h"
#include "scores/KeptGames.h"
#include "scores/LocalTable.h"
#include "scores/PostingJournal.h"
#include "scores/WebsiteTable.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ExchangeView;
struct PostingMail;
namespace platform {
class HttpClient;
}  // namespace platform

// The exchange with the highscore website: it fetches the website's table of
// the selected mode, compares it with the local entries and offers those
// that would enter it, mails them with their replays, keeps the journal of
// postings and the exchange log, and fetches the replay of a verified row.
// Every call waits for its server while the event loop keeps running, and
// tells `view` what happened as it happens; cancel() ends any of them at once.
class WebsiteExchange {
public:
    // Whether the game is in the regular mode, asked each time it matters.
    using RegularMode = std::function<bool()>;
    // Why a recorded game does not give its own end when replayed; empty when it does.
    using ReplayCheck = std::function<QString(const GameRecord&)>;

    // How a fetch of the page ended.
    enum class FetchEnd {
        Received,   // page() holds the table, compared with the local entries
        Discarded,  // the page arrived without the whole table and was not kept
        Failed,     // fetcher() says why
        Cancelled,
    };

    // How a posting ended.
    struct PostingEnd {
        bool accepted = false;  // the relay took the whole message
        bool recorded = false;  // accepted, and the journal keeps its entries
        // Nothing to tell: the exchange was cancelled, or the player has gone.
        bool cancelled = false;
        platform::SmtpClient::Failure failure = platform::SmtpClient::Failure::None;  // when not accepted
    };

    // An entry of the selected mode that would enter the website's table but
    // is not offered, and why.
    struct LeftOut {
        enum class Why { MoveTakenBack, NotReplayable };
        int points;
        Why why;

        bool operator==(const LeftOut&) const = default;
    };

    // The replay of a verified row, fetched and checked, or why not.
    struct RowReplay {
        enum class End {
            Checked,           // replay and name hold it
            Cancelled,         // nothing to tell
            NotBesideThePage,  // the link leads away from the page's server
            NotFetched,        // fetcher() says why
            OtherMode,         // a game of the other mode
            OtherPoints,       // a game that ends with replay_points, the row has row_points
            DoesNotReplay,     // problem says why, as the file's reader or the rules put it
        };
        End end = End::Cancelled;
        QByteArray replay;
        QString name;  // whose game it is
        int replay_points = 0;
        int row_points = 0;
        QString problem;
    };

    // The journal of postings is `journal_file`; replays of website rows are
    // checked with `check`.
    WebsiteExchange(ExchangeView& view, RegularMode regular_mode, ReplayCheck check,
                    const QString& journal_file = posted_file());
    ~WebsiteExchange();
    WebsiteExchange(const WebsiteExchange&) = delete;
    WebsiteExchange& operator=(const WebsiteExchange&) = delete;

    // The local entries the page is compared with: both tables, and the
    // games kept with them (an entry whose game had a move taken back or
    // cannot be replayed is never offered).
    void set_local_entries(const local_table::Tables& tables, const KeptGames& games);
    // Reads the journal again, then compares the page held, if any, with the
    // local entries anew, so an entry that was posted is never offered twice.
    void compare_again();

    // Fetches the page of the mode in play, with a fresh log. The page and
    // its name are fixed as the fetch starts: a cancel while it runs ends
    // it, and never turns one mode's page into the other's. The page read
    // is the one in memory; a copy goes to the data folder after it.
    void fetch();
    // Mails the offered entries with this address and country, each with its
    // replay where one may go. The posting counts only when the relay has
    // accepted the whole message; it is then recorded in the journal and
    // the page fetched again, so it shows what the website holds now.
    void post(const QString& address, const QString& country, int colour_depth);
    // Fetches the replay of a verified row from beside the page and checks
    // that it holds a game of the table's mode that the rules play to exactly
    // the row's points.
    RowReplay fetch_replay(int row);
    // Ends a fetch or a posting under way at once: it reports nothing more
    // and stores no page.
    void cancel();
    // Ends an exchange under way and forgets the page and what it offered,
    // as a switch of the game mode does.
    void forget_page();

    // The page received, if any, and what of it may be posted.
    const std::optional<WebsiteTable>& page() const { return page_; }
    const WebsiteTable::Offer& offer() const { return offer_; }
    const std::vector<LeftOut>& left_out() const { return left_out_; }
    // What was sent to and received from the website and the mail server.
    const ExchangeLog& log() const { return log_; }
    // The clients of the last fetch and the last posting, with how they ended.
    const platform::HttpClient& fetcher() const { return *http_; }
    const platform::SmtpClient& mailer() const { return *smtp_; }
    const QString& journal_file() const { return journal_.file(); }
    // How long a fetch, and each answer of the mail server, may take.
    void set_time_limit(std::chrono::milliseconds limit);

    // The journal of postings, in the player's data folder.
    static QString posted_file();

private:
    GameMode mode() const;
    void fetch_page();
    void log_failed_get();
    void log_reply();
    void store_page(const QString& name, const QByteArray& bytes);
    void compare();
    std::optional<HallOfFameReplays::KeptReplay> selected_game(int index) const;
    void send_mail(const PostingMail& mail);
    std::optional<QByteArray> get_replay(const QUrl& address);
    RowReplay::End checked(RowReplay& replay) const;
    void drop_page();

    ExchangeView& view_;
    RegularMode regular_mode_;
    ReplayCheck check_;
    local_table::Tables tables_;
    KeptGames games_;
    std::optional<WebsiteTable> page_;
    QUrl page_url_;  // where page_ came from, after the redirects
    WebsiteTable::Offer offer_;
    std::vector<LeftOut> left_out_;
    PostingJournal journal_;
    ExchangeLog log_;
    std::unique_ptr<platform::HttpClient> http_;
    std::unique_ptr<platform::SmtpClient> smtp_;
    bool cancelled_ = false;  // the exchange under way was cancelled
};
