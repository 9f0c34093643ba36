/*
 * Runs SmtpClient over real sockets against smtp_server.py, a separate process whose mode decides
 * how it answers. The fixture's callbacks feed the client its body lines and collect its exchange
 * log, so a test can compare three things: the result of mail(), the log, and what the server
 * reports having received. The server tells its port and its records as lines on its standard
 * output, which MailServer reads with a deadline. A test first calls start_server(), which gives
 * the client its usual settings, then changes what it wants to test, and then mails.
 */
#include "platform/SmtpClient.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

const QString kSender = "player@orbeline.test";
const QStringList kRecipients = {"highscores@example.org", "archive@example.org"};

// What the test server recorded of one delivered message.
struct Delivery {
    QString helo;
    QString sender;
    QStringList recipients;
    // The message as received, line ends included: every line still ends in CR LF.
    QByteArray data;

    // Cuts at the line feed alone, so each line keeps its CR, and an empty piece follows the last
    // line feed.
    QList<QByteArray> lines() const { return data.split('\n'); }

    QList<QByteArray> headers() const
    {
        QList<QByteArray> result;
        for (const QByteArray& line : lines()) {
            // The first line that is nothing but its CR separates the headers from the body.
            if (line == "\r")
                break;
            result.push_back(line.chopped(1));
        }
        return result;
    }

    // The lines after the empty one, without the CR LF that ends each.
    QList<QByteArray> body() const
    {
        const QList<QByteArray> all = lines();
        QList<QByteArray> result;
        bool in_body = false;
        // Stops before the last piece, which is what follows the final line feed and not a line.
        for (qsizetype i = 0; i + 1 < all.size(); ++i) {
            if (in_body)
                result.push_back(all[i].chopped(1));
            // Set after the line has been dealt with, so the separating empty line stays out while
            // later empty lines, being part of the text, are kept.
            in_body = in_body || all[i] == "\r";
        }
        return result;
    }
};

// smtp_server.py in one of its modes; gone when this object is.
class MailServer {
public:
    // Starts the script and waits up to 10 seconds for its first line, the port it listens on. If
    // there is no such line, or it is no number, the port is 0, which start_server() reports as a
    // failed start.
    explicit MailServer(const QString& mode, double delay_seconds = 0)
    {
        process_.start("/usr/bin/python3",
                       {QString(ORBELINE_TEST_SOURCE_DIR "/smtp_server.py"), mode, QString::number(delay_seconds)});
        const std::optional<QByteArray> first = read_line(QDeadlineTimer(10s));
        port_ = first ? static_cast<quint16>(first->trimmed().toUInt()) : 0;
    }

    // Closes the script's input and gives it 2 seconds to end by itself before killing it. The
    // second wait lets the killed process be collected before the QProcess is destroyed.
    ~MailServer()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(2000)) {
            process_.kill();
            process_.waitForFinished(2000);
        }
    }

    quint16 port() const { return port_; }
    QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }

    // What a relay of our own received on one connection, and how the client ended it.
    std::optional<QJsonObject> next_record(std::chrono::milliseconds wait)
    {
        const std::optional<QByteArray> line = read_line(QDeadlineTimer(wait));
        if (!line)
            return std::nullopt;
        // A line that is no JSON object gives an empty object, so the fields a test asks for are
        // then empty.
        return QJsonDocument::fromJson(*line).object();
    }

    std::optional<Delivery> next_delivery(std::chrono::milliseconds wait)
    {
        const std::optional<QJsonObject> next = next_record(wait);
        if (!next)
            return std::nullopt;
        const QJsonObject& record = *next;
        Delivery delivery;
        delivery.helo = record["helo"].toString();
        delivery.sender = record["mail_from"].toString();
        for (const QJsonValue& recipient : record["rcpt_tos"].toArray())
            delivery.recipients.push_back(recipient.toString());
        // The script passes each byte of the message as the character with that number, so Latin-1
        // gives the bytes back unchanged. This holds for UTF-8 messages too: the bytes C3 and BC
        // arrive as two characters.
        delivery.data = record["data"].toString().toLatin1();
        return delivery;
    }

private:
    std::optional<QByteArray> read_line(QDeadlineTimer deadline)
    {
        // Lines already buffered are taken first. Two records can arrive together, and waiting for
        // new data would then time out with the second one at hand.
        while (!process_.canReadLine()) {
            if (deadline.hasExpired() || !process_.waitForReadyRead(int(deadline.remainingTime())))
                return std::nullopt;
        }
        return process_.readLine();
    }

    QProcess process_;
    quint16 port_ = 0;
};

// Names a parameterised test after its case: letters and digits only.
std::string case_name(const char* text)
{
    std::string name;
    for (const char* c = text; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// True for the characters below 0x20, tab included, and for 0x7F: those that could end or distort
// a line of the exchange.
bool has_control_character(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

// Holds the client, its server and what passed between them. The callbacks refer to log, body and
// asked, so a test can change the body up to the moment it mails.
class SmtpClientTest : public ::testing::Test {
protected:
    // Sets all client fields through use_port(), so a test makes its own changes after this call,
    // not before.
    void start_server(const QString& mode, double delay_seconds = 0)
    {
        server = std::make_unique<MailServer>(mode, delay_seconds);
        ASSERT_NE(server->port(), 0) << "the test mail server did not start: " << server->errors().toStdString();
        use_port(server->port());
    }

    // Gives the client its usual settings with or without a server behind the port. It resets the
    // host and the time limit as well, so tests that need others set them afterwards.
    void use_port(quint16 port)
    {
        client.host = "127.0.0.1";
        client.port = port;
        client.sign_on = "player.test";
        client.from_name = kSender;
        client.recipients = kRecipients;
        client.hdr_from = "Orbeline Player <player@orbeline.test>";
        client.hdr_to = "Highscores <highscores@example.org>";
        client.hdr_subject = "Orbeline highscores";
        client.time_out = 5s;
        client.on_display = [this](const QString& line) { log.push_back(line); };
        // The client asks for lines counted from 1 until it is told there are no more. A body of
        // two lines therefore takes three questions, the last of which sets more to false.
        client.on_get_data = [this](int line_num, QString& line, int max_len, bool& more) {
            asked.push_back({line_num, max_len});
            if (line_num > body.size())
                more = false;
            else
                line = body[line_num - 1];
        };
    }

    // The first place where exactly this line stands, or -1 if it was not logged.
    qsizetype log_index(const QString& line) const { return log.indexOf(line); }
    bool logged(const QString& line) const { return log.contains(line); }
    // Compares beginnings, whereas logged() wants the whole line: "> " counts everything the
    // client sent.
    qsizetype count_logged(const QString& prefix) const
    {
        return std::count_if(log.begin(), log.end(), [&](const QString& l) { return l.startsWith(prefix); });
    }

    // Proves an absence, so it takes the full 300 ms whenever it succeeds.
    void expect_nothing_delivered() { EXPECT_FALSE(server->next_delivery(300ms).has_value()); }

    void TearDown() override
    {
        // Quitting comes first, while the server can still answer and the log still exists: log is
        // declared after client, so it would be destroyed before it, and the callback writes to
        // it.
        client.quit();
        server.reset();
    }

    std::unique_ptr<MailServer> server;
    platform::SmtpClient client;
    QStringList log;
    QStringList body = {"Player: Anna", "Score: 1234"};
    // The line number and greatest length of each question the client put for the body.
    std::vector<std::pair<int, int>> asked;
};

TEST_F(SmtpClientTest, DeliversEnvelopeAndHeadersAndTalksPlainSmtp)
{
    start_server("accept");
    // The Date header has whole seconds, so it can lie up to a second before the exact time; the
    // second taken off here allows for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    ASSERT_TRUE(client.mail());
    EXPECT_EQ(client.last_reply_code(), 250);
    EXPECT_TRUE(client.is_connected());

    const std::optional<Delivery> delivery = server->next_delivery(5s);
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->helo, "player.test");
    EXPECT_EQ(delivery->sender, kSender);
    EXPECT_EQ(delivery->recipients, kRecipients);
    // As many line feeds as CR LF pairs means that no line feed stands alone.
    EXPECT_EQ(delivery->data.count('\n'), delivery->data.count("\r\n"));

    const QList<QByteArray> headers = delivery->headers();
    ASSERT_EQ(headers.size(), 6);
    EXPECT_EQ(headers[0], "From: Orbeline Player <player@orbeline.test>");
    EXPECT_EQ(headers[1], "To: Highscores <highscores@example.org>");
    EXPECT_EQ(headers[2], "Subject: Orbeline highscores");
    EXPECT_EQ(headers[3], "Mime-Version: 1.0");
    EXPECT_EQ(headers[4], "Content-Type: text/plain; charset=\"iso-8859-1\"");
    ASSERT_TRUE(headers[5].startsWith("Date: "));
    // Skips the 6 characters of "Date: ".
    const QDateTime date = QDateTime::fromString(QString::fromLatin1(headers[5].mid(6)), Qt::RFC2822Date);
    ASSERT_TRUE(date.isValid()) << headers[5].toStdString();
    EXPECT_GE(date, before);
    EXPECT_LE(date, QDateTime::currentDateTime().addSecs(1));
    EXPECT_EQ(delivery->body(), (QList<QByteArray>{"Player: Anna", "Score: 1234"}));

    const QStringList in_order = {"Connected with SMTP server",
                                  "< 220 mail.test.example test server",
                                  "> HELO player.test",
                                  "< 250 mail.test.example",
                                  "> MAIL FROM:<player@orbeline.test>",
                                  "> RCPT TO:<highscores@example.org>",
                                  "> RCPT TO:<archive@example.org>",
                                  "> DATA",
                                  "> From: Orbeline Player <player@orbeline.test>",
                                  "> ",
                                  "> Player: Anna",
                                  "> Score: 1234",
                                  "> .",
                                  "< 250 Message accepted for delivery"};
    qsizetype previous = -1;
    // Each line's first place in the log has to lie after that of the line before. A missing line
    // has place -1 and fails the same check.
    for (const QString& line : in_order) {
        const qsizetype at = log_index(line);
        EXPECT_GT(at, previous) << line.toStdString() << " missing or out of order";
        previous = at;
    }
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 1023}, {2, 1023}, {3, 1023}}));

    client.quit();
    EXPECT_TRUE(logged("> QUIT"));
    EXPECT_TRUE(logged("< 221 Bye"));
    EXPECT_FALSE(client.is_connected());
    // The reply to QUIT was 221, yet the code still tells how the mail went.
    EXPECT_EQ(client.last_reply_code(), 250);
}

// One line of body text as given, as sent and as received.
struct BodyLineCase {
    const char* name;
    QString given;
    QString logged;      // as it went on the wire
    QByteArray arrived;  // after the server undid the dot doubling
};

// 1021 characters and a final mark make 1022; the mark would be the first to go if the line were
// cut. The next constant has 1023 and then 7 more, which have to be dropped at the limit of 1023.
const QString kLongest = QString(1021, QLatin1Char('x')) + QLatin1Char('!');
const QString kTooLong = QString(1023, QLatin1Char('y')) + QStringLiteral("cut off");

// A line that starts with a full stop gets another one in front, because a full stop alone ends
// the message. The doubling comes after the length limit: a full stop and kLongest make 1023
// characters, all allowed, and go out as 1024. Line breaks inside a line are removed, which joins
// its pieces to "first.QUIT" and leaves no full stop on a line of its own.
const BodyLineCase kBodyLines[] = {
    {"plain", "Score: 1234", "Score: 1234", "Score: 1234"},
    {"lone full stop", ".", "..", "."},
    {"leading full stop", ".hidden", "..hidden", ".hidden"},
    {"two full stops", "..", "...", ".."},
    {"full stop later on", "a.b.", "a.b.", "a.b."},
    {"empty", "", "", ""},
    {"1022 characters", kLongest, kLongest, kLongest.toLatin1()},
    {"longest after doubling", "." + kLongest, ".." + kLongest, ("." + kLongest).toLatin1()},
    {"longer than maxLen", kTooLong, kTooLong.left(1023), kTooLong.left(1023).toLatin1()},
    {"line breaks inside", "first\r\n.\r\nQUIT\n", "first.QUIT", "first.QUIT"},
    {"tab kept", "a\tb", "a\tb", "a\tb"},
    {"latin-1", QString::fromUtf8("Grüße"), QString::fromUtf8("Grüße"),
     "Gr\xfc\xdf"
     "e"},
};

// All cases go into one message. If one of them ended it early, or split into two lines, the
// number of lines would be wrong and the later ones would shift.
TEST_F(SmtpClientTest, BodyLinesArriveWholeInOrder)
{
    start_server("accept");
    body.clear();
    QList<QByteArray> expected;
    for (const BodyLineCase& c : kBodyLines) {
        body.push_back(c.given);
        expected.push_back(c.arrived);
    }

    ASSERT_TRUE(client.mail());
    const std::optional<Delivery> delivery = server->next_delivery(5s);
    ASSERT_TRUE(delivery);
    const QList<QByteArray> arrived = delivery->body();
    ASSERT_EQ(arrived.size(), expected.size());
    for (qsizetype i = 0; i < arrived.size(); ++i)
        EXPECT_EQ(arrived[i], expected[i]) << kBodyLines[i].name;

    const qsizetype data_at = log_index("> DATA");
    // The first empty line sent after DATA ends the headers, so the body starts one further on. If
    // there is none, indexOf gives -1, the sum is 0 and the assertion stops the test.
    const qsizetype body_at = log.indexOf("> ", data_at) + 1;
    ASSERT_GT(body_at, 0);
    for (qsizetype i = 0; i < qsizetype(std::size(kBodyLines)); ++i)
        EXPECT_EQ(log.value(body_at + i), "> " + kBodyLines[i].logged) << kBodyLines[i].name;
    EXPECT_EQ(log.value(body_at + qsizetype(std::size(kBodyLines))), "> .");
}

TEST_F(SmtpClientTest, SecondMailReusesTheConnection)
{
    start_server("accept");
    ASSERT_TRUE(client.mail());
    // Changed between the two mails to tell them apart and to show that the headers are made anew
    // for each.
    client.hdr_subject = "Second";
    ASSERT_TRUE(client.mail());

    const std::optional<Delivery> first = server->next_delivery(5s);
    const std::optional<Delivery> second = server->next_delivery(5s);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->headers().value(2), "Subject: Orbeline highscores");
    EXPECT_EQ(second->headers().value(2), "Subject: Second");
    // One greeting and one connection for two messages: mail() leaves the connection open and uses
    // it again.
    EXPECT_EQ(count_logged("> HELO "), 1);
    EXPECT_EQ(count_logged("Connected with SMTP server"), 1);
}

TEST_F(SmtpClientTest, MultiLineRepliesAreReadToTheirLastLine)
{
    start_server("multiline");
    ASSERT_TRUE(client.mail());
    EXPECT_EQ(client.last_reply_code(), 250);
    EXPECT_TRUE(server->next_delivery(5s).has_value());
    // In a reply of several lines, a hyphen after the code announces another line and a space
    // marks the last. The client has to read up to the one with the space before it sends its next
    // command.
    EXPECT_LT(log_index("< 220-this reply goes on"), log_index("< 220 mail.test.example test server"));
    EXPECT_LT(log_index("< 354-this reply goes on"), log_index("< 354 End data with <CR><LF>.<CR><LF>"));
    EXPECT_EQ(count_logged("< 250-this reply goes on"), 5);  // HELO, MAIL, two RCPT, end of data

    client.quit();
    EXPECT_TRUE(logged("< 221 Bye"));
}

// What the caller asks for in char_set, against what the message then declares and contains. The
// two differ when the text doesn't fit the charset or the charset is unknown.
struct CharSetCase {
    const char* name;
    const char* char_set;
    QString subject;
    QString line;
    const char* declared;
    QByteArray sent_subject;
    QByteArray sent_line;
};

// Latin-1 as long as it holds the text; otherwise UTF-8, declared, with the
// header fields that need it in encoded words, and never a "?" in the place
// of a character.
const CharSetCase kCharSets[] = {
    {"latin-1 text", "iso-8859-1", QString::fromUtf8("Grüße"), QString::fromUtf8("Grüße été"), "iso-8859-1",
     "Subject: Gr\xfc\xdf"
     "e",
     "Gr\xfc\xdf"
     "e \xe9t\xe9"},
    {"utf-8 asked for", "utf-8", QString::fromUtf8("Grüße"), QString::fromUtf8("Grüße été"), "utf-8",
     "Subject: =?utf-8?B?R3LDvMOfZQ==?=",
     "Gr\xc3\xbc\xc3\x9f"
     "e \xc3\xa9t\xc3\xa9"},
    {"unknown charset", "no-such-charset", QString::fromUtf8("Grüße"), QString::fromUtf8("Grüße été"), "iso-8859-1",
     "Subject: Gr\xfc\xdf"
     "e",
     "Gr\xfc\xdf"
     "e \xe9t\xe9"},
    {"body beyond latin-1", "iso-8859-1", "Scores", QString::fromUtf8("Łódź Ωmega 東京"), "utf-8", "Subject: Scores",
     "\xc5\x81\xc3\xb3"
     "d\xc5\xba \xce\xa9mega \xe6\x9d\xb1\xe4\xba\xac"},
    {"subject beyond latin-1", "iso-8859-1", QString::fromUtf8("Ωmega Grüße plain"), "plain", "utf-8",
     "Subject: =?utf-8?B?zqltZWdhIEdyw7zDn2U=?= plain", "plain"},
};

// GoogleTest finds this by overload and prints the case's name; without it a failure would show
// the bytes of the struct.
void PrintTo(const CharSetCase& c, std::ostream* out)
{
    *out << c.name;
}

class CharSetTest : public SmtpClientTest, public ::testing::WithParamInterface<CharSetCase> {};

TEST_P(CharSetTest, TextIsEncodedInTheDeclaredCharSet)
{
    start_server("accept");
    client.char_set = GetParam().char_set;
    client.hdr_subject = GetParam().subject;
    body = {GetParam().line};

    ASSERT_TRUE(client.mail());
    const std::optional<Delivery> delivery = server->next_delivery(5s);
    ASSERT_TRUE(delivery);
    const QList<QByteArray> headers = delivery->headers();
    // A UTF-8 message carries a seventh header, Content-Transfer-Encoding, which a Latin-1 message
    // doesn't have.
    const bool utf8 = QByteArray(GetParam().declared) == "utf-8";
    EXPECT_EQ(headers.value(2), GetParam().sent_subject);
    EXPECT_EQ(headers.value(4), QByteArray("Content-Type: text/plain; charset=\"") + GetParam().declared + "\"");
    EXPECT_EQ(headers.contains("Content-Transfer-Encoding: 8bit"), utf8);
    EXPECT_EQ(headers.size(), utf8 ? 7 : 6);
    EXPECT_EQ(delivery->body(), QList<QByteArray>{GetParam().sent_line});
    // No case has a question mark in its text, so one in the message would be a replaced
    // character, unless it belongs to the encoded words of the subject.
    EXPECT_FALSE(delivery->data.contains('?') && !GetParam().sent_subject.contains('?'));
}

INSTANTIATE_TEST_SUITE_P(CharSets, CharSetTest, ::testing::ValuesIn(kCharSets),
                         [](const auto& info) { return case_name(info.param.name); });

// The text of a header field in encoded words, decoded again.
QString decoded_header(const QByteArray& value)
{
    // Matches one encoded word and captures its base64. For "=?utf-8?B?zqltZWdhIEdyw7zDn2U=?=
    // plain" the captured part decodes to "Ωmega Grüße", and " plain" is added after the loop.
    static const QRegularExpression kWord(R"(=\?utf-8\?B\?([A-Za-z0-9+/=]*)\?=)");
    QByteArray text;
    qsizetype at = 0;
    bool last_was_encoded = false;
    for (auto match = kWord.globalMatch(QString::fromLatin1(value)); match.hasNext();) {
        const QRegularExpressionMatch next = match.next();
        // The text between the end of the last match and the start of this one, which was sent
        // without encoding.
        const QByteArray between = value.mid(at, next.capturedStart() - at);
        // Space between two encoded words belongs to neither.
        if (!(last_was_encoded && between.trimmed().isEmpty()))
            text += between;
        text += QByteArray::fromBase64(next.captured(1).toLatin1());
        at = next.capturedEnd();
        last_was_encoded = true;
    }
    // Bytes are collected first and decoded once at the end, together with whatever follows the
    // last word.
    return QString::fromUtf8(text + value.mid(at));
}

TEST_F(SmtpClientTest, ALongHeaderBecomesEncodedWordsThatReadAsTheText)
{
    start_server("accept");
    const QString subject = QString::fromUtf8("Ωmega-Grüße für Łódź, 東京 und São Paulo: die besten Punkte des Jahres");
    client.hdr_subject = subject;

    ASSERT_TRUE(client.mail());
    const std::optional<Delivery> delivery = server->next_delivery(5s);
    ASSERT_TRUE(delivery);
    const QByteArray sent = delivery->headers().value(2);
    ASSERT_TRUE(sent.startsWith("Subject: "));
    EXPECT_EQ(decoded_header(sent.mid(9)), subject);
    // 75 characters is the limit RFC 2047 sets for one encoded word, its markers included. The 9
    // characters skipped are "Subject: ".
    for (const QByteArray& word : sent.mid(9).split(' '))
        EXPECT_LE(word.size(), 75) << word.toStdString();
    EXPECT_TRUE(std::all_of(sent.begin(), sent.end(), [](char c) { return c > 0 && c < 0x7f; }));
}

// Whether a case fails in open() alone or in mail(), which connects by itself when there is no
// connection yet.
enum class Call { Open, Mail };

using Failure = platform::SmtpClient::Failure;

struct FailureCase {
    const char* mode;
    double server_delay;
    Call call;
    // 0 where no reply counted before the call failed, otherwise the code of the refusal.
    int reply_code;
    const char* status;
    // QUIT is expected after a refusal, when the server is still answering, and not after a
    // timeout or a closed connection.
    bool says_quit;
    Failure failure;
};

// The two "silent" cases fail the same way through either call. The delay of 60 seconds in "slow"
// is far longer than the client's limit, so only its own timeout can end that call.
const FailureCase kFailures[] = {
    {"silent", 0, Call::Open, 0, "Timed out waiting for the server", false, Failure::TimedOut},
    {"silent", 0, Call::Mail, 0, "Timed out waiting for the server", false, Failure::TimedOut},
    {"hangup", 0, Call::Open, 0, "Connection closed by the server", false, Failure::ConnectionClosed},
    {"refuse-data", 0, Call::Mail, 554, "Unexpected reply: 554", true, Failure::Refused},
    {"reject-rcpt", 0, Call::Mail, 550, "Unexpected reply: 550", true, Failure::Refused},
    {"slow", 60, Call::Mail, 0, "Timed out waiting for the server", false, Failure::TimedOut},
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.mode << (c.call == Call::Open ? " open()" : " mail()");
}

class FailureTest : public SmtpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, CallFailsAndDropsTheConnection)
{
    const FailureCase& c = GetParam();
    start_server(c.mode, c.server_delay);
    // After start_server(), which sets 5 seconds.
    client.time_out = 1s;

    QElapsedTimer clock;
    clock.start();
    const bool succeeded = c.call == Call::Open ? client.open() : client.mail();

    EXPECT_FALSE(succeeded);
    // Leaves room above the limit of 1 second, yet is short enough to show that the client did not
    // wait for the slow server.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(client.last_reply_code(), c.reply_code);
    EXPECT_TRUE(logged(c.status)) << log.join('\n').toStdString();
    EXPECT_EQ(logged("> QUIT"), c.says_quit);
    EXPECT_EQ(client.failure(), c.failure);
    EXPECT_FALSE(client.is_connected());
    expect_nothing_delivered();
}

INSTANTIATE_TEST_SUITE_P(Servers, FailureTest, ::testing::ValuesIn(kFailures), [](const auto& info) {
    return case_name(info.param.mode) + (info.param.call == Call::Open ? "_open" : "_mail");
});

// Lets the system pick a free port and closes it again on return, so that a connection to it is
// refused.
quint16 closed_port()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

TEST_F(SmtpClientTest, NoServerToTalkTo)
{
    struct Case {
        QString host;
        quint16 port;
        QString status;
    };
    // The first case reaches the machine but no server; the second fails at the name, as names
    // under .invalid are reserved and don't resolve.
    const Case cases[] = {
        {"127.0.0.1", closed_port(), "Connection refused"},
        {"mail.nonexistent.invalid", 25, "Host not found: mail.nonexistent.invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.toStdString());
        log.clear();
        use_port(c.port);
        client.host = c.host;
        client.time_out = 3s;
        EXPECT_FALSE(client.mail());
        EXPECT_EQ(client.last_reply_code(), 0);
        // The reason is the last line of the log. value() gives an empty text for an empty log, so
        // the comparison fails and nothing is read out of bounds.
        EXPECT_EQ(log.value(log.size() - 1), c.status);
        EXPECT_EQ(count_logged("> "), 0);
        EXPECT_FALSE(client.is_connected());
    }
}

// A change to one client field, the single line it must come out as, and whether the server then
// accepts the mail.
struct InjectionCase {
    const char* name;
    std::function<void(platform::SmtpClient&)> tamper;
    QString sent_line;
    bool delivered;
};

// A line break followed by a complete command, which would add a recipient if the break reached
// the server.
const QString kEvil = "\r\nRCPT TO:<evil@example.org>";

const InjectionCase kInjections[] = {
    {"sign-on", [](auto& c) { c.sign_on = "player.test" + kEvil; }, "> HELO player.testRCPT TO:<evil@example.org>",
     true},
    {"envelope sender", [](auto& c) { c.from_name = kSender + kEvil; },
     "> MAIL FROM:<player@orbeline.testRCPT TO:evil@example.org>", false},
    {"envelope sender closing its brackets", [](auto& c) { c.from_name = kSender + "> SMTPUTF8"; },
     "> MAIL FROM:<player@orbeline.test SMTPUTF8>", false},
    {"second recipient", [](auto& c) { c.recipients[1] = kRecipients[1] + kEvil; },
     "> RCPT TO:<archive@example.orgRCPT TO:evil@example.org>", false},
    {"stray controls around a recipient", [](auto& c) { c.recipients[0] = "\t" + kRecipients[0] + "\x7f\r\n"; },
     "> RCPT TO:<highscores@example.org>", true},
    {"header From", [](auto& c) { c.hdr_from = "Player\r\nBcc: evil@example.org"; },
     "> From: PlayerBcc: evil@example.org", true},
    {"header To", [](auto& c) { c.hdr_to = "x\x01y\x1fz" + kEvil; }, "> To: xyzRCPT TO:<evil@example.org>", true},
    {"subject", [](auto& c) { c.hdr_subject = "Scores\r\n.\r\n\r\nQUIT"; }, "> Subject: Scores.QUIT", true},
};

void PrintTo(const InjectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class InjectionTest : public SmtpClientTest, public ::testing::WithParamInterface<InjectionCase> {};

TEST_P(InjectionTest, PlayerTextNeverChangesTheExchange)
{
    start_server("accept");
    // Has to follow start_server(), which fills in the fields that are changed here.
    GetParam().tamper(client);

    EXPECT_EQ(client.mail(), GetParam().delivered);
    EXPECT_TRUE(logged(GetParam().sent_line)) << log.join('\n').toStdString();
    for (const QString& line : log)
        EXPECT_FALSE(has_control_character(line)) << line.toStdString();
    EXPECT_FALSE(log.contains("> RCPT TO:<evil@example.org>"));
    // After a refusal the client says QUIT once and leaves; after a delivery it keeps the
    // connection and has not said it yet.
    EXPECT_EQ(count_logged("> QUIT"), GetParam().delivered ? 0 : 1);

    if (!GetParam().delivered) {
        EXPECT_GE(client.last_reply_code(), 500);
        expect_nothing_delivered();
        return;
    }
    const std::optional<Delivery> delivery = server->next_delivery(5s);
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->recipients, kRecipients);
    // Still six headers: the text of the added lines has become part of a field and made no field
    // of its own.
    EXPECT_EQ(delivery->headers().size(), 6);
    for (const QByteArray& header : delivery->headers())
        EXPECT_FALSE(header.startsWith("Bcc") || header.startsWith("RCPT") || header.startsWith("QUIT"));
    EXPECT_EQ(delivery->body(), (QList<QByteArray>{"Player: Anna", "Score: 1234"}));
}

INSTANTIATE_TEST_SUITE_P(Fields, InjectionTest, ::testing::ValuesIn(kInjections),
                         [](const auto& info) { return case_name(info.param.name); });

TEST_F(SmtpClientTest, EventsKeepComingWhileWaiting)
{
    start_server("slow", 0.5);
    bool mailing = false;
    bool fired_while_mailing = false;
    // Fires 100 ms into a wait of half a second. The flag records whether mail() was still running
    // then, since a timer that fired only afterwards would prove nothing.
    QTimer::singleShot(100ms, [&] { fired_while_mailing = mailing; });

    mailing = true;
    const bool sent = client.mail();
    mailing = false;

    EXPECT_TRUE(sent);
    EXPECT_TRUE(fired_while_mailing);
}

TEST_F(SmtpClientTest, QuitOrCancelWhileWaitingEndsTheCall)
{
    start_server("slow", 3);
    // Both ways of stopping must end the same way. The second round mails with the same client, so
    // it also shows that a stopped client can connect again.
    const std::function<void()> stops[] = {[&] { client.quit(); }, [&] { client.cancel(); }};
    for (const auto& stop : stops) {
        log.clear();
        // Runs from the event loop that mail() keeps going while it waits; the call is thus
        // stopped from within itself.
        QTimer::singleShot(200ms, stop);

        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(client.mail());
        // Below the server's delay of 3 seconds, so the call ended by the stop and not by an
        // answer.
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(log.value(log.size() - 1), "Cancelled");
        EXPECT_EQ(client.failure(), Failure::Cancelled);
        EXPECT_EQ(client.last_reply_code(), 0);
        EXPECT_FALSE(client.is_connected());
    }
}

// Relays that answer out of turn or without end: the call fails at once as
// a protocol error, sends nothing more, and the caller's loop keeps running.
struct MisbehavingCase {
    const char* mode;
    const char* status;
    const char* never_sent;  // a line the client must not get to send
    int last_reply;          // the last reply that counted as one
};

// In "eager" the greeting, 220, still counts and what follows it unasked doesn't. In "early-250"
// the last proper reply is the 354 to DATA; the 250 came before the message was finished. The last
// two never complete a first reply, so the code stays 0.
const MisbehavingCase kMisbehaving[] = {
    {"eager", "The server spoke before it was asked", "> HELO player.test", 220},
    {"early-250", "The server spoke before it was asked", "> .", 354},
    {"flood", "Reply longer than 100 lines", "> HELO player.test", 0},
    {"endless-line", "Reply line longer than 1000 bytes", "> HELO player.test", 0},
};

void PrintTo(const MisbehavingCase& c, std::ostream* out)
{
    *out << c.mode;
}

class MisbehavingRelayTest : public SmtpClientTest, public ::testing::WithParamInterface<MisbehavingCase> {};

TEST_P(MisbehavingRelayTest, NothingCountsThatWasNotAnAnswer)
{
    start_server(GetParam().mode);
    QElapsedTimer clock;
    clock.start();
    qint64 longest_pause = 0;
    qint64 last_tick = 0;
    QTimer ticker;
    // Ticks every 10 ms and remembers the longest gap between two ticks. A client that read an
    // endless reply without returning to the event loop would show as one long gap.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest_pause = std::max(longest_pause, clock.elapsed() - last_tick);
        last_tick = clock.elapsed();
    });
    ticker.start(10ms);

    EXPECT_FALSE(client.mail());
    ticker.stop();

    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_LT(longest_pause, 500);
    EXPECT_EQ(client.failure(), Failure::ProtocolError);
    EXPECT_EQ(client.last_reply_code(), GetParam().last_reply);
    EXPECT_EQ(log.value(log.size() - 1), GetParam().status) << log.join('\n').toStdString();
    EXPECT_FALSE(logged(GetParam().never_sent));
    // However much the relay sends, the log stays bounded by the client's limit on reply lines,
    // with 6 to spare for other replies.
    EXPECT_LE(count_logged("< "), platform::SmtpClient::kMaxReplyLines + 6);
    EXPECT_FALSE(client.is_connected());
}

INSTANTIATE_TEST_SUITE_P(Relays, MisbehavingRelayTest, ::testing::ValuesIn(kMisbehaving),
                         [](const auto& info) { return case_name(info.param.mode); });

TEST_F(SmtpClientTest, ARelayThatAnswersBeforeReadingReceivesNothing)
{
    start_server("eager");
    EXPECT_FALSE(client.mail());
    const std::optional<QJsonObject> record = server->next_record(5s);
    ASSERT_TRUE(record);
    // Empty means that not even HELO was sent, seen from the relay's side and not just from the
    // client's log.
    EXPECT_EQ((*record)["received"].toString(), "");
}

// The message is out, with its full stop, before its reply counts, and QUIT
// goes out before the connection closes, which it does without a reset.
TEST_F(SmtpClientTest, AfterSuccessEverythingIsSentAndTheConnectionClosedCleanly)
{
    start_server("record");
    ASSERT_TRUE(client.mail());
    // The record tells how the connection ended, so the client has to close it before the record
    // is asked for.
    client.quit();
    EXPECT_FALSE(client.is_connected());
    EXPECT_EQ(client.failure(), Failure::None);

    const std::optional<QJsonObject> record = server->next_record(5s);
    ASSERT_TRUE(record);
    const QString received = (*record)["received"].toString();
    EXPECT_TRUE(received.startsWith("HELO player.test\r\nMAIL FROM:<player@orbeline.test>\r\n"))
        << received.toStdString();
    // Checks the end of the headers, the text and the closing full stop in one piece, so nothing
    // can stand between them.
    EXPECT_TRUE(received.contains("\r\n\r\nPlayer: Anna\r\nScore: 1234\r\n.\r\n")) << received.toStdString();
    EXPECT_TRUE(received.endsWith(".\r\nQUIT\r\n")) << received.toStdString();
    // "eof" is an orderly close.
    EXPECT_EQ((*record)["ended"].toString(), "eof");
}

// An envelope address goes out as ASCII of a path's length, or not at all.
TEST_F(SmtpClientTest, AddressesThatCannotBeSentStopTheMailBeforeAnyConnection)
{
    start_server("accept");
    // 242 letters and the 12 characters of "@example.org" make 254, the greatest length accepted;
    // one more letter in front is the case that is refused.
    const QString longest = QString(242, QLatin1Char('a')) + "@example.org";
    ASSERT_EQ(longest.size(), 254);
    const struct {
        const char* why;
        QString sender;
        QString recipient;
        bool usable;
    } cases[] = {
        {"accented sender", QString::fromUtf8("jörg@example.org"), kRecipients[0], false},
        {"accented recipient", kSender, QString::fromUtf8("scores@exämple.org"), false},
        {"sender one too long", "a" + longest, kRecipients[0], false},
        {"sender as long as a path may be", longest, kRecipients[0], true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        log.clear();
        client.from_name = c.sender;
        client.recipients = {c.recipient};
        const bool sent = client.mail();
        // For the usable address only this is checked: the client must not turn it down itself.
        // What the server says to it is left open.
        EXPECT_EQ(client.failure() == Failure::AddressNotUsable, !c.usable);
        if (c.usable)
            continue;
        EXPECT_FALSE(sent);
        EXPECT_EQ(count_logged("> "), 0);
        EXPECT_FALSE(logged("Connected with SMTP server"));
        // As the first line of the log, the reason comes before any attempt to connect.
        EXPECT_TRUE(log.value(0).startsWith("Address cannot be used: ")) << log.join('\n').toStdString();
    }
}

// A multipart message cut at its boundary: the lines of each part, headers,
// empty line and content, without the CR LF that ends each.
struct MimeParts {
    QByteArray boundary;
    std::vector<QList<QByteArray>> parts;
    bool closed = false;  // the closing delimiter was the last line

    explicit MimeParts(const Delivery& delivery)
    {
        // The raw string needs a delimiter of its own because the pattern contains a closing
        // bracket followed by a quote, which would end a plain one.
        static const QRegularExpression kBoundary(R"re(^Content-Type: multipart/mixed; boundary="([^"]+)"$)re");
        for (const QByteArray& header : delivery.headers()) {
            const QRegularExpressionMatch match = kBoundary.match(QString::fromLatin1(header));
            if (match.hasMatch())
                boundary = match.captured(1).toLatin1();
        }
        // A message without a multipart header leaves parts empty and closed false.
        if (boundary.isEmpty())
            return;
        for (const QByteArray& line : delivery.body()) {
            // The closing delimiter is the opening one with two more hyphens, and both are
            // compared as whole lines, so a text line "--" is content.
            if (line == "--" + boundary + "--")
                closed = true;
            else if (line == "--" + boundary)
                parts.emplace_back();
            else if (closed || parts.empty())
                return;  // no line may follow the end, nor come before the first part
            else
                parts.back().push_back(line);
        }
    }

    // The first empty line divides a part. In a part without one, indexOf gives -1, and both
    // functions then return the whole part.
    static QList<QByteArray> headers(const QList<QByteArray>& part) { return part.mid(0, part.indexOf("")); }
    static QList<QByteArray> content(const QList<QByteArray>& part) { return part.mid(part.indexOf("") + 1); }
};

// Mailed once as text alone and once with files: the text's part is the
// first message's text, its headers and lines byte for byte, and each file
// comes back whole from its base64.
TEST_F(SmtpClientTest, AttachmentsFollowTheTextUnchangedInPartsOfTheirOwn)
{
    start_server("accept");
    // All 256 byte values, among them zero, CR and LF; repeated 7 times they make the 1792 bytes
    // named in the log line below.
    QByteArray every_byte;
    for (int b = 0; b < 256; ++b)
        every_byte += char(b);
    const std::vector<platform::SmtpClient::Attachment> files = {
        {"application/x-orbeline-replay", "entry-1.replay", "orbeline replay 1\nscore 120\n"},
        {"application/octet-stream", "every_byte.bin", every_byte.repeated(7)},
        {"application/x-orbeline-replay", "entry-3.replay", QByteArray(57, 'x')},  // exactly one line of base64
    };
    const struct {
        const char* why;
        QString line;
        QByteArray text_headers;
    } cases[] = {
        {"latin-1", QString::fromUtf8("Grüße"), "Content-Type: text/plain; charset=\"iso-8859-1\""},
        {"utf-8", QString::fromUtf8("Zoë 東京"),
         "Content-Type: text/plain; charset=\"utf-8\"\nContent-Transfer-Encoding: 8bit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Lines that could upset a multipart message: one with a leading full stop, an empty one,
        // and one that looks like the start of a delimiter.
        body = {"5000 points  by Ann", c.line, ".hidden", "", "--", "last"};
        // The round before left its files in the client, and the first message of a round must
        // have none.
        client.attachments.clear();
        ASSERT_TRUE(client.mail());
        const std::optional<Delivery> single = server->next_delivery(5s);
        client.attachments = files;
        // Leaves only the second message's exchange in the log for the checks at the end.
        log.clear();
        ASSERT_TRUE(client.mail());
        const std::optional<Delivery> multi = server->next_delivery(5s);
        ASSERT_TRUE(single && multi);

        const QList<QByteArray> headers = multi->headers();
        // What a message declares about its text moves into the first part; the four headers
        // before that stay the same.
        EXPECT_EQ(headers.mid(0, 4), single->headers().mid(0, 4));  // From, To, Subject, Mime-Version
        EXPECT_TRUE(headers.value(4).startsWith("Content-Type: multipart/mixed; boundary=\""));
        EXPECT_TRUE(headers.last().startsWith("Date: "));
        const MimeParts mime(*multi);
        ASSERT_FALSE(mime.boundary.isEmpty());
        EXPECT_TRUE(mime.closed);
        ASSERT_EQ(mime.parts.size(), files.size() + 1);
        EXPECT_EQ(MimeParts::headers(mime.parts[0]).join('\n'), c.text_headers);
        EXPECT_EQ(MimeParts::content(mime.parts[0]), single->body());
        for (std::size_t k = 0; k < files.size(); ++k) {
            const QList<QByteArray>& part = mime.parts[k + 1];
            const QByteArray name = files[k].file_name.toLatin1();
            EXPECT_EQ(
                MimeParts::headers(part),
                (QList<QByteArray>{"Content-Type: " + files[k].content_type.toLatin1() + "; name=\"" + name + "\"",
                                   "Content-Transfer-Encoding: base64",
                                   "Content-Disposition: attachment; filename=\"" + name + "\""}));
            const QList<QByteArray> lines = MimeParts::content(part);
            ASSERT_FALSE(lines.isEmpty());
            // All lines but the last have to be full, 76 characters for 57 bytes. The 1792 bytes
            // give 31 full lines and one of 36 characters for the remaining 25 bytes; the file of
            // 57 bytes gives a single full line and no empty one after it.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                EXPECT_EQ(lines[i].size(), 76) << name.data();
            EXPECT_TRUE(lines.last().size() > 0 && lines.last().size() <= 76) << name.data();
            EXPECT_EQ(QByteArray::fromBase64(lines.join(), QByteArray::AbortOnBase64DecodingErrors), files[k].bytes)
                << name.data();
        }
        // A boundary occurring inside a part could cut it in two for a reader.
        for (const QList<QByteArray>& part : mime.parts)
            for (const QByteArray& line : part)
                EXPECT_FALSE(line.contains(mime.boundary)) << line.data();
        // The exchange log shows each file as one line, not its base64.
        EXPECT_TRUE(logged("> (1792 bytes of every_byte.bin in base64)"));
        // A logged line of base64 would have 76 characters after the "> ".
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const QString& l) { return l.size() == 2 + 76; }), 0);
    }
}

// What goes into a part's header is ours, but nothing odd is sent even so.
TEST_F(SmtpClientTest, AnAttachmentThatCannotGoIntoAHeaderStopsTheMail)
{
    start_server("accept");
    // Names must not be empty, go beyond 64 characters here, or hold quotes, line breaks or
    // folders. The type has to be a bare type and subtype, without parameters.
    const struct {
        const char* why;
        QString content_type;
        QString file_name;
    } cases[] = {
        {"quote in the name", "application/x-orbeline-replay", "entry\".replay"},
        {"line break in the name", "application/x-orbeline-replay", "entry.replay\r\nBcc: someone@example.org"},
        {"folder in the name", "application/x-orbeline-replay", "../entry.replay"},
        {"empty name", "application/x-orbeline-replay", ""},
        {"name too long", "application/x-orbeline-replay", QString(65, 'e')},
        {"parameter in the type", "application/x-orbeline-replay; charset=x", "entry-1.replay"},
        {"no subtype", "application", "entry-1.replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        log.clear();
        client.attachments = {{c.content_type, c.file_name, "bytes"}};
        EXPECT_FALSE(client.mail());
        EXPECT_EQ(client.failure(), Failure::AttachmentNotUsable);
        // Attachments are checked before anything is sent, so the server sees no half-finished
        // mail.
        EXPECT_EQ(count_logged("> "), 0);
        EXPECT_TRUE(log.value(0).startsWith("Attachment cannot be sent: ")) << log.join('\n').toStdString();
    }
    // Asked once after all cases, which covers them together and waits a single time.
    expect_nothing_delivered();
}

}  // namespace
