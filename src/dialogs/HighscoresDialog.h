#pragma once

#include "scores/ExchangeLog.h"
#include "scores/KeptGames.h"
#include "scores/LocalTable.h"
#include "scores/PostingJournal.h"
#include "scores/PostingMail.h"
#include "scores/WebsiteTable.h"

#include <QByteArray>
#include <QDialog>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PlayerNameDialog;
class QHelpEvent;
class QPlainTextEdit;
class QPushButton;
namespace platform {
class HttpClient;
class SmtpClient;
}  // namespace platform

// The highscores window: the local hall of fame on the left, the website's
// table of the selected mode on the right, and the button that fetches that
// table and then posts the player's entries that would enter it.
class HighscoresDialog : public QDialog {
    Q_OBJECT
public:
    // Whether the game is in the regular mode, asked each time it matters.
    using RegularMode = std::function<bool()>;

    // The contact dialog asks for the address and the country of a posting.
    HighscoresDialog(QWidget* parent, PlayerNameDialog& contact_dialog, RegularMode regular_mode);
    ~HighscoresDialog() override;

    // An entry of the local tables: of the selected mode's table or the
    // other's, and its rank (1 the best).
    struct LocalEntry {
        bool selected_table;
        int rank;
    };

    // Shows the local tables of both modes, and the website's table when one
    // was fetched, until the player closes the window or asks to watch an
    // entry's game (entry_to_watch) or a verified website row's game
    // (website_replay_to_watch). Entries whose game had a move taken
    // back are never offered for the website, and the website pane says so.
    // `new_rank` (1-9) marks the selected table's entry just made, and puts
    // the cursor on it; 0 marks none.
    void show_tables(const local_table::Tables& tables, const KeptGames& games = {}, int new_rank = 0);
    // The entry the player asked to watch when the window closed, if any.
    std::optional<LocalEntry> entry_to_watch() const { return entry_to_watch_; }
    // A verified website row's game, fetched from the website and checked:
    // the replay file, and whose game it is.
    struct WebsiteReplay {
        QByteArray replay;
        QString name;
    };
    // The website row's game the player asked to watch when the window
    // closed, if any.
    std::optional<WebsiteReplay> website_replay_to_watch() const { return website_replay_to_watch_; }
    // Ends a fetch or a posting under way at once: it reports nothing and
    // stores no page.
    void cancel_exchange();
    // A switch of the game mode forgets the fetched page and ends an
    // exchange under way.
    void forget_page();
    // Closing the window, by any way, ends the exchange under way.
    void done(int result) override;

    // What was sent to and received from the website and the mail server.
    const ExchangeLog& exchange_log() const { return log_; }
    // What the website table shown offers for posting.
    const WebsiteTable::Offer& offer() const { return offer_; }
    // The clients of the last fetch and the last posting, with how they ended.
    const platform::HttpClient& fetcher() const { return *http_; }
    const platform::SmtpClient& mailer() const { return *smtp_; }
    // How long a fetch, and each answer of the mail server, may take.
    void set_time_limit(std::chrono::milliseconds limit);
    // The journal of postings, in the player's data folder.
    static QString posted_file();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_panes();
    void show_local_tables();
    std::optional<LocalEntry> entry_at_cursor() const;
    std::optional<int> website_row_at_cursor() const;
    std::optional<int> website_row_of_line(int line) const;
    void show_watch_state();
    void show_current_rows();
    void mark_new_entry();
    void show_row_tooltip(const QHelpEvent& help);
    void watch_entry();
    void show_website_text(const QString& text);
    void put_website_text(const QString& text);
    QStringList lines_to_offer() const;
    std::optional<HallOfFameReplays::KeptReplay> selected_game(int index) const;
    void align_local_columns();
    QStringList website_lines();
    QStringList left_out_notes() const;
    void show_invitation();
    void show_page();
    void discard_page();
    void fetch_or_post();
    static QString fetch_caption();

    // Fetching the page.
    void retrieve_page();
    void fetch_page();
    void report_failed_retrieval();
    void store_page(const QString& name, const QByteArray& bytes);

    // Watching a verified website row.
    void watch_website_row(int row);
    std::optional<QByteArray> fetch_replay(const QUrl& address);
    QString replay_problem(const QByteArray& replay, int row) const;

    // Posting by mail.
    void post_highscores();
    void send_mail(const PostingMail& mail);
    void record_posting(bool tell_player);
    void fetch_page_again();

    PlayerNameDialog& contact_dialog_;
    RegularMode regular_mode_;
    local_table::Tables tables_;
    KeptGames games_;
    int new_rank_ = 0;  // of the selected table's entry just made, 0 for none
    std::optional<LocalEntry> entry_to_watch_;
    std::optional<WebsiteReplay> website_replay_to_watch_;
    bool website_cursor_ = false;  // the website pane's cursor moved after the local pane's
    std::optional<WebsiteTable> page_;
    QUrl page_url_;  // where page_ came from, after the redirects
    WebsiteTable::Offer offer_;
    PostingJournal journal_;
    ExchangeLog log_;
    std::unique_ptr<platform::HttpClient> http_;
    std::unique_ptr<platform::SmtpClient> smtp_;
    bool cancelled_ = false;  // the exchange under way was cancelled

    QPlainTextEdit* local_pane_ = nullptr;
    QPlainTextEdit* website_pane_ = nullptr;
    QPushButton* website_button_ = nullptr;
    QPushButton* watch_button_ = nullptr;
};
