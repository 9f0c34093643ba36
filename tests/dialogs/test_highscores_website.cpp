#include "HighscorePage.h"
#include "dialogs/HighscoresDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "platform/DataFolder.h"
#include "platform/UiFont.h"
#include "protocol/CoreText.h"
#include "protocol/HighscorePageFormat.h"
#include "protocol/PostingMailFormat.h"
#include "scores/HallOfFameReplays.h"
#include "scores/LocalTable.h"
#include "session/BackgroundSave.h"
#include "support/LocalServer.h"
#include "support/LongGame.h"
#include "support/ModelChange.h"
#include "support/SavedReplays.h"
#include "support/StartedWindowFixture.h"
#include "support/WebsitePages.h"
#include "windows/ReplayWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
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

// The highscores window over the website exchange, in a started game: what
// its website pane and its button show, the boxes it opens and the posting
// window it asks, against a website and relays served on 127.0.0.1.
class HighscoresWebsiteTest : public StartedWindowFixture {
protected:
    void SetUp() override
    {
        StartedWindowFixture::SetUp();
        write_page("beg_hsc.htm", website_page("RegularBest"));
        write_page("reg_hsc.htm", website_page("DifficultBest"));
        web = std::make_unique<LocalServer>(source("../scores/web_folder.py"), QStringList{site.path()});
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

    QTemporaryDir site;
    std::unique_ptr<LocalServer> web;
    HighscoresDialog* window = nullptr;
    QPushButton* website_button = nullptr;
    QPushButton* ok_button = nullptr;
    QPlainTextEdit* website_pane = nullptr;
};

TEST_F(HighscoresWebsiteTest, TheButtonFetchesThePageOfTheSelectedMode)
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
        EXPECT_EQ(website_button->text(), "Post My Highscores To The Homepage!");
        EXPECT_TRUE(website_button->isEnabled());
    }
}

// A game in which a move was taken back, or that was changed beyond its
// moves (by the developer controls, or restored without its record: its
// record is not of moves alone), keeps its place in the hall of fame, but the website never sees it
// offered; when it would have entered the website's table, a line below the
// table says why it is not offered.
TEST_F(HighscoresWebsiteTest, AnEntryWhoseGameHadAMoveTakenBackIsNeverOffered)
{
    enum class Change { None, TakenBack, Changed, Restored };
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
        {"a game restored without its record", Change::Restored, -1, -1,
         "Not offered: %1 points, the game cannot be replayed"},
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
            played.add_points(6);
        if (c.change == Change::Restored)
            played.restore(played.resting_board());
        const GameRecord record = played.record();
        if (c.change != Change::Changed && c.change != Change::Restored) {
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

TEST_F(HighscoresWebsiteTest, FailedFetchesSayWhatHappenedAndTheButtonFetchesAgain)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closed_port = closed.serverPort();
    closed.close();
    LocalServer faulty(source("../http/http_server.py"), {});
    const QString at_faulty = QString("127.0.0.1:%1/").arg(faulty.port());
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
        // A resolver with no network may take seconds to find a host unknown: only the slow page is to time out.
        window->set_time_limit(c.site.endsWith("slow/") ? std::chrono::seconds(1) : std::chrono::seconds(30));
        in_window([&] { website_button->click(); });
        EXPECT_EQ(shown(), c.said);
        EXPECT_FALSE(holds_a_page());
        EXPECT_EQ(website_button->text(), "Display The Website Highscores!");
        EXPECT_TRUE(website_button->isEnabled());
        EXPECT_TRUE(error_boxes.isEmpty());
    }
}

TEST_F(HighscoresWebsiteTest, APageWithoutTheTableIsDiscardedAndTheButtonFetchesAgain)
{
    write_page("beg_hsc.htm", "<html><body>No table today</body></html>");
    in_window([&] { website_button->click(); });
    EXPECT_TRUE(shown().startsWith("The website's highscore page could not be read")) << shown().toStdString();
    EXPECT_FALSE(holds_a_page());
    EXPECT_EQ(website_button->text(), "Display The Website Highscores!");
    EXPECT_TRUE(website_button->isEnabled());
}

// A page fetched once is compared again with the tables each time the window
// shows: an entry made since is offered too. A switch of the mode forgets it.
TEST_F(HighscoresWebsiteTest, ShowingAgainComparesTheStoredPageAndAModeSwitchForgetsIt)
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
        for (int position : window->exchange().offer().positions)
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

// The page shown is the one just received, not the copy in the data folder;
// a copy that cannot be written is told below the table, not hidden.
TEST_F(HighscoresWebsiteTest, TheFreshPageIsShownWhetherOrNotItCanBeStored)
{
    const QString stored = platform::data_file("beg_hsc.htm");
    {
        QFile older(stored);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(website_page("OlderBest"));
    }
    in_window([&] { website_button->click(); });
    EXPECT_TRUE(shown_rows().value(0).startsWith("1.\t1000\tRegularBest"));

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
    EXPECT_TRUE(website_button->isEnabled());
    EXPECT_TRUE(error_boxes.isEmpty());
}

// Closing the window, switching the mode or quitting ends a fetch at once:
// no box comes late, nothing waits for the server.
TEST_F(HighscoresWebsiteTest, AFetchEndsAtOnceWhenTheWindowCloses)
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
        EXPECT_TRUE(shown().startsWith("You can load the highscores from the official"));
        EXPECT_FALSE(holds_a_page());
        EXPECT_TRUE(error_boxes.isEmpty());
    }
}

// The fault seen: the window closed during a fetch, the mode switched, and
// the regular page arrived as the difficult one.
TEST_F(HighscoresWebsiteTest, APageNeverArrivesUnderTheOtherModesName)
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

TEST_F(HighscoresWebsiteTest, AnAcceptedPostingIsToldAndNothingIsOfferedAgain)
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
        << window->exchange().log().lines().join('\n').toStdString();
    EXPECT_FALSE(website_button->isEnabled());
    EXPECT_EQ(mail.output_lines().size(), 1);

    in_window([&] { EXPECT_FALSE(website_button->isEnabled()); });  // nothing left to offer
}

// The posting window closes by OK only once both fields are filled; Escape,
// its close and Cancel leave it at any time. Leaving it so sends nothing,
// not even a connection to the relay, records nothing, and leaves the
// highscores window as it was; OK afterwards still posts.
TEST_F(HighscoresWebsiteTest, LeavingThePostingWindowWithoutOKSendsNothing)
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
            EXPECT_EQ(window->exchange().offer().positions[0], 0);
            EXPECT_FALSE(QFile::exists(WebsiteExchange::posted_file()));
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
    QFile journal(WebsiteExchange::posted_file());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    EXPECT_EQ(journal.readAll(), "5000 Ann\r\n");
    EXPECT_EQ(error_boxes,
              QStringList{"Your score has been successfully posted: The score should be on the website "
                          "within a few days"});
}

// After a posting the relay accepted, the website's table is fetched again,
// so it shows what the website holds now; a refused posting fetches nothing.
TEST_F(HighscoresWebsiteTest, AnAcceptedPostingFetchesTheTableAgain)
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
    }
}

TEST_F(HighscoresWebsiteTest, ARefusedOrFailedPostingRecordsNothing)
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
        EXPECT_TRUE(website_button->isEnabled()) << mode;
    }
}

TEST_F(HighscoresWebsiteTest, TheButtonIsOffWhileThePageIsFetchedAndWhileTheMailIsSent)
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
        EXPECT_TRUE(window->exchange().mailer().is_connected());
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

TEST_F(HighscoresWebsiteTest, APostingThatCannotBeRecordedSaysSo)
{
    LocalServer mail(source("../smtp/smtp_server.py"), {"accept"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    ASSERT_TRUE(QDir().mkpath(WebsiteExchange::posted_file()));  // a folder where the journal should be
    in_window([&] {
        website_button->click();
        fill_posting_dialog("ann@example.org", "Norway");
        website_button->click();
    });
    QDir(WebsiteExchange::posted_file()).removeRecursively();
    ASSERT_EQ(error_boxes.size(), 1);
    EXPECT_TRUE(error_boxes[0].startsWith("Your score has been successfully posted: The score should be on the "
                                          "website within a few days, but it could not be recorded in "));
    EXPECT_TRUE(error_boxes[0].endsWith(", so it may be offered for posting again."));
}

// Only a relay that took the whole message counts: any other answer keeps
// the entries on offer and says what happened.
TEST_F(HighscoresWebsiteTest, APostingCountsOnlyWhenTheRelayAcceptedTheMessage)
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
        in_window([&] { EXPECT_TRUE(website_button->isEnabled()); });  // still on offer
    }
}

// A journal that cannot be read keeps no entry from being offered that was
// never posted.
TEST_F(HighscoresWebsiteTest, AnEntryNotPostedIsOfferedAgainEvenWithAnUnreadableJournal)
{
    LocalServer mail(source("../smtp/smtp_server.py"), {"refuse-data"});
    qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail.port()).toUtf8());
    ASSERT_TRUE(QDir().mkpath(WebsiteExchange::posted_file()));  // a folder where the journal should be
    in_window([&] {
        website_button->click();
        fill_posting_dialog("ann@example.org", "Norway");
        website_button->click();
    });
    ASSERT_EQ(error_boxes.size(), 1);
    in_window([&] { EXPECT_TRUE(website_button->isEnabled()); });
    QDir(WebsiteExchange::posted_file()).removeRecursively();
}

TEST_F(HighscoresWebsiteTest, APostingEndsAtOnceWhenTheWindowCloses)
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
    EXPECT_TRUE(error_boxes.isEmpty());
    EXPECT_TRUE(website_button->isEnabled());
}

// The posting dialog keeps each field within its length, on one line, and
// takes no address the mail's envelope cannot carry.
TEST_F(HighscoresWebsiteTest, ThePostingDialogTakesOnlyWhatCanBeSent)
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

TEST_F(HighscoresWebsiteTest, ALongAddressGoesOutAsTheDialogKeptIt)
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

// The website's verified rows, and what Watch does on each: the game that
// checks opens in the replay window; any other says what went wrong in a
// message and the window stays open.
class WebsiteWatchTest : public HighscoresWebsiteTest {
protected:
    void SetUp() override
    {
        HighscoresWebsiteTest::SetUp();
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
