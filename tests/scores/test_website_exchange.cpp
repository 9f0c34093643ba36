#include "PostingReader.h"
#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "platform/DataFolder.h"
#include "platform/HttpClient.h"
#include "platform/SmtpClient.h"
#include "protocol/CoreText.h"
#include "protocol/PostingMailFormat.h"
#include "scores/ExchangeView.h"
#include "scores/HallOfFameReplays.h"
#include "scores/PostingMail.h"
#include "scores/WebsiteExchange.h"
#include "support/LocalServer.h"
#include "support/LongGame.h"
#include "support/RandomPlayer.h"
#include "support/WebsitePages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

namespace {

// What the game hands the exchange and the hall of fame: the rules' check, in Qt's text.
QString checked_by_the_rules(const GameRecord& record)
{
    return core_text::to_qt(GameReplay::check(record));
}

using FetchEnd = WebsiteExchange::FetchEnd;
using Failure = platform::SmtpClient::Failure;
using LeftOut = WebsiteExchange::LeftOut;
using ReplayEnd = WebsiteExchange::RowReplay::End;

QString source(const char* name)
{
    return QDir(QStringLiteral(ORBELINE_TEST_SOURCE_DIR)).filePath(name);
}

// Lets the event loop run for a while, as the player's idle moments do.
void wait_ms(int ms)
{
    // A loop of its own lets timers and sockets go on working, which a plain sleep would not.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// What the exchange told, in order, and how each fetch and posting ended.
class RecordingView final : public ExchangeView {
public:
    void fetch_begun() override { told << "fetch begun"; }
    void fetch_ended(FetchEnd end) override
    {
        fetches.push_back(end);
        told << "fetch ended";
    }
    void page_not_stored() override { told << "page not stored"; }
    void posting_begun() override { told << "posting begun"; }
    void posting_ended(const WebsiteExchange::PostingEnd& end) override
    {
        postings.push_back(end);
        told << "posting ended";
        if (while_told)
            while_told();
    }

    QStringList told;
    std::vector<FetchEnd> fetches;
    std::vector<WebsiteExchange::PostingEnd> postings;
    std::function<void()> while_told;  // as the player reads what the posting did
};

// The exchange alone, with no window: the website is a folder served on
// 127.0.0.1, and the local tables hold Ann's 5000 points above the defaults.
class WebsiteExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_page("beg_hsc.htm", website_page("RegularBest"));
        write_page("reg_hsc.htm", website_page("DifficultBest"));
        web = std::make_unique<LocalServer>(source("web_folder.py"), QStringList{site.path()});
        qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/").arg(web->port()).toUtf8());
        remove_stored_files();
        tables.selected[0] = local_table::Entry{5000, "Ann"};
        exchange.set_local_entries(tables, {});
    }

    void TearDown() override
    {
        qunsetenv("ORBELINE_HIGHSCORE_SITE");
        qunsetenv("ORBELINE_SMTP_RELAY_HOST");
        remove_stored_files();
    }

    static void remove_stored_files()
    {
        for (const char* stored : {"posted.txt", "beg_hsc.htm", "reg_hsc.htm"})
            QFile::remove(platform::data_file(stored));
    }

    void write_page(const QString& name, const QByteArray& bytes)
    {
        // The file is closed when it goes out of scope, so the server finds the complete page at
        // the next request. Writing the same name again replaces the page while the server runs.
        QFile file(site.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The relay of this mode (smtp_server.py) is the one posts go to.
    static std::unique_ptr<LocalServer> relay(const QStringList& mode)
    {
        auto mail = std::make_unique<LocalServer>(source("../smtp/smtp_server.py"), mode);
        qputenv("ORBELINE_SMTP_RELAY_HOST", QString("127.0.0.1:%1").arg(mail->port()).toUtf8());
        return mail;
    }

    void fetch_and_post(const QString& address = "ann@example.org", const QString& country = "Norway")
    {
        exchange.forget_page();
        exchange.fetch();
        ASSERT_TRUE(exchange.page());
        exchange.post(address, country, 24);
    }

    // Posts these tables through a relay that accepts everything; the mail it
    // received, empty when it did not receive exactly one.
    QByteArray posted_mail(const local_table::Tables& posted, const QString& country, const KeptGames& games = {})
    {
        QFile::remove(WebsiteExchange::posted_file());
        const std::unique_ptr<LocalServer> mail = relay({"accept"});
        exchange.set_local_entries(posted, games);
        fetch_and_post("ann@example.org", country);
        const QStringList delivered = mail->output_lines();
        EXPECT_EQ(delivered.size(), 1);
        if (delivered.size() != 1)
            return {};
        return QJsonDocument::fromJson(delivered[0].toUtf8())["data"].toString().toLatin1();
    }

    // The ranks (0-8) of the website's table the offer gives the local entries.
    std::vector<int> offered() const
    {
        std::vector<int> positions;
        for (int position : exchange.offer().positions)
            if (position >= 0)
                positions.push_back(position);
        return positions;
    }

    QStringList log() const { return exchange.log().lines(); }
    static QString journal() { return WebsiteExchange::posted_file(); }

    QTemporaryDir site;
    std::unique_ptr<LocalServer> web;
    RecordingView view;
    bool regular = true;
    local_table::Tables tables;
    WebsiteExchange exchange{view, [this] { return regular; }, checked_by_the_rules};
};

TEST_F(WebsiteExchangeTest, AFetchReadsThePageOfTheModeInPlayAndOffersWhatWouldEnterIt)
{
    const struct {
        bool regular;
        const char* first_name;
    } cases[] = {{true, "RegularBest"}, {false, "DifficultBest"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_name);
        regular = c.regular;
        exchange.forget_page();
        view.told.clear();
        exchange.fetch();
        EXPECT_EQ(view.told, (QStringList{"fetch begun", "fetch ended"}));
        ASSERT_EQ(view.fetches.back(), FetchEnd::Received);
        ASSERT_TRUE(exchange.page());
        EXPECT_EQ(exchange.page()->rows()[0], (protocol::ScoreEntry{c.first_name, "Iceland", 1000}));
        EXPECT_TRUE(log().contains("StatusCode = 200"));
        EXPECT_EQ(log().filter(QRegularExpression("^hdr>Content-Length: \\d+$")).size(), 1);
        EXPECT_TRUE(log().contains("RequestDone Error = 0"));
        EXPECT_EQ(exchange.offer().positions[0], 0);  // Ann's 5000 points lead the table
    }
}

// A game in which a move was taken back, or that was changed beyond its
// moves, is never offered; when it would have entered the website's table,
// the exchange names it among those left out.
TEST_F(WebsiteExchangeTest, AnEntryWhoseGameHadAMoveTakenBackIsNeverOffered)
{
    constexpr int kPoints = 3000;
    const struct {
        const char* why;
        bool replayable;
        bool taken_back;
        int website_lead;  // the website's best row over the entry's points
        int position;
        std::vector<LeftOut> left_out;
    } cases[] = {
        {"a game as played", true, false, -1, 0, {}},
        {"a game with a move taken back", true, true, -1, -1, {{kPoints, LeftOut::Why::MoveTakenBack}}},
        {"a changed game", false, false, -1, -1, {{kPoints, LeftOut::Why::NotReplayable}}},
        {"a game with a move taken back below the website's table", true, true, 1000, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        write_page("beg_hsc.htm", website_page("RegularBest", {}, kPoints + c.website_lead));
        local_table::Tables with_game;
        with_game.selected[0] = local_table::Entry{kPoints, "Ann"};
        KeptGames games;
        games.selected_replay[0] = true;
        games.selected_game = [&c](int rank) -> std::optional<HallOfFameReplays::KeptReplay> {
            if (rank != 1)
                return std::nullopt;
            return HallOfFameReplays::KeptReplay{"kept", c.replayable, c.taken_back};
        };
        exchange.set_local_entries(with_game, games);
        exchange.forget_page();
        exchange.fetch();
        EXPECT_EQ(exchange.offer().positions[0], c.position);
        EXPECT_EQ(exchange.offer().empty(), c.position < 0);
        EXPECT_EQ(exchange.left_out(), c.left_out);
    }
}

TEST_F(WebsiteExchangeTest, AFailedFetchIsLoggedAndKeepsNoPage)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closed_port = closed.serverPort();
    closed.close();
    LocalServer faulty(source("../http/http_server.py"), {});
    const QString at_faulty = QString("127.0.0.1:%1/").arg(faulty.port());
    using platform::HttpClient;
    const struct {
        const char* why;
        QString site;
        int error;
    } cases[] = {
        {"missing page", QString("127.0.0.1:%1/nowhere/").arg(web->port()), HttpClient::HttpStatus},
        {"refused connection", QString("127.0.0.1:%1/").arg(closed_port), HttpClient::ConnectionRefused},
        {"unknown host", "orbeline.invalid/", HttpClient::HostNotFound},
        {"page cut short", at_faulty + "cut_short/", HttpClient::Incomplete},
        {"connection reset in the page", at_faulty + "reset/", HttpClient::Incomplete},
        {"last chunk missing", at_faulty + "chunked_cut/", HttpClient::Incomplete},
        {"redirect to another host", at_faulty + "elsewhere/", HttpClient::RedirectElsewhere},
        {"page too big", at_faulty + "huge/", HttpClient::TooLarge},
        {"no answer in time", at_faulty + "slow/", HttpClient::TimedOut},
        {"not a web server", at_faulty + "not_http/", HttpClient::BadReply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        qputenv("ORBELINE_HIGHSCORE_SITE", c.site.toUtf8());
        // A resolver with no network may take seconds to find a host unknown: only the slow page is to time out.
        exchange.set_time_limit(c.site.endsWith("slow/") ? std::chrono::seconds(1) : std::chrono::seconds(30));
        exchange.fetch();
        EXPECT_EQ(view.fetches.back(), FetchEnd::Failed);
        EXPECT_EQ(exchange.fetcher().request_error(), c.error);
        const qsizetype failed = log().indexOf("GET Failed !");
        ASSERT_GE(failed, 0);
        EXPECT_EQ(log().value(failed + 1), "StatusCode   = 404") << c.why;
        EXPECT_TRUE(log().value(failed + 2).startsWith("ReasonPhrase = "));
        EXPECT_FALSE(exchange.page());
        EXPECT_FALSE(QFile::exists(platform::data_file("beg_hsc.htm")));
    }
}

TEST_F(WebsiteExchangeTest, APageWithoutTheTableIsDiscarded)
{
    write_page("beg_hsc.htm", "<html><body>No table today</body></html>");
    exchange.fetch();
    EXPECT_EQ(view.fetches, std::vector<FetchEnd>{FetchEnd::Discarded});
    EXPECT_FALSE(exchange.page());
    EXPECT_TRUE(exchange.offer().empty());
    EXPECT_TRUE(log().contains("Page discarded: no complete highscore table in it"));
}

// The page held is compared again with the local entries as they are now:
// an entry made since is offered too. Forgetting the page drops its offer.
TEST_F(WebsiteExchangeTest, ComparingAgainOffersAnEntryMadeSinceAndForgettingDropsThePage)
{
    exchange.fetch();
    ASSERT_EQ(offered(), std::vector<int>{0});
    tables.insert(2, local_table::Entry{4000, "Bo"});
    exchange.set_local_entries(tables, {});
    exchange.compare_again();
    EXPECT_EQ(offered(), (std::vector<int>{0, 1}));
    EXPECT_EQ(view.fetches.size(), 1U);  // no fetch for it

    exchange.forget_page();
    EXPECT_FALSE(exchange.page());
    EXPECT_TRUE(exchange.offer().empty());
    EXPECT_TRUE(offered().empty());
}

// The page read is the one just received, from memory; the copy in the data
// folder follows, and a copy that cannot be written is told, not hidden.
TEST_F(WebsiteExchangeTest, TheFreshPageIsReadWhetherOrNotItCanBeStored)
{
    const QString stored = platform::data_file("beg_hsc.htm");
    {
        QFile older(stored);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write(website_page("OlderBest"));
    }
    exchange.fetch();
    ASSERT_TRUE(exchange.page());
    EXPECT_EQ(exchange.page()->rows()[0].name, "RegularBest");
    QFile copy(stored);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), website_page("RegularBest"));
    copy.close();

    // A folder where the copy should go: it cannot be written.
    ASSERT_TRUE(QFile::remove(stored));
    ASSERT_TRUE(QDir().mkpath(stored));
    write_page("beg_hsc.htm", website_page("NewerBest"));
    exchange.forget_page();
    view.told.clear();
    exchange.fetch();
    QDir(stored).removeRecursively();
    ASSERT_TRUE(exchange.page());
    EXPECT_EQ(exchange.page()->rows()[0].name, "NewerBest");
    EXPECT_EQ(view.told, (QStringList{"fetch begun", "fetch ended", "page not stored"}));
    EXPECT_TRUE(log().last().startsWith("Page not stored in " + stored + ": ")) << log().last().toStdString();
    EXPECT_EQ(exchange.offer().positions[0], 0);
}

// A cancel, or forgetting the page as a mode switch does, ends a fetch at
// once: nothing is stored, nothing waits for the server.
TEST_F(WebsiteExchangeTest, AFetchEndsAtOnceWhenCancelled)
{
    LocalServer faulty(source("../http/http_server.py"), {});
    qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/slow/").arg(faulty.port()).toUtf8());
    const struct {
        const char* how;
        std::function<void()> end;
    } cases[] = {
        {"cancel", [&] { exchange.cancel(); }},
        {"forgetting the page", [&] { exchange.forget_page(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QElapsedTimer clock;
        QTimer::singleShot(300, c.end);
        clock.start();
        exchange.fetch();
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(view.fetches.back(), FetchEnd::Cancelled);
        EXPECT_EQ(exchange.fetcher().request_error(), platform::HttpClient::Cancelled);
        EXPECT_FALSE(exchange.page());
        EXPECT_FALSE(QFile::exists(platform::data_file("beg_hsc.htm")));
        EXPECT_FALSE(QFile::exists(platform::data_file("reg_hsc.htm")));
    }
}

// The fault seen: the fetch was cancelled, the mode switched, and the
// regular page arrived as the difficult one.
TEST_F(WebsiteExchangeTest, APageNeverArrivesUnderTheOtherModesName)
{
    LocalServer faulty(source("../http/http_server.py"), {});
    qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/late/").arg(faulty.port()).toUtf8());
    QTimer::singleShot(100, [&] {
        exchange.cancel();
        exchange.forget_page();
        regular = false;
    });
    exchange.fetch();
    wait_ms(600);  // longer than the page takes to come
    EXPECT_EQ(view.fetches, std::vector<FetchEnd>{FetchEnd::Cancelled});
    EXPECT_FALSE(QFile::exists(platform::data_file("reg_hsc.htm")));
    EXPECT_FALSE(QFile::exists(platform::data_file("beg_hsc.htm")));
    EXPECT_FALSE(exchange.page());
}

TEST_F(WebsiteExchangeTest, PostingMailsTheEntriesAndRecordsThemOnce)
{
    const std::unique_ptr<LocalServer> mail = relay({"accept"});
    tables.selected[1] = local_table::Entry{950, "Bo"};
    exchange.set_local_entries(tables, {});
    fetch_and_post();
    ASSERT_EQ(view.postings.size(), 1U);
    EXPECT_TRUE(view.postings[0].accepted);
    EXPECT_TRUE(view.postings[0].recorded);
    EXPECT_FALSE(view.postings[0].cancelled);

    const QStringList delivered = mail->output_lines();
    ASSERT_EQ(delivered.size(), 1);
    const QJsonObject message = QJsonDocument::fromJson(delivered[0].toUtf8()).object();
    EXPECT_EQ(message["mail_from"].toString(), "ann@example.org");
    EXPECT_EQ(message["rcpt_tos"].toArray().size(), 2);
    const QString data = message["data"].toString();
    EXPECT_TRUE(data.contains("Subject: regular Orbeline 2.1 highscore\r\n"));
    EXPECT_TRUE(data.contains("\r\n\r\nregular mode highscore\r\nVersion: 2.51\r\nColor Depth: 24\r\n"));
    EXPECT_TRUE(data.contains("__________________________________\r\nann@example.org\r\n"
                              "5000 points  by Ann from Norway\r\n950 points  by Bo from Norway\r\n"));

    QFile posted(journal());
    ASSERT_TRUE(posted.open(QIODevice::ReadOnly));
    EXPECT_EQ(posted.readAll(), "5000 Ann\r\n950 Bo\r\n");

    exchange.compare_again();
    EXPECT_TRUE(exchange.offer().empty());  // nothing left to offer
}

// After a posting the relay accepted, the website's table is fetched again,
// so it shows what the website holds now; a refused posting fetches nothing,
// and neither does one whose news the player closed the window on.
TEST_F(WebsiteExchangeTest, AnAcceptedPostingFetchesTheTableAgain)
{
    const struct {
        const char* relay;
        bool cancelled_while_told;
        std::vector<FetchEnd> fetches;
        const char* first_row;
    } cases[] = {
        {"refuse-data", false, {FetchEnd::Received}, "RegularBest"},
        {"accept", false, {FetchEnd::Received, FetchEnd::Received}, "Ann"},
        {"accept", true, {FetchEnd::Received}, "RegularBest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relay);
        const std::unique_ptr<LocalServer> mail = relay({c.relay});
        write_page("beg_hsc.htm", website_page("RegularBest"));
        QFile::remove(journal());
        view.fetches.clear();
        view.while_told = [&] {
            if (c.cancelled_while_told)
                exchange.cancel();
        };
        exchange.forget_page();
        exchange.fetch();
        ASSERT_EQ(exchange.page()->rows()[0].name, "RegularBest");
        write_page("beg_hsc.htm", website_page("Ann", {}, 5000));  // as the website will show the posting
        exchange.post("ann@example.org", "Norway", 24);
        EXPECT_EQ(view.fetches, c.fetches);
        ASSERT_TRUE(exchange.page());
        EXPECT_EQ(exchange.page()->rows()[0].name, c.first_row);
        EXPECT_EQ(view.postings.back().accepted, std::string(c.relay) == "accept");
        EXPECT_EQ(exchange.offer().empty(), c.fetches.size() == 2);  // Ann's 5000 points are on the website now
        EXPECT_EQ(log().count("GET Failed !"), 0);
    }
}

// Only a relay that took the whole message counts: any other answer leaves
// the journal alone and keeps the entries on offer.
TEST_F(WebsiteExchangeTest, APostingCountsOnlyWhenTheRelayAcceptedTheMessage)
{
    const struct {
        const char* mode;
        Failure failure;
    } cases[] = {
        {"eager", Failure::ProtocolError}, {"early-250", Failure::ProtocolError},
        {"flood", Failure::ProtocolError}, {"endless-line", Failure::ProtocolError},
        {"refuse-data", Failure::Refused}, {"hangup", Failure::ConnectionClosed},
        {"silent", Failure::TimedOut},
    };
    exchange.set_time_limit(std::chrono::seconds(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::unique_ptr<LocalServer> mail = relay({c.mode});
        fetch_and_post();
        const WebsiteExchange::PostingEnd& end = view.postings.back();
        EXPECT_FALSE(end.accepted);
        EXPECT_FALSE(end.recorded);
        EXPECT_FALSE(end.cancelled);
        EXPECT_EQ(end.failure, c.failure);
        EXPECT_FALSE(QFile::exists(journal()));
        exchange.compare_again();
        EXPECT_EQ(exchange.offer().positions[0], 0);  // still on offer
    }
}

TEST_F(WebsiteExchangeTest, APostingThatCannotBeRecordedSaysSo)
{
    const std::unique_ptr<LocalServer> mail = relay({"accept"});
    ASSERT_TRUE(QDir().mkpath(journal()));  // a folder where the journal should be
    fetch_and_post();
    QDir(journal()).removeRecursively();
    ASSERT_EQ(view.postings.size(), 1U);
    EXPECT_TRUE(view.postings[0].accepted);
    EXPECT_FALSE(view.postings[0].recorded);
    EXPECT_EQ(exchange.journal_file(), journal());
    EXPECT_EQ(mail->output_lines().size(), 1);
}

// A journal that cannot be read keeps no entry from being offered that was
// never posted.
TEST_F(WebsiteExchangeTest, AnEntryNotPostedIsOfferedAgainEvenWithAnUnreadableJournal)
{
    const std::unique_ptr<LocalServer> mail = relay({"refuse-data"});
    ASSERT_TRUE(QDir().mkpath(journal()));  // a folder where the journal should be
    fetch_and_post();
    ASSERT_EQ(view.postings.size(), 1U);
    EXPECT_FALSE(view.postings[0].accepted);
    exchange.compare_again();
    QDir(journal()).removeRecursively();
    EXPECT_EQ(exchange.offer().positions[0], 0);
}

TEST_F(WebsiteExchangeTest, APostingEndsAtOnceWhenCancelled)
{
    const std::unique_ptr<LocalServer> mail = relay({"slow", "5"});
    exchange.fetch();
    QElapsedTimer clock;
    QTimer::singleShot(500, [&] { exchange.cancel(); });
    clock.start();
    exchange.post("ann@example.org", "Norway", 24);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(exchange.mailer().failure(), Failure::Cancelled);
    ASSERT_EQ(view.postings.size(), 1U);
    EXPECT_TRUE(view.postings[0].cancelled);
    EXPECT_FALSE(view.postings[0].accepted);
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_EQ(view.fetches.size(), 1U);
}

// The window is told as each exchange begins and ends, while the server
// still waits: the fetch is under way when the site sees its request, the
// posting when the relay holds its answer to the message.
TEST_F(WebsiteExchangeTest, TheViewIsToldWhileEachExchangeIsUnderWay)
{
    QTcpServer slow_site;
    ASSERT_TRUE(slow_site.listen(QHostAddress::LocalHost));
    QStringList told_at_request;
    QObject::connect(&slow_site, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = slow_site.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&, socket] {
            if (!socket->peek(4096).contains("\r\n\r\n"))
                return;
            socket->readAll();
            told_at_request << view.told.last();
            const QByteArray page = website_page("SlowBest");
            socket->write("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" + page);
            socket->disconnectFromHost();
        });
    });
    qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/").arg(slow_site.serverPort()).toUtf8());
    const std::unique_ptr<LocalServer> mail = relay({"held"});
    QStringList told_at_held;
    mail->on_error_line([&](const QString& line) {
        if (line != "held")
            return;
        EXPECT_TRUE(exchange.mailer().is_connected());
        told_at_held << view.told.last();
        mail->tell("go");
    });
    fetch_and_post();
    // The second fetch follows the accepted posting.
    EXPECT_EQ(told_at_request, (QStringList{"fetch begun", "fetch begun"}));
    EXPECT_EQ(told_at_held, QStringList{"posting begun"});
    EXPECT_EQ(
        view.told,
        (QStringList{"fetch begun", "fetch ended", "posting begun", "posting ended", "fetch begun", "fetch ended"}));
    EXPECT_EQ(exchange.page()->rows()[0].name, "SlowBest");
    EXPECT_EQ(mail->output_lines().size(), 1);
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
        local_table::Tables posted;
        posted.selected[0] = local_table::Entry{5000, c.name};
        const QByteArray data = posted_mail(posted, c.country);
        ASSERT_FALSE(data.isEmpty());
        EXPECT_TRUE(data.contains("Content-Type: text/plain; charset=\"" + c.charset + "\"\r\n"));
        const QString body = c.charset == "utf-8" ? QString::fromUtf8(data) : QString::fromLatin1(data);
        EXPECT_TRUE(body.contains("\r\n5000 points  by " + c.name + " from " + c.country + "\r\n"))
            << body.toStdString();
        EXPECT_FALSE(data.contains('?'));

        QFile file(journal());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(file.readAll()), "5000 " + c.name + "\r\n");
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
        local_table::Tables posted;
        posted.selected[0] = local_table::Entry{5000, c.name};
        posted.selected[1] = local_table::Entry{950, "Bo"};
        const QByteArray data = posted_mail(posted, c.country);
        const service::PostingReader::Reading reading = service::PostingReader::read(data);
        ASSERT_TRUE(reading.posting) << reading.refusal.toStdString();
        EXPECT_EQ(reading.posting->mode, GameMode::Regular);
        EXPECT_EQ(reading.posting->address, "ann@example.org");
        EXPECT_EQ(reading.posting->entries,
                  (std::vector<protocol::ScoreEntry>{{c.name, c.country, 5000}, {"Bo", c.country, 950}}));
    }
}

// A relay that says a lot: the log keeps its last lines only.
TEST_F(WebsiteExchangeTest, TheExchangeLogKeepsItsLastLines)
{
    const std::unique_ptr<LocalServer> mail = relay({"chatty"});
    fetch_and_post();
    ASSERT_EQ(mail->output_lines().size(), 1);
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

    // Takes the mail apart at its first blank line and looks for a boundary in the headers. With a
    // boundary, the first part is the text and the parts after it are attachments; without one,
    // the whole body is the text.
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
        // Each delimiter line starts a new part, and the same line with two more dashes ends the
        // last one. Lines ahead of the first delimiter belong to no part and are dropped.
        for (const QString& line : body) {
            if (line == delimiter + "--")
                break;
            if (line == delimiter)
                parts.emplace_back();
            else if (!parts.empty())
                parts.back() << line;
        }
        for (std::size_t k = 0; k < parts.size(); ++k) {
            // The first empty line in a part separates its headers from its content.
            const qsizetype empty = parts[k].indexOf("");
            const QStringList part_headers = parts[k].mid(0, empty);
            const QStringList content = parts[k].mid(empty + 1);
            if (k == 0) {
                text = content + QStringList{""};  // as the text of a mail alone ends with its line end
                continue;
            }
            static const QRegularExpression kName(R"re(filename="([^"]+)")re");
            // Base64 is broken into lines for the mail, so they are joined again before decoding.
            replays[kName.match(part_headers.join('\n')).captured(1)]
                = QByteArray::fromBase64(content.join("").toLatin1());
        }
    }
};

// An offered entry whose game the hall of fame keeps carries its game; one
// whose game may not go is posted as before, its text the same.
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
        local_table::Tables posted;
        posted.selected[0] = local_table::Entry{played.score, "Ann"};
        HallOfFameReplays replays(GameMode::Regular, checked_by_the_rules);
        replays.insert(1, posted.selected[0], c.kept.isEmpty() ? std::nullopt : std::optional<QByteArray>(c.kept));
        KeptGames games;
        games.selected_replay[0] = replays.has_replay(GameMode::Regular, 1);
        games.selected_game = [&replays](int rank) { return replays.replay_for(GameMode::Regular, rank); };
        write_page("beg_hsc.htm", website_page("RegularBest", {}, played.score - 1));
        const PostedMail mail(posted_mail(posted, "Norway", games));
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
}

// The website's verified rows: the replay of each is fetched from beside the
// page and checked before it is handed on; anything else says why not.
class WebsiteReplayTest : public WebsiteExchangeTest {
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
        GameRecord other_moves = played;
        other_moves.steps.resize(other_moves.steps.size() / 2);  // the points it claims, half its moves
        good = core_text::bytes_of(replay_file::write(played));
        ASSERT_TRUE(QDir(site.path()).mkpath("replays"));
        write_page("replays/regular-1.replay", good);
        write_page("replays/regular-2.replay", core_text::bytes_of(replay_file::write(other_points)));
        write_page("replays/regular-3.replay", good.left(good.size() / 2));
        write_page("replays/regular-4.replay", good + QByteArray(protocol::posting::kMaxReplayBytes, '#'));
        // regular-5 is missing; the sixth row is not verified.
        write_page("replays/regular-6.replay", core_text::bytes_of(replay_file::write(other_moves)));
        write_pages(links);
    }

    // The regular page, and the difficult one with the same rows and links.
    void write_pages(const QStringList& replay_links)
    {
        write_page("beg_hsc.htm", website_page("Verified Vi", replay_links, played.score));
        write_page("reg_hsc.htm", website_page("Verified Vi", replay_links, played.score));
    }

    const QStringList links{"replays/regular-1.replay", "replays/regular-2.replay", "replays/regular-3.replay",
                            "replays/regular-4.replay", "replays/regular-5.replay"};
    GameRecord played;
    QByteArray good;  // the replay of played
};

TEST_F(WebsiteReplayTest, AVerifiedRowsGameIsFetchedFromBesideThePageAndChecked)
{
    exchange.fetch();
    const WebsiteExchange::RowReplay replay = exchange.fetch_replay(0);
    EXPECT_EQ(replay.end, ReplayEnd::Checked);
    EXPECT_EQ(replay.replay, good);
    EXPECT_EQ(replay.name, "Verified Vi");
    EXPECT_TRUE(log().contains(QString("GET http://127.0.0.1:%1/replays/regular-1.replay").arg(web->port())));
    EXPECT_EQ(tables.selected[0].name, "Ann");  // the hall of fame untouched
}

// A page that moved for good on its own server links the replays beside
// where it now lies, not beside where it was asked for.
TEST_F(WebsiteReplayTest, AMovedPagesReplayIsFetchedFromBesideItsNewAddress)
{
    LocalServer moving(source("../http/http_server.py"), {site.path()});
    qputenv("ORBELINE_HIGHSCORE_SITE", QString("127.0.0.1:%1/moved_permanently/").arg(moving.port()).toUtf8());
    exchange.fetch();
    const WebsiteExchange::RowReplay replay = exchange.fetch_replay(0);
    EXPECT_EQ(replay.end, ReplayEnd::Checked);
    EXPECT_TRUE(log().contains(QString("GET http://127.0.0.1:%1/new/replays/regular-1.replay").arg(moving.port())))
        << log().join('\n').toStdString();
    EXPECT_EQ(replay.replay, good);
}

TEST_F(WebsiteReplayTest, AReplayThatCannotBeFetchedOrDoesNotCheckSaysWhy)
{
    const struct {
        const char* why;
        bool regular;
        const char* first_link;
        int row;
        ReplayEnd end;
        int error;  // of the fetch, when it failed
        const char* problem;
    } cases[] = {
        {"other points", true, "replays/regular-1.replay", 1, ReplayEnd::OtherPoints, 0, ""},
        {"damaged", true, "replays/regular-1.replay", 2, ReplayEnd::DoesNotReplay, 0, "damaged"},
        {"too large", true, "replays/regular-1.replay", 3, ReplayEnd::NotFetched, platform::HttpClient::TooLarge, ""},
        {"missing", true, "replays/regular-1.replay", 4, ReplayEnd::NotFetched, platform::HttpClient::HttpStatus, ""},
        {"not verified", true, "replays/regular-1.replay", 5, ReplayEnd::NotBesideThePage, 0, ""},
        {"its moves do not give it", true, "replays/regular-6.replay", 0, ReplayEnd::DoesNotReplay, 0, ""},
        {"the other mode's page", false, "replays/regular-1.replay", 0, ReplayEnd::OtherMode, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QStringList replay_links = links;
        replay_links[0] = c.first_link;
        write_pages(replay_links);
        regular = c.regular;
        exchange.forget_page();
        exchange.fetch();
        ASSERT_TRUE(exchange.page());
        const WebsiteExchange::RowReplay replay = exchange.fetch_replay(c.row);
        EXPECT_EQ(replay.end, c.end);
        if (*c.problem != '\0') {
            EXPECT_TRUE(replay.problem.startsWith(c.problem)) << replay.problem.toStdString();
        }
        if (c.end == ReplayEnd::NotFetched) {
            EXPECT_EQ(exchange.fetcher().request_error(), c.error);
        }
        if (c.end == ReplayEnd::OtherPoints) {
            EXPECT_EQ(replay.replay_points, played.score + 5);
            EXPECT_EQ(replay.row_points, played.score - 100);
        }
        if (c.end == ReplayEnd::DoesNotReplay) {
            EXPECT_FALSE(replay.problem.isEmpty());
        }
        const bool checked_and_refused = c.end != ReplayEnd::NotFetched && c.end != ReplayEnd::NotBesideThePage;
        EXPECT_EQ(log().last().startsWith("Replay refused: "), checked_and_refused) << log().last().toStdString();
    }
}

}  // namespace
