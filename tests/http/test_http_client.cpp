/*
 * Tests the HTTP client against a real server: a Python script run as a child process answers on
 * the loopback address with pages, broken replies and redirects. The fixture starts the script,
 * learns its port from the first line it prints, and sets callbacks that log begin, end and done
 * and send the body into a buffer. Most tests call fetch, which blocks until the get is over, and
 * then compare the buffer, the log and the client's status, phrase and error code. Limits and
 * callbacks stay set between fetches of one test, while the next test starts with a new server and
 * client.
 */
#include "platform/HttpClient.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// Readable failure messages; found by argument lookup, so it lives beside QString.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

using namespace std::chrono_literals;
using platform::HttpClient;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The pages exactly as http_server.py serves them.
const QByteArray kBeginnerPage = "<html><head><title>Beginner table</title></head>\r\n"
                                 "<body><table>\r\n"
                                 "<tr><td>1</td><td>Ada</td><td>4711</td></tr>\r\n"
                                 "<tr><td>2</td><td>Bert</td><td>815</td></tr>\r\n"
                                 "</table></body></html>\r\n";

// Ends its lines with a bare newline where the page above has carriage return and newline, so
// comparing both byte for byte catches a client that converts line ends.
const QByteArray kRegularPage = "<html><head><title>Regular table</title></head>\n"
                                "<body><table>\n"
                                "<tr><td>1</td><td>Clara</td><td>12345</td></tr>\n"
                                "</table></body></html>\n";

using Events = std::vector<std::string>;

// A port nobody listens on: taken from the system, then given back.
quint16 closed_port()
{
    QTcpServer probe;
    // Listening without a port number makes the system choose a free one. A result of 0 means that
    // listening failed, and the callers assert against it.
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    // Read before close, because a closed server reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// A stream that takes no bytes, like a file on a full disk.
class RefusingStream : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    // For a QIODevice -1 is an error, while 0 would only mean that nothing was taken this time.
    qint64 writeData(const char*, qint64) override { return -1; }
};

// Runs the test web server and a client that stores the body the way the
// highscores window does: a stream opened at doc-begin, closed at doc-end.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.setProgram(QStringLiteral("/usr/bin/python3"));
        server.setArguments({QStringLiteral(ORBELINE_TEST_SOURCE_DIR "/http_server.py")});
        server.start();
        ASSERT_TRUE(server.waitForStarted(5000)) << server.errorString().toStdString();
        // The script's first output line is its port. The loop waits for a whole line in slices of
        // 100 ms, for ten seconds at most, and stops early when the script has already ended.
        QDeadlineTimer deadline(10000);
        while (!server.canReadLine() && !deadline.hasExpired() && server.state() == QProcess::Running)
            server.waitForReadyRead(100);
        // An empty or non-numeric line converts to 0, so one check covers both a silent script and
        // a broken one, and the script's error output then explains the failure.
        port = server.readLine().trimmed().toUShort();
        ASSERT_NE(port, 0) << server.readAllStandardError().toStdString();

        client.on_doc_begin = [this] {
            events.push_back("begin");
            // QBuffer ignores setData while it is open, so the emptying has to come before open.
            page.setData({});
            page.open(QIODevice::WriteOnly);
            client.set_body_stream(&page);
        };
        // Closing the buffer lets the setData of the next fetch take effect. Taking the stream
        // away from the client leaves it no pointer to a finished page.
        client.on_doc_end = [this] {
            events.push_back("end");
            page.close();
            client.set_body_stream(nullptr);
        };
        client.on_request_done = [this] { events.push_back("done"); };
    }

    void TearDown() override
    {
        // Closing the channel gives the script end of file on its input, and it gets two seconds
        // to leave by itself. After a kill the second wait makes sure the process is gone before
        // the QProcess is destroyed.
        server.closeWriteChannel();
        if (!server.waitForFinished(2000)) {
            server.kill();
            server.waitForFinished(5000);
        }
    }

    // A port of 0 selects the test server's own. The path is filled in last, so a percent sign in
    // it cannot be taken for a place marker by a later arg call.
    QUrl address(const QString& path_and_query, quint16 on_port = 0) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(on_port ? on_port : port).arg(path_and_query));
    }

    // Empties the log and the page first, so whatever a test finds afterwards comes from this get,
    // even when no document ever began. Tests that call get directly go without this clearing.
    bool fetch(const QString& path_and_query)
    {
        events.clear();
        page.setData({});
        client.set_url(address(path_and_query));
        return client.get();
    }

    QProcess server;
    quint16 port = 0;
    HttpClient client;
    QBuffer page;
    // One entry for each callback in the order they ran, so comparing the whole list checks order
    // and number at once.
    Events events;
};

TEST_F(HttpClientTest, FetchesEachPageExactlyAsServed)
{
    struct Case {
        const char* path;
        const QByteArray& body;
        const char* name;
    };
    // The first page is asked for again after the second, so that a body, name or header left over
    // from the get before would show.
    const Case cases[] = {
        {"/beg_hsc.htm", kBeginnerPage, "beg_hsc.htm"},
        {"/reg_hsc.htm", kRegularPage, "reg_hsc.htm"},
        {"/beg_hsc.htm", kBeginnerPage, "beg_hsc.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(fetch(c.path));
        EXPECT_EQ(page.data(), c.body);
        EXPECT_EQ(client.status_code(), 200);
        EXPECT_EQ(client.reason_phrase(), "OK");
        EXPECT_EQ(client.request_error(), 0);
        EXPECT_EQ(client.document_name(), c.name);
        // The list is searched for whole entries, so each header must be kept as name, colon,
        // space and value, without its line end.
        EXPECT_TRUE(client.received_header_lines().contains("Content-Type: text/html"));
        EXPECT_TRUE(client.received_header_lines().contains(QStringLiteral("Content-Length: %1").arg(c.body.size())));
        EXPECT_THAT(events, ElementsAre("begin", "end", "done"));
        EXPECT_EQ(client.body_stream(), nullptr);
    }
}

TEST_F(HttpClientTest, HeaderLinesKeepTheOrderTheyArrivedIn)
{
    ASSERT_TRUE(fetch("/beg_hsc.htm"));
    const QStringList lines = client.received_header_lines();
    const qsizetype first = lines.indexOf("X-Order-A: 1");
    const qsizetype second = lines.indexOf("X-Order-B: 2");
    const qsizetype third = lines.indexOf("X-Order-C: 3");
    // indexOf gives -1 for a missing line, so the sums below mean something only once the first
    // line is found. They then cover the other two as well, since first + 1 is at least 1 and
    // never matches -1.
    ASSERT_GE(first, 0) << lines.join('|').toStdString();
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    EXPECT_LT(lines.indexOf("Content-Type: text/html"), first);
}

// With a bad status the phrase is the server's own; with a good status but no body it is the
// client's text. In both cases the server's status number is kept, unlike the failures further
// down that report 404.
TEST_F(HttpClientTest, AnswersWithoutADocumentFailWithTheServersStatus)
{
    struct Case {
        const char* path;
        int status;
        const char* phrase;
        int error;
    };
    const Case cases[] = {
        {"/missing.htm", 404, "No Such Table", HttpClient::HttpStatus},
        {"/empty.htm", 200, "No document received", HttpClient::NoDocument},
        {"/nothing.htm", 204, "No document received", HttpClient::NoDocument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(fetch(c.path));
        EXPECT_EQ(client.status_code(), c.status);
        EXPECT_EQ(client.reason_phrase(), c.phrase);
        EXPECT_EQ(client.request_error(), c.error);
        // Without a body no document begins, so the stream is never opened and only the end of the
        // request is reported.
        EXPECT_THAT(events, ElementsAre("done"));
        EXPECT_TRUE(page.data().isEmpty());
    }
}

TEST_F(HttpClientTest, RefusedConnectionFailsAndForgetsTheEarlierAnswer)
{
    // A successful get comes first so that there are a status, a phrase and header lines to
    // forget.
    ASSERT_TRUE(fetch("/beg_hsc.htm"));
    const quint16 closed = closed_port();
    ASSERT_NE(closed, 0);
    // The second get bypasses fetch because it needs another port, so the log is cleared by hand.
    events.clear();
    client.set_url(address("/beg_hsc.htm", closed));

    EXPECT_FALSE(client.get());
    // No server answered here, so this 404 is the client's own. Only request_error tells it from a
    // 404 that was really sent, which comes with HttpStatus.
    EXPECT_EQ(client.status_code(), 404);
    EXPECT_EQ(client.reason_phrase(), "Connection refused");
    EXPECT_EQ(client.request_error(), HttpClient::ConnectionRefused);
    EXPECT_THAT(client.received_header_lines(), IsEmpty());
    EXPECT_THAT(events, ElementsAre("done"));
}

TEST_F(HttpClientTest, OversizedPageStopsAtTheLimitAndStillEndsTheDocument)
{
    EXPECT_FALSE(fetch("/huge.htm"));
    EXPECT_EQ(client.status_code(), 404);
    EXPECT_EQ(client.reason_phrase(), "Page larger than 1048576 bytes");
    EXPECT_EQ(client.request_error(), HttpClient::TooLarge);
    EXPECT_THAT(events, ElementsAre("begin", "end", "done"));
    // How many bytes are in when the client stops is not fixed, so only the bounds are checked.
    // Comparing with as many x characters shows that the stored part is undamaged.
    EXPECT_GT(page.data().size(), 0);
    EXPECT_LE(page.data().size(), 1048576);
    EXPECT_EQ(page.data(), QByteArray(page.data().size(), 'x'));
}

// The limit is inclusive. The page has 181 bytes: a limit of 181 lets it through, and one of 180
// ends in TooLarge, after the document has begun.
TEST_F(HttpClientTest, SizeLimitAllowsABodyOfExactlyThatSize)
{
    const struct {
        qint64 limit;
        bool received;
    } cases[] = {
        {kBeginnerPage.size(), true},
        {kBeginnerPage.size() - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        client.set_size_limit(c.limit);
        EXPECT_EQ(fetch("/beg_hsc.htm"), c.received);
        EXPECT_EQ(client.request_error(), c.received ? HttpClient::NoError : HttpClient::TooLarge);
        EXPECT_THAT(events, ElementsAre("begin", "end", "done"));
    }
}

TEST_F(HttpClientTest, SlowPageIsAbandonedAtTheTimeLimit)
{
    // The phrase gives the limit in seconds, with the singular for exactly one: 1000 ms reads "1
    // second" and 500 ms reads "0.5 seconds".
    const struct {
        std::chrono::milliseconds limit;
        const char* phrase;
    } cases[] = {
        {1000ms, "Timed out after 1 second"},
        {500ms, "Timed out after 0.5 seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        client.set_time_limit(c.limit);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(fetch("/slow.htm"));
        // The bounds leave room for a timer that fires a little early and for a busy machine: a
        // limit of 500 ms must end the get after at least 450 ms and before 3500 ms.
        EXPECT_GE(clock.elapsed(), c.limit.count() - 50);
        EXPECT_LT(clock.elapsed(), c.limit.count() + 3000);
        EXPECT_EQ(client.status_code(), 404);
        EXPECT_EQ(client.reason_phrase(), c.phrase);
        EXPECT_EQ(client.request_error(), HttpClient::TimedOut);
        EXPECT_THAT(events, ElementsAre("begin", "end", "done"));
        // What arrived before the time ran out stays in the stream, so a caller has to go by the
        // result of get and not by whether there is data.
        EXPECT_EQ(page.data(), "<html>the rest comes much later\n");
    }
}

TEST_F(HttpClientTest, QueryIsSentButNotPartOfTheDocumentName)
{
    // The served page is the query itself, which shows what was sent. The document name is only
    // the last part of the path, without the directory or the query.
    ASSERT_TRUE(fetch("/tables/echo_query.htm?season=7&page=2"));
    EXPECT_EQ(page.data(), "season=7&page=2");
    EXPECT_EQ(client.document_name(), "echo_query.htm");
}

TEST_F(HttpClientTest, AsksForAFreshCopyWithAPlainGet)
{
    ASSERT_TRUE(fetch("/echo_request.htm"));
    const QString request = QString::fromLatin1(page.data());
    // The line break right after the path matters: a full address or a query in the request line
    // would not match.
    EXPECT_TRUE(request.startsWith("GET /echo_request.htm\n")) << request.toStdString();
    EXPECT_TRUE(request.contains("\nCache-Control: no-cache\n")) << request.toStdString();
}

// The test server stands in as the proxy: a proxied request would reach it
// with the full address in its request line. Loopback addresses never go
// through a proxy anyway, so the page is asked for at 0.0.0.0.
TEST_F(HttpClientTest, GoesDirectEvenWhenTheApplicationHasAProxy)
{
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", port));
    client.set_url(QUrl(QStringLiteral("http://0.0.0.0:%1/echo_request.htm").arg(port)));
    const bool received = client.get();
    // The application proxy belongs to the whole process. It is put back before the first
    // assertion, because a failing ASSERT leaves the test at once and later tests would run with
    // the proxy.
    QNetworkProxy::setApplicationProxy(before);

    ASSERT_TRUE(received) << client.reason_phrase().toStdString();
    EXPECT_TRUE(page.data().startsWith("GET /echo_request.htm\n")) << page.data().toStdString();
}

TEST_F(HttpClientTest, UnknownHostFails)
{
    client.set_time_limit(30s);  // a resolver with no network may take its time to say no
    // Names under .invalid are reserved and never resolve, so no real host can answer.
    client.set_url(QUrl("http://orbeline.invalid/beg_hsc.htm"));
    EXPECT_FALSE(client.get());
    EXPECT_EQ(client.status_code(), 404);
    EXPECT_EQ(client.reason_phrase(), "Host not found");
    EXPECT_EQ(client.request_error(), HttpClient::HostNotFound);
    EXPECT_THAT(events, ElementsAre("done"));
}

TEST_F(HttpClientTest, FollowsARedirectOnTheSameScheme)
{
    ASSERT_TRUE(fetch("/moved.htm"));
    EXPECT_EQ(page.data(), kBeginnerPage);
    EXPECT_EQ(client.status_code(), 200);
    // The name and url still follow the address asked for; only final_url moves on to where the
    // page was found.
    EXPECT_EQ(client.document_name(), "moved.htm");
    EXPECT_EQ(client.url(), address("/moved.htm"));
    EXPECT_EQ(client.final_url(), address("/beg_hsc.htm"));
    EXPECT_THAT(events, ElementsAre("begin", "end", "done"));
}

// A page counts only with exactly its announced length or its last chunk;
// anything the connection's end cut off is a failed retrieval, never a page.
TEST_F(HttpClientTest, OnlyACompleteBodyIsAPage)
{
    // With 181 bytes in the page, cut_short announces 281 and must report "181 of 281", while
    // reset stops halfway and must report "90 of 181", the half being rounded down.
    const qsizetype size = kBeginnerPage.size();
    const struct {
        const char* path;
        bool received;
        int error;
        QString phrase;
    } cases[] = {
        {"/chunked.htm", true, HttpClient::NoError, "OK"},
        {"/cut_short.htm", false, HttpClient::Incomplete,
         QString("Page cut short: %1 of %2 bytes arrived").arg(size).arg(size + 100)},
        {"/reset.htm", false, HttpClient::Incomplete,
         QString("Page cut short: %1 of %2 bytes arrived").arg(size / 2).arg(size)},
        {"/chunked_cut.htm", false, HttpClient::Incomplete, "Page cut short before its last chunk"},
        {"/no_length.htm", false, HttpClient::Incomplete, "Page length not announced, so it cannot be known complete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fetch(c.path), c.received);
        EXPECT_EQ(client.request_error(), c.error);
        EXPECT_EQ(client.reason_phrase(), c.phrase);
        EXPECT_EQ(client.status_code(), c.received ? 200 : 404);
        EXPECT_THAT(events, ElementsAre("begin", "end", "done"));
        // A failed get may leave part of the page in the stream, but only its beginning, and even
        // the whole page counts as failed when more was announced. An empty part passes too.
        if (c.received)
            EXPECT_EQ(page.data(), kBeginnerPage);
        else
            EXPECT_TRUE(kBeginnerPage.startsWith(page.data()));
    }
}

TEST_F(HttpClientTest, AnAnswerThatIsNotHttpFails)
{
    EXPECT_FALSE(fetch("/not_http.htm"));
    EXPECT_EQ(client.request_error(), HttpClient::BadReply);
    EXPECT_EQ(client.reason_phrase(), "Not an HTTP reply");
    EXPECT_THAT(events, ElementsAre("done"));
}

// Redirects stay on the server asked: same host, same port, five at most.
TEST_F(HttpClientTest, RedirectsAreFollowedOnlyOnTheSameServer)
{
    // A redirect to this port must be refused before connecting: if the client tried it, the error
    // would be ConnectionRefused and not RedirectElsewhere.
    const quint16 closed = closed_port();
    ASSERT_NE(closed, 0);
    // The final address is the last one asked, never one a refused redirect named.
    const struct {
        QString path;
        bool received;
        int error;
        // Host and port of the refused redirect; empty for the other outcomes, including too many
        // redirects.
        QString target;
        QString final_path;
    } cases[] = {
        {"/beg_hsc.htm", true, HttpClient::NoError, "", "/beg_hsc.htm"},
        {"/hops.htm?5", true, HttpClient::NoError, "", "/hops.htm?0"},
        {"/hops.htm?6", false, HttpClient::TooManyRedirects, "", "/hops.htm?1"},
        {"/elsewhere.htm", false, HttpClient::RedirectElsewhere, QString("localhost:%1").arg(port), "/elsewhere.htm"},
        {QString("/other_port.htm?%1").arg(closed), false, HttpClient::RedirectElsewhere,
         QString("127.0.0.1:%1").arg(closed), QString("/other_port.htm?%1").arg(closed)},
    };
    // Each hop lowers the number in the query by one. From 5, five redirects lead to 0 and the
    // page; from 6, the fifth leads to 1, whose own redirect would be the sixth and is not
    // followed. Hosts are compared by name, so localhost is refused although the server was asked
    // as 127.0.0.1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(fetch(c.path), c.received);
        EXPECT_EQ(client.request_error(), c.error);
        EXPECT_EQ(client.redirect_target(), c.target);
        EXPECT_EQ(client.final_url(), address(c.final_path));
        if (c.error == HttpClient::RedirectElsewhere) {
            EXPECT_EQ(client.reason_phrase(), "Redirect to another host refused: " + c.target);
        }
        EXPECT_EQ(page.data(), c.received ? kBeginnerPage : QByteArray());
    }
}

TEST_F(HttpClientTest, CancelEndsTheGetAtOnce)
{
    client.set_time_limit(20s);
    // The timer fires while get is waiting, so cancel is called from inside the running get. With
    // a time limit of 20 seconds, an end within two can only come from the cancel.
    QTimer::singleShot(300ms, [&] { client.cancel(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(fetch("/slow.htm"));
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(client.request_error(), HttpClient::Cancelled);
    EXPECT_EQ(client.reason_phrase(), "Cancelled");
    EXPECT_THAT(events, ElementsAre("begin", "end", "done"));

    // The client is ready for the next page at once.
    EXPECT_TRUE(fetch("/beg_hsc.htm"));
    EXPECT_EQ(page.data(), kBeginnerPage);
}

TEST_F(HttpClientTest, RefusesARedirectToAnotherKindOfAddress)
{
    EXPECT_FALSE(fetch("/moved_to_ftp.htm"));
    EXPECT_EQ(client.status_code(), 404);
    // A redirect that leaves the web schemes gets the same error as such an address set directly,
    // not RedirectElsewhere.
    EXPECT_EQ(client.request_error(), HttpClient::NotAWebAddress);
    EXPECT_EQ(client.reason_phrase(), "Not a web address");
    EXPECT_THAT(events, ElementsAre("done"));
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched)
{
    // The file exists, since the fixture has just run it, so the failure comes from the scheme and
    // not from a missing file.
    client.set_url(QUrl::fromLocalFile(QStringLiteral(ORBELINE_TEST_SOURCE_DIR "/http_server.py")));
    EXPECT_FALSE(client.get());
    EXPECT_EQ(client.request_error(), HttpClient::NotAWebAddress);
    EXPECT_EQ(client.status_code(), 404);
    EXPECT_EQ(client.reason_phrase(), "Not a web address");
    EXPECT_TRUE(page.data().isEmpty());
    EXPECT_THAT(events, ElementsAre("done"));
}

TEST_F(HttpClientTest, TimersFireWhileWaiting)
{
    bool fired = false;
    bool fired_before_done = false;
    // Replaces the fixture's callback and records whether the timer had fired by the time the
    // request ended, which shows that get keeps handling events while it waits.
    client.on_request_done = [&] { fired_before_done = fired; };
    QTimer::singleShot(50, [&] { fired = true; });

    EXPECT_TRUE(fetch("/late.htm"));
    EXPECT_TRUE(fired_before_done);
    EXPECT_EQ(page.data(), kBeginnerPage);
}

TEST_F(HttpClientTest, AGetStartedWhileWaitingIsRefusedAndLeavesTheFirstAlone)
{
    // Starts as true so that a callback that never ran cannot look like a refusal.
    bool inner_result = true;
    bool inner_ran = false;
    QTimer::singleShot(50, [&] {
        inner_ran = true;
        inner_result = client.get();
    });

    EXPECT_TRUE(fetch("/late.htm"));
    EXPECT_TRUE(inner_ran);
    EXPECT_FALSE(inner_result);
    EXPECT_EQ(page.data(), kBeginnerPage);
    EXPECT_EQ(client.status_code(), 200);
    // A single done: the refused get reports nothing, neither to the log nor over the first one's
    // results.
    EXPECT_THAT(events, ElementsAre("begin", "end", "done"));
}

TEST_F(HttpClientTest, AStreamThatRefusesTheBodyFailsTheGet)
{
    RefusingStream full_disk;
    full_disk.open(QIODevice::WriteOnly);
    // Only the begin callback is replaced. The fixture's end callback still takes the stream away,
    // so the client keeps no pointer to the local full_disk.
    client.on_doc_begin = [&] {
        events.push_back("begin");
        client.set_body_stream(&full_disk);
    };

    EXPECT_FALSE(fetch("/beg_hsc.htm"));
    EXPECT_EQ(client.status_code(), 404);
    EXPECT_EQ(client.reason_phrase(), "The page could not be stored");
    EXPECT_EQ(client.request_error(), HttpClient::WriteFailed);
    EXPECT_THAT(events, ElementsAre("begin", "end", "done"));
}

}  // namespace
