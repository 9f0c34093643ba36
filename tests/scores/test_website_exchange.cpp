#include "HighscorePage.h"
#include "PostingReader.h"
#include "dialogs/HighscoresDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "main/BackgroundSave.h"
#include "main/ReplayWindow.h"
#include "platform/DataFolder.h"
#include "platform/HttpClient.h"
#include "platform/SmtpClient.h"
#include "platform/UiFont.h"
#include "protocol/CoreText.h"
#include "protocol/HighscorePageFormat.h"
#include "protocol/PostingMailFormat.h"
#include "scores/HallOfFameReplays.h"
#include "scores/LocalTable.h"
#include "scores/PostingMail.h"
#include "support/LocalServer.h"
#include "support/LongGame.h"
#include "support/ModelChange.h"
#include "support/RandomPlayer.h"
#include "support/SavedReplays.h"
#include "support/StartedWindowFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <map>
#include <vector>

namespace {

QString source(const char* name)
{
    return QDir(QStringLiteral(ORBELINE_TEST_SOURCE_DIR)).filePath(name);
}

// Lets the event loop run for a while, as the player's idle moments do.
void wait_ms(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A page of the website's layout whose nine rows have 1000, 900, ... 200
// points, or the first `first_points` and those below it, the first rows
// verified with these replay links.
QByteArray website_page(const QString& first_name, const QStringList& replay_links = {}, int first_points = 1000)
{
    QStringList lines{"<html><body><table>", "<!-- first row -->"};
    for (int k = 0; k < 9; ++k) {
        const QString name = k == 0 ? first_name : QString("Web%1").arg(k);
        const protocol::ScoreEntry row{name, "Iceland", k == 0 ? first_points : first_points - 100 * k};
        lines << "<TR>" << protocol::page::cells_line(row, replay_links.value(k)) << "</TR>";
    }
    lines << "</table></body></html>";
    return lines.join("\r\n").toUtf8();
}

class WebsiteExchangeTest : public StartedWindowFixture {
protected:
    void SetUp() override
    {
        StartedWindowFixture::SetUp();
        write_page("beg_hsc.htm", website_page("RegularBest"));
        write_page("reg_hsc.htm", website_page("DifficultBest"));
        web = std::make_unique<LocalServer>(source("web_folder.py"), QStringList{site.path()});
        qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/").arg(web->port()).toUtf8());
        for (const char* stored : {"posted.txt", "beg_hsc.htm", "reg_hsc.htm"})
            QFile::remove(platform::data_file(stored));
        local_table::Tables tables;
        tables.selected[0] = local_table::Entry{5000, "Ann"};
        start_with(tables);
    }

    // A fresh start with these tables in the hall of fame.
    void start_with(const local_table::Tables& tables)
    {
        if (main_window)
            main_window->shutdown();
        main_window.reset();
        store_hall_of_fame(tables);
        start({{SettingsStore::ShowRestoreNotice, "0"}});
        window = main_window->findChild<HighscoresDialog*>();
        ASSERT_NE(window, nullptr);
        website_button = control<QPushButton>(window, "websiteButton");
        ok_button = control<QPushButton>(window, "okButton");
        website_pane = control<QPlainTextEdit>(window, "websitePane");
    }

    QString shown() const { return website_pane->toPlainText(); }
    // The website pane's lines below its headings; none when it shows no table.
    QStringList shown_rows() const
    {
        const QStringList lines = shown().split('\n');
        return lines.value(0) == "\tPoints\tName\tCountry" ? lines.mid(1) : QStringList();
    }
    // Whether the window holds a website table: its button then posts.
    bool holds_a_page() const { return website_button->text() == "Post My Highscores To The Homepage!"; }

    void TearDown() override
    {
        qunsetenv("ORBELINE_HIGHSCORE_SITE");
        qunsetenv("ORBELINE_SMTP_RELAY_HOST");
        StartedWindowFixture::TearDown();
    }

    void write_page(const QString& name, const QByteArray& bytes)
    {
        QFile file(site.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Opens the highscores window and lets `inside` click in it.
    void in_window(const std::function<void()>& inside)
    {
        modal.then_opening_more([inside](QDialog* d) {
            inside();
            d->done(1);
        });
        choose("highscoresAction");
        EXPECT_TRUE(modal.all_answered());
        EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(", ").toStdString();
    }

    void fill_posting_dialog(const QString& address, const QString& country)
    {
        modal.then([address, country](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "Posting Your Highscores To The Internet");
            EXPECT_TRUE(control<QLineEdit>(dialog, "nameEdit")->isHidden());
            auto* address_edit = control<QLineEdit>(dialog, "addressEdit");
            auto* country_edit = control<QLineEdit>(dialog, "countryEdit");
            address_edit->clear();
            country_edit->clear();
            address_edit->setText(address);
            EXPECT_FALSE(control<QPushButton>(dialog, "okButton")->isEnabled());
            country_edit->setText(country);
            control<QPushButton>(dialog, "okButton")->click();
        });
    }

    // Posts these tables through a relay that accepts everything; the mail it
    // received, empty when it did not receive exactly one.
    QByteArray posted_mail(const local_table::Tables& tables, const QString& country)
    {
        QFile::remove(HighscoresDialog::posted_file());
        LocalServer mail(source("../smtp/smtp_server.py"), {"accept"});
        qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
        start_with(tables);
        in_window([&] {
            website_button->click();
            fill_posting_dialog("ann@example.org", country);
            website_button->click();
        });
        const QStringList delivered = mail.output_lines();
        EXPECT_EQ(delivered.size(), 1);
        if (delivered.size() != 1)
            return {};
        return QJsonDocument::fromJson(delivered[0].toUtf8())["data"].toString().toLatin1();
    }

    QStringList log() const { return window->exchange_log().lines(); }

    QTemporaryDir site;
    std::unique_ptr<LocalServer> web;
    HighscoresDialog* window = nullptr;
    QPushButton* website_button = nullptr;
    QPushButton* ok_button = nullptr;
    QPlainTextEdit* website_pane = nullptr;
};

TEST_F(WebsiteExchangeTest, TheButtonFetchesThePageOfTheSelectedMode)
{
    const struct {
        bool regular;
        const char* first_name;
    } cases[] = {{true, "RegularBest"}, {false, "DifficultBest"}};
    for (const auto& c : cases) {
        game().set_regular_mode(c.regular);
        window->forget_page();
        in_window([&] { website_button->click(); });
        EXPECT_TRUE(shown_rows().value(0).startsWith(QString("1.\t1000\t") + c.first_name)) << c.first_name;
        EXPECT_TRUE(log().contains("StatusCode = 200"));
        EXPECT_EQ(log().filter(QRegularExpression("^hdr>Content-Length: \\d+$")).size(), 1);
        EXPECT_TRUE(log().contains("RequestDone Error = 0"));
        EXPECT_EQ(window->offer().positions[0], 0);  // Ann's 5000 points lead the table
        EXPECT_EQ(website_button->text(), "Post My Highscores To The Homepage!");
        EXPECT_TRUE(website_button->isEnabled());
    }
}

// A game in which a move was taken back, or that was changed beyond its
// moves, keeps its place in the hall of fame, but the website never sees it
// offered; when it would have entered the website's table, a line below the
// table says why it is not offered.
TEST_F(WebsiteExchangeTest, AnEntryWhoseGameHadAMoveTakenBackIsNeverOffered)
{
    enum class Change { None, TakenBack, Changed };
    const struct {
        const char* why;
        Change change;
        int website_lead;  // the website's best row over the entry's points
        int position;
        QString said;
    } cases[] = {
        {"a game as played", Change::None, -1, 0, ""},
        {"a game with a move taken back", Change::TakenBack, -1, -1, "Not offered: %1 points, a move was taken back"},
        {"a changed game", Change::Changed, -1, -1, "Not offered: %1 points, the game cannot be replayed"},
        {"a game with a move taken back below the website's table", Change::TakenBack, 1000, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SilentHost host;
        Game played(&host, true, false);
        take_up_recorded_game(played, long_game::played(300, true, 200));  // above every default entry
        if (c.change == Change::TakenBack) {
            ASSERT_TRUE(played.undo());
        }
        if (c.change == Change::Changed)
            played.mark_not_replayable();
        const GameRecord record = played.record();
        if (c.change != Change::Changed) {
            ASSERT_EQ(GameReplay::check(record), "");
        }
        ASSERT_GT(record.score, 1);
        write_page("beg_hsc.htm", website_page("RegularBest", {}, record.score + c.website_lead));
        local_table::Tables tables;
        tables.selected[0] = local_table::Entry{record.score, "Ann"};
        main_window->shutdown();  // which saves what its hall of fame keeps
        main_window.reset();
        HallOfFameReplays replays(GameMode::Regular);
        replays.insert(1, tables.selected[0], core_text::bytes_of(replay_file::write(record)));
        QDir(BackgroundSave::replays_folder()).removeRecursively();
        ASSERT_TRUE(save_replays(replays, BackgroundSave::replays_folder()).empty());
        start_with(tables);
        in_window([&] { website_button->click(); });
        EXPECT_EQ(window->offer().positions[0], c.position);
        EXPECT_EQ(website_button->isEnabled(), c.position >= 0);
        EXPECT_EQ(session().hall_of_fame().selected[0].name, "Ann");
        const QStringList below_the_table = shown_rows().mid(local_table::kEntries);
        EXPECT_EQ(below_the_table, c.said.isEmpty() ? QStringList() : QStringList{c.said.arg(record.score)});
        const qreal room = website_pane->viewport()->width() - 2 * website_pane->document()->documentMargin();
        for (const QString& line : below_the_table)
            EXPECT_LE(QFontMetricsF(website_pane->font()).horizontalAdvance(line), room);
    }
    main_window->shutdown();  // before the replays go, so that none is saved again for the next test
    main_window.reset();
    QDir(BackgroundSave::replays_folder()).removeRecursively();
}

TEST_F(WebsiteExchangeTest, FailedFetchesSayWhatHappenedAndTheButtonFetchesAgain)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closed_port = closed.serverPort();
    closed.close();
    LocalServer faulty(source("../http/http_server.py"), {});
    const QString at_faulty = QString("127.0.0.1:%1/").arg(faulty.port());
    window->set_time_limit(std::chrono::seconds(1));
    const QString connection = "Highscore retrieval failed, please check your\n"
                               "connection to the Internet and try again.\n"
                               "If that does not help, You might have to restart\n"
                               "Orbeline after getting online.";
    const struct {
        const char* why;
        QString site;
        QString said;
    } cases[] = {
        {"missing page", QString("127.0.0.1:%1/nowhere/").arg(web->port()),
         "The website refused to send its highscore page\n(error 404), please try again later."},
        {"refused connection", QString("127.0.0.1:%1/").arg(closed_port), connection},
        {"unknown host", "orbeline.invalid/", connection},
        {"page cut short", at_faulty + "cut_short/",
         "The highscore page did not arrive complete,\nplease try again later."},
        {"connection reset in the page", at_faulty + "reset/",
         "The highscore page did not arrive complete,\nplease try again later."},
        {"last chunk missing", at_faulty + "chunked_cut/",
         "The highscore page did not arrive complete,\nplease try again later."},
        {"redirect to another host", at_faulty + "elsewhere/",
         QString("The website sent the request on to another\nhost, which Orbeline does not follow:\nlocalhost:%1")
             .arg(faulty.port())},
        {"page too big", at_faulty + "huge/",
         "The website sent a page too big to be its\nhighscore table, so it was not read."},
        {"no answer in time", at_faulty + "slow/", "The website did not answer in time, please try\nagain later."},
        {"not a web server", at_faulty + "not_http/",
         "The website's answer could not be read, please\ntry again later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        qputenv("ORBELINE_HIGHSCORE_SITE", c.site.toUtf8());
        in_window([&] { website_button->click(); });
        EXPECT_EQ(shown(), c.said);
        const qsizetype failed = log().indexOf("GET Failed !");
        ASSERT_GE(failed, 0);
        EXPECT_EQ(log().value(failed + 1), "StatusCode   = 404") << c.why;
        EXPECT_TRUE(log().value(failed + 2).startsWith("ReasonPhrase = "));
        EXPECT_FALSE(holds_a_page());
        EXPECT_EQ(website_button->text(), "Display The Website Highscores!");
        EXPECT_TRUE(website_button->isEnabled());
        EXPECT_FALSE(QFile::exists(platform::data_file("beg_hsc.htm")));
        EXPECT_TRUE(error_boxes.isEmpty());
    }
}

TEST_F(WebsiteExchangeTest, APageWithoutTheTableIsDiscardedAndTheButtonFetchesAgain)
{
    write_page("beg_hsc.htm", "<html><body>No table today</body></html>");
    in_window([&] { website_button->click(); });
    EXPECT_TRUE(shown().startsWith("The website's highscore page could not be read")) << shown().toStdString();
    EXPECT_FALSE(holds_a_page());
    EXPECT_EQ(website_button->text(), "Display The Website Highscores!");
    EXPECT_TRUE(website_button->isEnabled());
    EXPECT_TRUE(log().contains("Page discarded: no complete highscore table in it"));
}

// A page fetched once is compared again with the tables each time the window
// shows: an entry made since is offered too. A switch of the mode forgets it.
TEST_F(WebsiteExchangeTest, ShowingAgainComparesTheStoredPageAndAModeSwitchForgetsIt)
{
    in_window([&] { website_button->click(); });
    ASSERT_TRUE(holds_a_page());
    set_score(game(), 4000);
    modal.then_result(1);  // the game-over window
    modal.then([](QDialog* d) {
        control<QLineEdit>(d, "nameEdit")->setText("Bo");
        control<QPushButton>(d, "okButton")->click();
    });
    std::vector<int> offered;
    modal.then([&](QDialog* d) {
        for (int position : window->offer().positions)
            if (position >= 0)
                offered.push_back(position);
        d->done(1);
    });
    choose("newGameAction");
    EXPECT_TRUE(modal.all_answered());
    EXPECT_EQ(offered, (std::vector<int>{0, 1}));

    window->forget_page();
    EXPECT_FALSE(holds_a_page());
    EXPECT_TRUE(shown().isEmpty());
}

// The page read is the one just received, from memory; the copy in the data
// folder follows, and a copy that cannot be written is told, not hidden.
TEST_F(WebsiteExchangeTest, TheFreshPageIsShownWhetherOrNotItCanBeStored)
{
    const QString stored = platform::data_file("beg_hsc.htm");
    {
        QFile older(stored);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(website_page("OlderBest"));
    }
    in_window([&] { website_button->click(); });
    EXPECT_TRUE(shown_rows().value(0).startsWith("1.\t1000\tRegularBest"));
    QFile copy(stored);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), website_page("RegularBest"));
    copy.close();

    // A folder where the copy should go: it cannot be written.
    ASSERT_TRUE(QFile::remove(stored));
    ASSERT_TRUE(QDir().mkpath(stored));
    write_page("beg_hsc.htm", website_page("NewerBest"));
    window->forget_page();
    in_window([&] { website_button->click(); });
    QDir(stored).removeRecursively();
    const QStringList lines = shown_rows();
    EXPECT_TRUE(lines.value(0).startsWith("1.\t1000\tNewerBest"));
    EXPECT_EQ(lines.mid(9), QStringList{"The page could not be saved in the data folder."});
    EXPECT_TRUE(log().last().startsWith("Page not stored in " + stored + ": ")) << log().last().toStdString();
    EXPECT_EQ(window->offer().positions[0], 0);
    EXPECT_TRUE(website_button->isEnabled());
    EXPECT_TRUE(error_boxes.isEmpty());
}

// Closing the window, switching the mode or quitting ends a fetch at once:
// no box comes late, no page is stored, nothing waits for the server.
TEST_F(WebsiteExchangeTest, AFetchEndsAtOnceWhenTheWindowCloses)
{
    LocalServer faulty(source("../http/http_server.py"), {});
    qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/slow/").arg(faulty.port()).toUtf8());
    const struct {
        const char* how;
        std::function<void()> end;
    } cases[] = {
        {"OK button", [&] { ok_button->click(); }},
        {"title bar or Escape", [&] { window->reject(); }},
        {"mode switch", [&] { window->forget_page(); }},
        {"quitting the game", [&] { main_window->shutdown(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QElapsedTimer clock;
        in_window([&] {
            QTimer::singleShot(300, c.end);
            clock.start();
            website_button->click();
            EXPECT_LT(clock.elapsed(), 2000);
        });
        EXPECT_EQ(window->fetcher().request_error(), platform::HttpClient::Cancelled);
        EXPECT_TRUE(shown().startsWith("You can load the highscores from the official"));
        EXPECT_FALSE(holds_a_page());
        EXPECT_TRUE(error_boxes.isEmpty());
        EXPECT_FALSE(QFile::exists(platform::data_file("beg_hsc.htm")));
        EXPECT_FALSE(QFile::exists(platform::data_file("reg_hsc.htm")));
    }
}

// The fault seen: the window closed during a fetch, the mode switched, and
// the regular page arrived as the difficult one.
TEST_F(WebsiteExchangeTest, APageNeverArrivesUnderTheOtherModesName)
{
    LocalServer faulty(source("../http/http_server.py"), {});
    qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/late/").arg(faulty.port()).toUtf8());
    ASSERT_TRUE(game().model().regular_mode);
    in_window([&] {
        QTimer::singleShot(100, [&] {
            ok_button->click();
            window->forget_page();
            game().set_regular_mode(false);
        });
        website_button->click();
    });
    wait_ms(600);  // longer than the page takes to come
    EXPECT_FALSE(QFile::exists(platform::data_file("reg_hsc.htm")));
    EXPECT_FALSE(QFile::exists(platform::data_file("beg_hsc.htm")));
    EXPECT_FALSE(holds_a_page());
    EXPECT_TRUE(error_boxes.isEmpty());

    modal.then([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Difficult Game mode highscores");
        EXPECT_EQ(website_button->text(), "Display The Website Highscores!");
        d->done(1);
    });
    choose("highscoresAction");
    EXPECT_TRUE(modal.all_answered());
}

TEST_F(WebsiteExchangeTest, PostingMailsTheEntriesAndRecordsThemOnce)
{
    LocalServer mail(source("../smtp/smtp_server.py"), {"accept"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    local_table::Tables tables = session().hall_of_fame();
    tables.selected[1] = local_table::Entry{950, "Bo"};
    start_with(tables);
    in_window([&] {
        website_button->click();
        fill_posting_dialog("ann@example.org", "Norway");
        website_button->click();
    });
    EXPECT_EQ(error_boxes,
              QStringList{"Your score has been successfully posted: The score should be on the website "
                          "within a few days"})
        << log().join('\n').toStdString();
    EXPECT_FALSE(website_button->isEnabled());

    const QStringList delivered = mail.output_lines();
    ASSERT_EQ(delivered.size(), 1);
    const QJsonObject message = QJsonDocument::fromJson(delivered[0].toUtf8()).object();
    EXPECT_EQ(message["mail_from"].toString(), "ann@example.org");
    EXPECT_EQ(message["rcpt_tos"].toArray().size(), 2);
    const QString data = message["data"].toString();
    EXPECT_TRUE(data.contains("Subject: regular Orbeline 2.1 highscore\r\n"));
    EXPECT_TRUE(data.contains("\r\n\r\nregular mode highscore\r\nVersion: 2.51\r\nColor Depth: "));
    EXPECT_TRUE(data.contains("__________________________________\r\nann@example.org\r\n"
                              "5000 points  by Ann from Norway\r\n950 points  by Bo from Norway\r\n"));

    QFile journal(HighscoresDialog::posted_file());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_EQ(journal.readAll(), "5000 Ann\r\n950 Bo\r\n");

    in_window([&] { EXPECT_FALSE(website_button->isEnabled()); });  // nothing left to offer
}

// The posting window closes by OK only once both fields are filled; Escape,
// its close and Cancel leave it at any time. Leaving it so sends nothing,
// not even a connection to the relay, records nothing, and leaves the
// highscores window as it was; OK afterwards still posts.
TEST_F(WebsiteExchangeTest, LeavingThePostingWindowWithoutOKSendsNothing)
{
    LocalServer mail(source("../smtp/smtp_server.py"), {"record"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    const auto escape = [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); };
    const auto title_bar_close = [](QDialog* d) { d->close(); };
    const auto cancel = [](QDialog* d) { control<QPushButton>(d, "cancelButton")->click(); };
    const struct {
        const char* how;
        std::function<void(QDialog*)> leave;
        bool filled;
    } cases[] = {
        {"Escape with the fields filled", escape, true},
        {"Escape with the fields empty", escape, false},
        {"the close with the fields filled", title_bar_close, true},
        {"the close with the fields empty", title_bar_close, false},
        {"Cancel with the fields filled", cancel, true},
        {"Cancel with the fields empty", cancel, false},
    };
    in_window([&] {
        website_button->click();
        const QString table = shown();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.how);
            bool left = false;
            modal.then([&](QDialog* d) {
                EXPECT_TRUE(control<QPushButton>(d, "cancelButton")->isVisible());
                control<QLineEdit>(d, "addressEdit")->setText(c.filled ? "ann@example.org" : "");
                control<QLineEdit>(d, "countryEdit")->setText(c.filled ? "Norway" : "");
                c.leave(d);
                left = !d->isVisible();
                if (!left)
                    d->done(QDialog::Rejected);
            });
            website_button->click();
            EXPECT_TRUE(left);
            EXPECT_EQ(shown(), table);
            EXPECT_TRUE(holds_a_page());
            EXPECT_TRUE(website_button->isEnabled());
            EXPECT_EQ(window->offer().positions[0], 0);
            EXPECT_FALSE(QFile::exists(HighscoresDialog::posted_file()));
            EXPECT_TRUE(error_boxes.isEmpty()) << error_boxes.join('\n').toStdString();
            EXPECT_TRUE(mail.output_lines().isEmpty());
        }
        fill_posting_dialog("ann@example.org", "Norway");
        website_button->click();
    });
    const QStringList connections = mail.output_lines();
    ASSERT_EQ(connections.size(), 1);
    const QString received = QJsonDocument::fromJson(connections[0].toUtf8())["received"].toString();
    EXPECT_EQ(received.count("MAIL FROM:<ann@example.org>"), 1) << received.toStdString();
    QFile journal(HighscoresDialog::posted_file());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_EQ(journal.readAll(), "5000 Ann\r\n");
    EXPECT_EQ(error_boxes,
              QStringList{"Your score has been successfully posted: The score should be on the website "
                          "within a few days"});
}

// After a posting the relay accepted, the website's table is fetched again,
// so it shows what the website holds now; a refused posting fetches nothing.
TEST_F(WebsiteExchangeTest, AnAcceptedPostingFetchesTheTableAgain)
{
    const struct {
        const char* relay;
        bool accepted;
        const char* first_row;
    } cases[] = {{"refuse-data", false, "1.\t1000\tRegularBest"}, {"accept", true, "1.\t5000\tAnn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relay);
        LocalServer mail(source("../smtp/smtp_server.py"), {c.relay});
        qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
        write_page("beg_hsc.htm", website_page("RegularBest"));
        window->forget_page();
        error_boxes.clear();
        in_window([&] {
            website_button->click();
            ASSERT_EQ(shown_rows().value(0), "1.\t1000\tRegularBest\tIceland");
            write_page("beg_hsc.htm", website_page("Ann", {}, 5000));  // as the website will show the posting
            fill_posting_dialog("ann@example.org", "Norway");
            website_button->click();
        });
        EXPECT_EQ(error_boxes.size(), 1);
        EXPECT_TRUE(shown_rows().value(0).startsWith(c.first_row)) << shown().toStdString();
        EXPECT_TRUE(holds_a_page());
        EXPECT_EQ(website_button->isEnabled(), !c.accepted);  // Ann's 5000 points are on the website now
        EXPECT_EQ(log().count("GET Failed !"), 0);
    }
}

TEST_F(WebsiteExchangeTest, ARefusedOrFailedPostingRecordsNothing)
{
    const char* modes[] = {"refuse-data", "hangup"};
    for (const char* mode : modes) {
        LocalServer mail(source("../smtp/smtp_server.py"), {mode});
        qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
        error_boxes.clear();
        window->forget_page();
        in_window([&] {
            website_button->click();
            fill_posting_dialog("ann@example.org", "Norway");
            website_button->click();
        });
        ASSERT_EQ(error_boxes.size(), 1) << mode;
        EXPECT_TRUE(error_boxes[0].startsWith("Error while posting highscores: ")) << mode;
        EXPECT_FALSE(QFile::exists(HighscoresDialog::posted_file())) << mode;
        EXPECT_TRUE(website_button->isEnabled()) << mode;
    }
}

TEST_F(WebsiteExchangeTest, TheButtonIsOffWhileThePageIsFetchedAndWhileTheMailIsSent)
{
    // A web server of our own answers only once it has seen the button.
    QTcpServer slow_site;
    ASSERT_TRUE(slow_site.listen(QHostAddress::LocalHost));
    std::vector<bool> enabled_while_fetching;
    QObject::connect(&slow_site, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = slow_site.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
            if (!socket->peek(4096).contains("\r\n\r\n"))
                return;
            socket->readAll();
            enabled_while_fetching.push_back(website_button->isEnabled());
            const QByteArray page = website_page("SlowBest");
            socket->write("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" + page);
            socket->disconnectFromHost();
        });
    });
    qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/").arg(slow_site.serverPort()).toUtf8());

    // The mail server holds its answer to the message until it has seen the button.
    LocalServer mail(source("../smtp/smtp_server.py"), {"held"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    std::vector<bool> enabled_while_mailing;
    mail.on_error_line([&](const QString& line) {
        if (line != "held")
            return;
        EXPECT_TRUE(window->mailer().is_connected());
        enabled_while_mailing.push_back(website_button->isEnabled());
        mail.tell("go");
    });
    in_window([&] {
        website_button->click();
        ASSERT_TRUE(website_button->isEnabled());
        fill_posting_dialog("ann@example.org", "Norway");
        website_button->click();
    });
    // The second fetch follows the accepted posting.
    EXPECT_EQ(enabled_while_fetching, (std::vector<bool>{false, false}));
    EXPECT_TRUE(shown_rows().value(0).startsWith("1.\t1000\tSlowBest"));
    EXPECT_EQ(enabled_while_mailing, std::vector<bool>{false});
    EXPECT_EQ(mail.output_lines().size(), 1);
}

TEST_F(WebsiteExchangeTest, APostingThatCannotBeRecordedSaysSo)
{
    LocalServer mail(source("../smtp/smtp_server.py"), {"accept"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    ASSERT_TRUE(QDir().mkpath(HighscoresDialog::posted_file()));  // a folder where the journal should be
    in_window([&] {
        website_button->click();
        fill_posting_dialog("ann@example.org", "Norway");
        website_button->click();
    });
    QDir(HighscoresDialog::posted_file()).removeRecursively();
    ASSERT_EQ(error_boxes.size(), 1);
    EXPECT_TRUE(error_boxes[0].startsWith("Your score has been successfully posted: The score should be on the "
                                          "website within a few days, but it could not be recorded in "));
    EXPECT_TRUE(error_boxes[0].endsWith(", so it may be offered for posting again."));
    EXPECT_EQ(mail.output_lines().size(), 1);
}

// Only a relay that took the whole message counts: any other answer leaves
// the journal alone, keeps the entries on offer and says what happened.
TEST_F(WebsiteExchangeTest, APostingCountsOnlyWhenTheRelayAcceptedTheMessage)
{
    const struct {
        const char* mode;
        QString said;
    } cases[] = {
        {"eager", "The mail server did not follow the mail protocol, so your highscores were not posted."},
        {"early-250", "The mail server did not follow the mail protocol, so your highscores were not posted."},
        {"flood", "The mail server did not follow the mail protocol, so your highscores were not posted."},
        {"endless-line", "The mail server did not follow the mail protocol, so your highscores were not posted."},
        {"refuse-data", "The mail server refused your highscores, please try again later."},
        {"hangup", "The mail server closed the connection before your highscores were posted, please try again later."},
        {"silent", "The mail server did not answer in time, please try again later."},
    };
    window->set_time_limit(std::chrono::seconds(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        LocalServer mail(source("../smtp/smtp_server.py"), {c.mode});
        qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
        error_boxes.clear();
        window->forget_page();
        in_window([&] {
            website_button->click();
            fill_posting_dialog("ann@example.org", "Norway");
            website_button->click();
            EXPECT_TRUE(website_button->isEnabled());
        });
        EXPECT_EQ(error_boxes, QStringList{"Error while posting highscores: " + c.said});
        EXPECT_FALSE(QFile::exists(HighscoresDialog::posted_file()));
        in_window([&] { EXPECT_TRUE(website_button->isEnabled()); });  // still on offer
        EXPECT_EQ(window->offer().positions[0], 0);
    }
}

// A journal that cannot be read keeps no entry from being offered that was
// never posted.
TEST_F(WebsiteExchangeTest, AnEntryNotPostedIsOfferedAgainEvenWithAnUnreadableJournal)
{
    LocalServer mail(source("../smtp/smtp_server.py"), {"refuse-data"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    ASSERT_TRUE(QDir().mkpath(HighscoresDialog::posted_file()));  // a folder where the journal should be
    in_window([&] {
        website_button->click();
        fill_posting_dialog("ann@example.org", "Norway");
        website_button->click();
    });
    ASSERT_EQ(error_boxes.size(), 1);
    in_window([&] { EXPECT_TRUE(website_button->isEnabled()); });
    QDir(HighscoresDialog::posted_file()).removeRecursively();
    EXPECT_EQ(window->offer().positions[0], 0);
}

TEST_F(WebsiteExchangeTest, APostingEndsAtOnceWhenTheWindowCloses)
{
    LocalServer mail(source("../smtp/smtp_server.py"), {"slow", "5"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    QElapsedTimer clock;
    in_window([&] {
        website_button->click();
        fill_posting_dialog("ann@example.org", "Norway");
        QTimer::singleShot(500, [&] { ok_button->click(); });
        clock.start();
        website_button->click();
        EXPECT_LT(clock.elapsed(), 2000);
    });
    EXPECT_EQ(window->mailer().failure(), platform::SmtpClient::Failure::Cancelled);
    EXPECT_TRUE(error_boxes.isEmpty());
    EXPECT_FALSE(QFile::exists(HighscoresDialog::posted_file()));
    EXPECT_TRUE(website_button->isEnabled());
}

// Names and countries beyond Latin-1 go out as UTF-8, never as "?"; the
// journal records the name that was sent.
TEST_F(WebsiteExchangeTest, EveryCharacterOfANameReachesTheMail)
{
    const struct {
        QString name;
        QString country;
        QByteArray charset;
    } cases[] = {
        {QString::fromUtf8("Jörg"), QString::fromUtf8("Österreich"), "iso-8859-1"},
        {QString::fromUtf8("Zoë 東京"), QString::fromUtf8("Україна"), "utf-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        local_table::Tables tables;
        tables.selected[0] = local_table::Entry{5000, c.name};
        const QByteArray data = posted_mail(tables, c.country);
        ASSERT_FALSE(data.isEmpty());
        EXPECT_TRUE(data.contains("Content-Type: text/plain; charset=\"" + c.charset + "\"\r\n"));
        const QString body = c.charset == "utf-8" ? QString::fromUtf8(data) : QString::fromLatin1(data);
        EXPECT_TRUE(body.contains("\r\n5000 points  by " + c.name + " from " + c.country + "\r\n"))
            << body.toStdString();
        EXPECT_FALSE(data.contains('?'));

        QFile journal(HighscoresDialog::posted_file());
        ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(journal.readAll()), "5000 " + c.name + "\r\n");
    }
}

// The mail as the relay received it, as the mail server hands it to the
// highscore service: each of the game's postings is one the service takes.
TEST_F(WebsiteExchangeTest, TheHighscoreServiceTakesEveryPostingOfTheGame)
{
    const struct {
        QString name;
        QString country;
    } cases[] = {
        {"Ann", "Norway"},
        {QString::fromUtf8("Jörg"), QString::fromUtf8("Österreich")},
        {QString::fromUtf8("Zoë 東京"), QString::fromUtf8("Україна")},
        {"Tom & <Jerry>", "\"A\" & 'B'"},
        {".Dot from Rio", "Chile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        local_table::Tables tables;
        tables.selected[0] = local_table::Entry{5000, c.name};
        tables.selected[1] = local_table::Entry{950, "Bo"};
        const QByteArray data = posted_mail(tables, c.country);
        const service::PostingReader::Reading reading = service::PostingReader::read(data);
        ASSERT_TRUE(reading.posting) << reading.refusal.toStdString();
        EXPECT_EQ(reading.posting->mode, GameMode::Regular);
        EXPECT_EQ(reading.posting->address, "ann@example.org");
        EXPECT_EQ(reading.posting->entries,
                  (std::vector<protocol::ScoreEntry>{{c.name, c.country, 5000}, {"Bo", c.country, 950}}));
    }
}

// The posting dialog keeps each field within its length, on one line, and
// takes no address the mail's envelope cannot carry.
TEST_F(WebsiteExchangeTest, ThePostingDialogTakesOnlyWhatCanBeSent)
{
    auto* dialog = main_window->findChild<PlayerNameDialog*>();
    ASSERT_NE(dialog, nullptr);
    const struct {
        const char* why;
        QString address;
        QString country;
        int address_length;
        int country_length;
        bool ok;
    } cases[] = {
        {"plain", "ann@example.org", "Norway", 15, 6, true},
        {"ten thousand characters", QString(10000, QLatin1Char('a')) + "@example.org", QString(10000, QLatin1Char('c')),
         254, 60, false},  // cut to 254 characters, the domain is gone
        {"a long address that fits", QString(64, QLatin1Char('a')) + "@" + QString(60, QLatin1Char('b')) + ".org",
         QString(10000, QLatin1Char('c')), 129, 60, true},
        {"accented address", QString::fromUtf8("jörg@example.org"), "Austria", 16, 7, false},
        {"address in another script", QString::fromUtf8("почта@пример.рф"), "Russia", 15, 6, false},
        {"line breaks", "ann@example.org\r\nRCPT TO:<x@y>", QString::fromUtf8("Nor\u2028way"), 28, 6, false},
        {"no @", "ann.example.org", "Norway", 15, 6, false},
    };
    modal.then([&cases](QDialog* d) {
        auto* address = control<QLineEdit>(d, "addressEdit");
        auto* country = control<QLineEdit>(d, "countryEdit");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.why);
            address->clear();
            country->clear();
            QApplication::clipboard()->setText(c.address);
            address->paste();
            country->setText(c.country);
            EXPECT_EQ(address->text().size(), c.address_length);
            EXPECT_EQ(country->text().size(), c.country_length);
            EXPECT_FALSE(address->text().contains('\n') || country->text().contains(QChar(0x2028)));
            EXPECT_EQ(control<QPushButton>(d, "okButton")->isEnabled(), c.ok);
            EXPECT_EQ(control<QLabel>(d, "addressHint")->isHidden(), c.ok);
        }
        address->setText("ann@example.org");
        control<QPushButton>(d, "okButton")->click();
    });
    dialog->ask_contact();
    modal.then([](QDialog* d) {
        EXPECT_TRUE(control<QLabel>(d, "addressHint")->isHidden());
        control<QLineEdit>(d, "nameEdit")->setText("Ann");
        control<QPushButton>(d, "okButton")->click();
    });
    dialog->ask_name();
    EXPECT_TRUE(modal.all_answered());
}

TEST_F(WebsiteExchangeTest, ALongAddressGoesOutAsTheDialogKeptIt)
{
    LocalServer mail(source("../smtp/smtp_server.py"), {"accept"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    // 253 characters: the longest local part, and labels of the longest length.
    const QString address = QString(64, QLatin1Char('a')) + "@" + QString(63, QLatin1Char('b')) + "."
        + QString(63, QLatin1Char('c')) + "." + QString(56, QLatin1Char('d')) + ".org";
    in_window([&] {
        website_button->click();
        fill_posting_dialog(address, "Norway");
        website_button->click();
    });
    const QStringList delivered = mail.output_lines();
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(delivered[0].toUtf8())["mail_from"].toString(), address);
}

// A relay that says a lot: the log keeps its last lines only.
TEST_F(WebsiteExchangeTest, TheExchangeLogKeepsItsLastLines)
{
    LocalServer mail(source("../smtp/smtp_server.py"), {"chatty"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    in_window([&] {
        website_button->click();
        fill_posting_dialog("ann@example.org", "Norway");
        website_button->click();
    });
    ASSERT_EQ(mail.output_lines().size(), 1);
    EXPECT_EQ(log().size(), 300);
    // The fetch after the posting adds its lines after the relay's last answer.
    EXPECT_TRUE(log().filter(QRegularExpression("^[<>] ")).last().startsWith("< 221"))
        << log().join('\n').toStdString();
}

// A game the rules play to its score, with as many moves as asked for or
// fewer, and changed as a case needs.
GameRecord played_game(unsigned seed = 7, int moves = 60)
{
    RandomPlayer player(true, seed);
    player.play(moves);
    GameRecord record = player.game().record();
    EXPECT_EQ(GameReplay::check(record), "");
    return record;
}

TEST(PostingMailTest, OnlyAReplayThatGivesItsEntryAndStaysWithinTheLimitsGoesWithIt)
{
    const GameRecord played = played_game();
    const auto changed = [&](const std::function<void(GameRecord&)>& change) {
        GameRecord record = played;
        change(record);
        return core_text::bytes_of(replay_file::write(record));
    };
    const RecordedStep move{RecordedStep::Kind::Move, 0, 1, {}};
    QByteArray too_big = changed([&](GameRecord& r) {
        std::vector<std::int64_t> seeds;
        for (std::int64_t k = 0; k < 40; ++k)
            seeds.push_back(1700000000 + k * 7919);
        r.steps.assign(6000, {RecordedStep::Kind::Move, 0, 1, seeds});
    });
    ASSERT_GT(too_big.size(), protocol::posting::kMaxReplayBytes);
    const struct {
        const char* why;
        QByteArray replay;
        GameMode mode;
        int points;
        bool attached;
    } cases[] = {
        {"the game as played", core_text::bytes_of(replay_file::write(played)), GameMode::Regular, played.score, true},
        {"no replay", QByteArray(), GameMode::Regular, played.score, false},
        {"damaged", core_text::bytes_of(replay_file::write(played)).chopped(3), GameMode::Regular, played.score, false},
        {"a move taken back", changed([](GameRecord& r) {
             r.steps.push_back({RecordedStep::Kind::Undo, 0, 0, {}});
         }),
         GameMode::Regular, played.score, false},
        {"not replayable", changed([](GameRecord& r) { r.replayable = false; }), GameMode::Regular, played.score,
         false},
        {"too many steps", changed([&](GameRecord& r) { r.steps.assign(6001, move); }), GameMode::Regular, played.score,
         false},
        {"as many steps as may go", changed([&](GameRecord& r) { r.steps.assign(6000, move); }), GameMode::Regular,
         played.score, true},
        {"too many bytes", too_big, GameMode::Regular, played.score, false},
        {"other points", core_text::bytes_of(replay_file::write(played)), GameMode::Regular, played.score + 5, false},
        {"other mode", core_text::bytes_of(replay_file::write(played)), GameMode::Difficult, played.score, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(PostingMail::may_attach(c.replay, c.mode, c.points), c.attached);
        const PostingMail mail = PostingMail::compose(c.mode, "2.51", 24, "ann@example.org", "Norway",
                                                      {{"Ann", "", c.points}, {"Bo", "", 10}}, {c.replay});
        ASSERT_EQ(mail.replays.size(), 2U);
        EXPECT_EQ(mail.replays[0], c.attached ? c.replay : QByteArray());
        EXPECT_TRUE(mail.replays[1].isEmpty());
    }
}

// The attachments of a posted mail by file name, decoded, and the lines of
// its text: the whole body of a mail without attachments.
struct PostedMail {
    QStringList text;
    std::map<QString, QByteArray> replays;

    explicit PostedMail(const QByteArray& data)
    {
        const QString all = QString::fromLatin1(data);
        const qsizetype body_at = all.indexOf("\r\n\r\n");
        const QStringList headers = all.left(body_at).split("\r\n");
        QStringList body = all.mid(body_at + 4).split("\r\n");
        static const QRegularExpression kBoundary(R"re(boundary="([^"]+)")re");
        const QRegularExpressionMatch boundary = kBoundary.match(headers.join('\n'));
        if (!boundary.hasMatch()) {
            text = body;
            return;
        }
        const QString delimiter = "--" + boundary.captured(1);
        std::vector<QStringList> parts;
        for (const QString& line : body) {
            if (line == delimiter + "--")
                break;
            if (line == delimiter)
                parts.emplace_back();
            else if (!parts.empty())
                parts.back() << line;
        }
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const qsizetype empty = parts[k].indexOf("");
            const QStringList part_headers = parts[k].mid(0, empty);
            const QStringList content = parts[k].mid(empty + 1);
            if (k == 0) {
                text = content + QStringList{""};  // as the text of a mail alone ends with its line end
                continue;
            }
            static const QRegularExpression kName(R"re(filename="([^"]+)")re");
            replays[kName.match(part_headers.join('\n')).captured(1)]
                = QByteArray::fromBase64(content.join("").toLatin1());
        }
    }
};

// An offered entry whose game is kept carries its game; one whose game may
// not go is posted as before, its text the same.
TEST_F(WebsiteExchangeTest, PostingSendsTheReplayOfEachEntryWhoseGameMayGo)
{
    // A game that enters the hall of fame; its moves replayed must give it.
    const GameRecord played = long_game::played(40);
    ASSERT_GT(played.score, 0);
    GameRecord other_moves = played;
    other_moves.steps.assign(6001, {RecordedStep::Kind::Move, 0, 1, {}});
    const struct {
        const char* why;
        QByteArray kept;
        bool attached;
    } cases[] = {
        {"the game as played", core_text::bytes_of(replay_file::write(played)), true},
        {"a game its moves do not give", core_text::bytes_of(replay_file::write(other_moves)), false},
        {"no game kept", QByteArray(), false},
    };
    QStringList text_alone;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        local_table::Tables tables;
        tables.selected[0] = local_table::Entry{played.score, "Ann"};
        main_window->shutdown();
        main_window.reset();
        QDir(BackgroundSave::replays_folder()).removeRecursively();
        if (!c.kept.isEmpty()) {
            HallOfFameReplays replays(GameMode::Regular);
            replays.insert(1, tables.selected[0], c.kept);
            ASSERT_TRUE(save_replays(replays, BackgroundSave::replays_folder()).empty());
        }
        write_page("beg_hsc.htm", website_page("RegularBest", {}, played.score - 1));
        const PostedMail mail(posted_mail(tables, "Norway"));
        ASSERT_EQ(mail.text.filter(" points  by ").size(), 1) << mail.text.join('\n').toStdString();
        EXPECT_TRUE(mail.text.value(5).startsWith(QString::number(played.score) + " points  by Ann"));
        if (c.attached)
            EXPECT_EQ(mail.replays, (std::map<QString, QByteArray>{{"entry-1.replay", c.kept}}));
        else
            EXPECT_TRUE(mail.replays.empty());
        if (text_alone.isEmpty())
            text_alone = mail.text;
        EXPECT_EQ(mail.text, text_alone);
    }
    main_window->shutdown();
    main_window.reset();
    QDir(BackgroundSave::replays_folder()).removeRecursively();
}

// The website's verified rows, and what Watch does on each: the game that
// checks opens in the replay window; any other says what went wrong in a
// message and the window stays open.
class WebsiteWatchTest : public WebsiteExchangeTest {
protected:
    void SetUp() override
    {
        WebsiteExchangeTest::SetUp();
        // A game of some points: a row of none is one nobody holds.
        played = long_game::played(40);
        ASSERT_EQ(GameReplay::check(played), "");
        ASSERT_GT(played.score, 0);
        GameRecord other_points = played;
        other_points.score += 5;
        const QByteArray good = core_text::bytes_of(replay_file::write(played));
        ASSERT_TRUE(QDir(site.path()).mkpath("replays"));
        write_page("replays/regular-1.replay", good);
        write_page("replays/regular-2.replay", core_text::bytes_of(replay_file::write(other_points)));
        write_page("replays/regular-3.replay", good.left(good.size() / 2));
        write_page("replays/regular-4.replay", good + QByteArray(protocol::posting::kMaxReplayBytes, '#'));
        // regular-5 is missing; the sixth row is not verified.
        write_page("beg_hsc.htm",
                   website_page("Verified Vi",
                                {"replays/regular-1.replay", "replays/regular-2.replay", "replays/regular-3.replay",
                                 "replays/regular-4.replay", "replays/regular-5.replay"},
                                played.score));
    }

    // Puts the website pane's cursor on a row and clicks Watch when it may be.
    // The cursor comes from the end, so it moves even onto the row it stood on.
    bool watch_row(int row)
    {
        website_pane->moveCursor(QTextCursor::End);
        // The rows start below the headings.
        website_pane->setTextCursor(QTextCursor(website_pane->document()->findBlockByNumber(row + 1)));
        auto* watch = control<QPushButton>(window, "watchButton");
        if (!watch->isEnabled())
            return false;
        watch->click();
        return true;
    }

    GameRecord played;
};

TEST_F(WebsiteWatchTest, AVerifiedRowIsMarkedAndItsGameWatched)
{
    in_window([&] {
        website_button->click();
        const QStringList rows = shown_rows();
        EXPECT_TRUE(rows.value(0).endsWith(QString::fromUtf8("Iceland ✓"))) << rows.value(0).toStdString();
        EXPECT_TRUE(rows.value(5).endsWith("Iceland")) << rows.value(5).toStdString();
        EXPECT_FALSE(watch_row(5));  // not verified
        EXPECT_TRUE(watch_row(0));
        EXPECT_FALSE(window->isVisible());
    });
    EXPECT_TRUE(error_boxes.isEmpty()) << error_boxes.join('\n').toStdString();
    ASSERT_TRUE(window->website_replay_to_watch());
    EXPECT_EQ(window->website_replay_to_watch()->replay, core_text::bytes_of(replay_file::write(played)));
    EXPECT_EQ(window->website_replay_to_watch()->name, "Verified Vi");
    EXPECT_FALSE(window->entry_to_watch());
    EXPECT_TRUE(log().contains(QString("GET http://127.0.0.1:%1/replays/regular-1.replay").arg(web->port())));
    auto* watched = main_window->findChild<ReplayWindow*>();
    ASSERT_NE(watched, nullptr);
    EXPECT_TRUE(watched->windowTitle().contains("Verified Vi")) << watched->windowTitle().toStdString();
    EXPECT_EQ(session().hall_of_fame().selected[0].name, "Ann");  // the hall of fame untouched
    watched->close();
}

// The line a pane shows as its current row, and whether it shows it in the
// selection's own colour (the pane Watch plays from) or faintly; -1 for none.
struct MarkedRow {
    int line;
    bool chosen;

    bool operator==(const MarkedRow&) const = default;
};

MarkedRow marked_row(const QPlainTextEdit& pane)
{
    const QList<QTextEdit::ExtraSelection> marks = pane.extraSelections();
    if (marks.size() != 1)
        return {-1, false};
    const QColor shown = marks[0].format.background().color();
    return {marks[0].cursor.blockNumber(), shown == pane.palette().color(QPalette::Active, QPalette::Highlight)};
}

void PrintTo(const MarkedRow& row, std::ostream* out)
{
    *out << "line " << row.line << (row.chosen ? ", chosen" : ", faint");
}

// Each pane shows the row its cursor is on across its width; the pane Watch
// plays from shows it in the selection's colours, the other faintly. The
// arrow keys move a pane's row as clicks do, and Watch plays the row shown.
TEST_F(WebsiteWatchTest, EachPaneShowsItsCurrentRowAndWatchPlaysTheChosenOne)
{
    auto* local_pane = control<QPlainTextEdit>(window, "localPane");
    auto* watch = control<QPushButton>(window, "watchButton");
    std::vector<std::pair<MarkedRow, MarkedRow>> seen;  // the local pane's, the website pane's
    std::vector<bool> watchable;
    const auto look = [&] {
        seen.emplace_back(marked_row(*local_pane), marked_row(*website_pane));
        watchable.push_back(watch->isEnabled());
    };
    in_window([&] {
        look();  // the invitation: no row on the website pane
        website_button->click();
        look();
        QTest::keyClick(website_pane, Qt::Key_Down);  // the second row: verified
        look();
        QTest::keyClick(website_pane, Qt::Key_Up);
        QTest::keyClick(website_pane, Qt::Key_Up);  // onto the headings: no row
        look();
        QTest::keyClick(local_pane, Qt::Key_Down);  // Pip Roller, a default entry
        look();
        QTest::keyClick(website_pane, Qt::Key_Down);  // the first row again
        look();
        watch->click();
    });
    const std::vector<std::pair<MarkedRow, MarkedRow>> expected{
        {{0, true}, {-1, false}},  {{0, true}, {1, false}},  {{0, false}, {2, true}},
        {{0, false}, {-1, false}}, {{1, true}, {-1, false}}, {{1, false}, {1, true}},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(watchable, (std::vector<bool>{false, false, true, false, false, true}));
    ASSERT_TRUE(window->website_replay_to_watch());
    EXPECT_EQ(window->website_replay_to_watch()->name, "Verified Vi");
    EXPECT_FALSE(window->entry_to_watch());
    if (auto* watched = main_window->findChild<ReplayWindow*>())
        watched->close();
}

// A page that moved for good on its own server links the replays beside
// where it now lies, not beside where it was asked for.
TEST_F(WebsiteWatchTest, AMovedPagesReplayIsFetchedFromBesideItsNewAddress)
{
    LocalServer moving(source("../http/http_server.py"), {site.path()});
    qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/moved_permanently/").arg(moving.port()).toUtf8());
    in_window([&] {
        website_button->click();
        EXPECT_TRUE(watch_row(0));
    });
    EXPECT_TRUE(error_boxes.isEmpty()) << error_boxes.join('\n').toStdString();
    EXPECT_TRUE(log().contains(QString("GET http://127.0.0.1:%1/new/replays/regular-1.replay").arg(moving.port())))
        << log().join('\n').toStdString();
    ASSERT_TRUE(window->website_replay_to_watch());
    EXPECT_EQ(window->website_replay_to_watch()->replay, core_text::bytes_of(replay_file::write(played)));
    auto* watched = main_window->findChild<ReplayWindow*>();
    ASSERT_NE(watched, nullptr);
    watched->close();
}

TEST_F(WebsiteWatchTest, AReplayThatCannotBeFetchedOrDoesNotCheckIsToldAndNothingIsWatched)
{
    const struct {
        int row;
        const char* said;
    } cases[] = {
        {1, "Watch: The replay of this row does not check: it ends with %1 points, the row has %2."},
        {2, "Watch: The replay of this row does not check: damaged"},
        {3, "Watch: The replay of this row could not be fetched: it is larger than a replay may be."},
        {4, "Watch: The replay of this row could not be fetched: the website answered with error 404."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        error_boxes.clear();
        window->forget_page();
        bool still_open = false;
        in_window([&] {
            website_button->click();
            EXPECT_TRUE(watch_row(c.row));
            still_open = window->isVisible();
        });
        EXPECT_TRUE(still_open);
        ASSERT_EQ(error_boxes.size(), 1);
        EXPECT_TRUE(error_boxes[0].startsWith(QString(c.said).arg(played.score + 5).arg(played.score - 100)))
            << error_boxes[0].toStdString();
        EXPECT_FALSE(window->website_replay_to_watch());
        EXPECT_EQ(main_window->findChild<ReplayWindow*>(), nullptr);
    }
}

// Where a shown row's columns lie, as the pane lays its line out: the end of
// the points, the start and end of the name, the start of the country, and
// the end of the line.
struct ColumnEdges {
    qreal points_end;
    qreal name_start;
    qreal name_end;
    qreal country_start;
    qreal line_end;
};

ColumnEdges column_edges(const QTextDocument& document, int row)
{
    const QTextBlock block = document.findBlockByNumber(row);
    document.documentLayout()->blockBoundingRect(block);  // lays the line out
    const QString text = block.text();
    const QTextLine line = block.layout()->lineAt(0);
    const auto tab = [&text](int after) { return static_cast<int>(text.indexOf('\t', after + 1)); };
    const int points = tab(tab(-1));
    const int country = tab(points);
    return {line.cursorToX(points), line.cursorToX(points + 1), line.cursorToX(country), line.cursorToX(country + 1),
            line.naturalTextWidth()};
}

// The tooltip the website pane shows over a row's line, or empty.
QString tooltip_over_row(QPlainTextEdit& pane, int row)
{
    QToolTip::hideText();
    for (int waited = 0; QToolTip::isVisible() && waited < 2000; waited += 50)
        wait_ms(50);
    const QRect line = pane.cursorRect(QTextCursor(pane.document()->findBlockByNumber(row + 1)));
    const QPoint at(pane.viewport()->width() / 2, line.center().y());
    QHelpEvent help(QEvent::ToolTip, at, pane.viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(pane.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The website pane shows rank, points, name and country in columns of the
// local pane's font under their headings, the points right-aligned; a name
// or country too long for its column is cut short there, and the tooltip
// over its row shows it whole, as text; a row nobody holds shows its rank
// alone and offers no Watch, and the line under the cursor is still its row
// when a name held a tab or a paragraph separator.
TEST_F(WebsiteWatchTest, TheWebsiteTableLinesUpItsColumnsAndLeavesUnheldRowsEmpty)
{
    const QString long_name = "Bartholomew <Max> von Oberhausen-Schmidt";
    const QString long_country = "United Kingdom of Great Britain";
    const std::vector<protocol::ScoreEntry> best{{"Maximilian Wolfgang Ober", "Iceland", 9999},
                                                 {long_name, long_country, 5000},
                                                 {QString::fromUtf8("Tab\tand\u2029paragraph"), "Peru", 1200},
                                                 {"Verified Vi", "Chile", played.score},
                                                 {"i", "", 1}};
    write_page("beg_hsc.htm",
               service::HighscorePage::render(GameMode::Regular, best,
                                              {QString(), QString(), QString(), "replays/regular-1.replay"}));
    QStringList lines;
    std::vector<ColumnEdges> edges;
    QString long_tooltip;
    QString unheld_tooltip;
    bool bold_headings = false;
    in_window([&] {
        website_button->click();
        EXPECT_EQ(website_pane->font(), control<QPlainTextEdit>(window, "localPane")->font());
        EXPECT_EQ(website_pane->font().family(), platform::ui_font().family());
        const QTextDocument& document = *website_pane->document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            lines << block.text();
        bold_headings = QTextCursor(document.firstBlock()).charFormat().fontWeight() == QFont::Bold;
        for (int line = 0; line <= static_cast<int>(best.size()); ++line)  // the headings and the rows
            edges.push_back(column_edges(document, line));
        const qreal room = website_pane->viewport()->width() - 2 * document.documentMargin();
        for (const ColumnEdges& row : edges)
            EXPECT_LE(row.line_end, room);
        long_tooltip = tooltip_over_row(*website_pane, 1);
        unheld_tooltip = tooltip_over_row(*website_pane, 6);
        QDir().mkpath(built_file("screenshots"));
        const QString shot = QString("screenshots/highscores-website-%1x.png").arg(window->devicePixelRatio());
        EXPECT_TRUE(window->grab().save(built_file(shot))) << shot.toStdString();
        EXPECT_FALSE(watch_row(6));
        EXPECT_TRUE(watch_row(3));
    });
    EXPECT_EQ(lines.value(0), "\tPoints\tName\tCountry");
    EXPECT_TRUE(bold_headings);
    EXPECT_EQ(lines.mid(6), (QStringList{"6.", "7.", "8.", "9."}));
    EXPECT_EQ(lines.value(3), "3.\t1200\tTabandparagraph\tPeru");
    EXPECT_EQ(lines.value(4), QString::fromUtf8("4.\t%1\tVerified Vi\tChile \u2713").arg(played.score));
    const QStringList cut = lines.value(2).split('\t');
    ASSERT_EQ(cut.size(), 4);
    EXPECT_TRUE(cut[2].endsWith(QChar(0x2026)) && long_name.startsWith(cut[2].chopped(1))) << cut[2].toStdString();
    EXPECT_TRUE(cut[3].endsWith(QChar(0x2026)) && long_country.startsWith(cut[3].chopped(1))) << cut[3].toStdString();
    EXPECT_TRUE(long_tooltip.contains("Bartholomew &lt;Max&gt; von Oberhausen-Schmidt")) << long_tooltip.toStdString();
    EXPECT_TRUE(long_tooltip.contains(long_country)) << long_tooltip.toStdString();
    EXPECT_EQ(unheld_tooltip, "");
    ASSERT_EQ(edges.size(), best.size() + 1);
    for (const ColumnEdges& row : edges) {
        EXPECT_NEAR(row.points_end, edges[0].points_end, 0.5);
        EXPECT_NEAR(row.name_start, edges[0].name_start, 0.5);
        EXPECT_NEAR(row.country_start, edges[0].country_start, 0.5);
        EXPECT_LT(row.points_end, row.name_start);
        EXPECT_LT(row.name_end, row.country_start);
    }
    ASSERT_TRUE(window->website_replay_to_watch());
    EXPECT_EQ(window->website_replay_to_watch()->name, "Verified Vi");
    if (auto* watched = main_window->findChild<ReplayWindow*>())
        watched->close();
}

}  // namespace
