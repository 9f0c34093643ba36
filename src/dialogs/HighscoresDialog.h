#pragma once

#include "scores/ExchangeView.h"
#include "scores/KeptGames.h"
#include "scores/LocalTable.h"
#include "scores/WebsiteExchange.h"

#include <QByteArray>
#include <QDialog>
#include <chrono>
#include <memory>
#include <optional>

class PlayerNameDialog;
class QHelpEvent;
class QPlainTextEdit;
class QPushButton;

// The highscores window: the local hall of fame on the left, the website's
// table of the selected mode on the right, and the button that fetches that
// table and then posts the player's entries that would enter it. The
// website exchange does the fetching and the posting; the window shows it
// and hands it the player's choices.
class HighscoresDialog : public QDialog, private ExchangeView {
    Q_OBJECT
public:
    using RegularMode = WebsiteExchange::RegularMode;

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

    // The exchange the window shows: its page, its offer, its log and clients.
    const WebsiteExchange& exchange() const { return *exchange_; }
    // How long a fetch, and each answer of the mail server, may take.
    void set_time_limit(std::chrono::milliseconds limit) { exchange_->set_time_limit(limit); }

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
    void align_local_columns();
    QStringList website_lines();
    QStringList left_out_notes() const;
    void show_invitation();
    void show_page();
    void fetch_or_post();
    static QString fetch_caption();

    // What the exchange tells as it goes.
    void fetch_begun() override;
    void fetch_ended(WebsiteExchange::FetchEnd end) override;
    void page_not_stored() override;
    void posting_begun() override;
    void posting_ended(const WebsiteExchange::PostingEnd& end) override;

    void post_highscores();
    void watch_website_row(int row);

    PlayerNameDialog& contact_dialog_;
    RegularMode regular_mode_;
    local_table::Tables tables_;
    KeptGames games_;
    int new_rank_ = 0;  // of the selected table's entry just made, 0 for none
    std::optional<LocalEntry> entry_to_watch_;
    std::optional<WebsiteReplay> website_replay_to_watch_;
    bool website_cursor_ = false;  // the website pane's cursor moved after the local pane's
    std::unique_ptr<WebsiteExchange> exchange_;

    QPlainTextEdit* local_pane_ = nullptr;
    QPlainTextEdit* website_pane_ = nullptr;
    QPushButton* website_button_ = nullptr;
    QPushButton* watch_button_ = nullptr;
};
