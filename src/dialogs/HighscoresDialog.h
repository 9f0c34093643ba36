#pragma once

#include "scores/LocalTable.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class QBuffer;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class HighscoresOwner;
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
    struct score {
        QString name;
        QString country;
        int points = 0;
    };

    HighscoresDialog(QWidget* parent, HighscoresOwner& owner);
    ~HighscoresDialog() override;

    // The local hall of fame: the entries of both modes, shown in Memo1 in
    // columns of rank, score and name.
    const LocalTable::Tables& local_tables() const;
    void set_local_tables(const LocalTable::Tables& tables);
    // The 29 lines the settings file stores.
    QStringList local_list() const;

    // The website button: fetches the page while none is stored, else posts.
    void retrieve_and_post();
    // Ends a retrieval or a posting under way at once: it reports nothing
    // and stores no page.
    void cancel_exchange();
    // Closing the window, by any way, ends the exchange under way.
    void done(int result) override;

    // A file of the player's data folder (created when missing): the journal
    // of posted entries and the received pages live there.
    static QString data_file(const QString& name);
    static QString posted_file() { return data_file(QStringLiteral("posted.txt")); }

    // A switch of the game mode forgets a received page and ends an
    // exchange under way.
    void forget_page();

    // Parsing the received page against the local list.
    void source_displayChange();
    // `ok` is cleared when the points cell holds no whole number.
    static score parse_website_row(const QString& row, bool* ok = nullptr);
    static score parse_local_line(const QString& line);
    static bool is_placeholder(const score& entry);
    int merge_local_entry(const score& entry);
    static QString key_of(const score& entry);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QFrame* Panel1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QFrame* Panel2 = nullptr;
    QPlainTextEdit* Display = nullptr;
    QPushButton* okbtn = nullptr;
    QPushButton* post_button = nullptr;
    QPlainTextEdit* DisplayMemo = nullptr;
    QPlainTextEdit* source_display = nullptr;

    QStringList page_lines;
    QStringList local_lines;
    QStringList mail_lines;
    QStringList posted_keys;
    std::vector<score> local_entries;
    std::vector<score> website_entries;
    std::array<int, 9> post_positions{};

    std::unique_ptr<platform::HttpClient> HttpCli1;
    std::unique_ptr<platform::SmtpClient> SmtpClient;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build_panes();
    void align_local_columns();
    void FormShow();
    void okbtnClick();
    void show_page_table();
    void discard_page();
    void keep_best_local_entries();
    void load_posted_keys();

    void create_http_client();
    void retrieve_page();
    void report_failed_retrieval();
    void show_invitation();
    void store_page(const QString& name, const QByteArray& bytes);
    void HttpCli1DocBegin();
    void HttpCli1DocEnd();
    void HttpCli1RequestDone();

    void create_smtp_client();
    void post_highscores();
    void send_mail();
    void record_posting(bool tell_player);
    void SmtpClientDisplay(const QString& line);
    void SmtpClientGetData(int line_num, QString& line, int max_len, bool& more);

    LocalTable::Tables local_tables_;
    QStringList offered_keys_;           // added to posted_keys by parses, not in the journal yet
    std::unique_ptr<QBuffer> document_;  // the body of the page being fetched
    bool cancelled_ = false;             // the exchange under way was cancelled

    HighscoresOwner& owner_;
};
