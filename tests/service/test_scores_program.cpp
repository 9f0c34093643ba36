/*
 * Runs the built orbeline-scores program as a child process on both database backends and checks
 * what it leaves behind: its exit code, its messages, the stored entries and the folder of pages.
 * A test feeds a mail to the standard input of an ingest, or calls another command, collects an
 * Outcome once the process has ended, and then reads back the pages, the replay files and the
 * listing. Entries with replays of made-up bytes go straight into the database through record,
 * which writes no page, so a render or an ingest must follow before there is anything to look at.
 * The exit codes follow sysexits: 64 for wrong arguments, 65 for a mail or request that is refused
 * for good, 75 for a failure after which the mail may be delivered again.
 */
#include "PostedGames.h"
#include "PostingMails.h"
#include "ScoreDatabase.h"
#include "ScratchFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <functional>
#include <memory>

using namespace posting_mails;

namespace {

// The code stays -1 for a process that crashed. No test expects that number, so a crash fails the
// comparison with any expected exit code.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

// Waits for the end of the process before it reads, so both channels are complete. The 50 seconds
// are longer than the 30 seconds the program waits by default for a busy database, so that wait
// alone does not use them up.
Outcome outcome_of(QProcess& process)
{
    EXPECT_TRUE(process.waitForFinished(50000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// The process comes in by reference because ASSERT_TRUE needs a function that returns void. A
// failed start leaves this helper only; the calling test goes on and fails at its later
// expectations.
void start(QProcess& process, const QStringList& arguments)
{
    process.start(ORBELINE_SCORES_PROGRAM, arguments);
    ASSERT_TRUE(process.waitForStarted());
}

// The input reaches the process now, not when the test next waits for it.
void feed(QProcess& process, const QByteArray& input)
{
    process.write(input);
    // No event loop runs here, so the waiting itself moves the bytes into the pipe. The loop also
    // ends when a wait fails, as it does when the process is gone before it has read everything.
    while (process.bytesToWrite() > 0 && process.waitForBytesWritten(10000)) {}
    // Closing the channel is what tells the program that the mail is complete; without it an
    // ingest would go on reading.
    process.closeWriteChannel();
}

// An empty input still closes the channel, so the process finds the end of its input at once.
// Tests that want a process to sit waiting for its mail call the overload above and feed it later.
void start(QProcess& process, const QStringList& arguments, const QByteArray& input)
{
    start(process, arguments);
    feed(process, input);
}

// With regular false the posting goes to the table of the difficult mode.
Mail mail_of(QStringList entries, bool regular = true)
{
    Mail mail;
    mail.entries = std::move(entries);
    mail.regular = regular;
    return mail;
}

// The middle line of each of the nine rows of a page.
QStringList rows_of(const QByteArray& page)
{
    const QStringList lines = QString::fromUtf8(page).split('\n');
    // A page that is missing or has no marker gives -1 here and so an empty list. Callers read
    // rows with value(), which then yields an empty string, and the comparison fails instead of
    // the test crashing.
    const qsizetype marker = lines.indexOf("<!-- first row -->");
    QStringList rows;
    // A row takes three lines. With the marker on line m, the middle lines are m + 2 for the first
    // row, m + 5 for the second and m + 26 for the ninth.
    for (int k = 0; marker >= 0 && k < 9; ++k)
        rows << lines.value(marker + 2 + 3 * k);
    return rows;
}

// Builds the line that rows_of picks out for a held row. Without a link the last cell is empty,
// which marks an entry that is not verified; a row nobody holds looks different again, with an
// unheld mark in that cell.
QString row(int points, const QString& name, const QString& country, const QString& replay_link = {})
{
    const QString replay = replay_link.isEmpty() ? QString() : QString("<a href=\"%1\">verified</a>").arg(replay_link);
    // The points are filled in first, then the three texts in one call, which replaces them in a
    // single pass: a percent sign inside a name would not be taken for a further place to fill.
    return QString("<TD><!--poi-->%1</TD><TD><!--nam-->%2</TD><TD><!--cou-->%3</TD><TD><!--rep-->%4</TD>")
        .arg(points)
        .arg(name, country, replay);
}

// Every command runs in a process of its own, so nothing is carried from one to the next but the
// database and the pages folder. The readers of files give empty bytes for a file that is not
// there.
class ScoresProgramTest : public ScratchFolder {
protected:
    // Returns only when the process has ended. Tests that must act while the program is still
    // running use start and outcome_of themselves.
    Outcome run(const QStringList& arguments, const QByteArray& input = {})
    {
        QProcess process;
        start(process, arguments, input);
        return outcome_of(process);
    }

    QStringList ingest_arguments(const QStringList& more = {}) const
    {
        return QStringList{"ingest", "--database", database_argument(), "--pages", pages_folder()} + more;
    }

    Outcome ingest(const QByteArray& mail, const QStringList& more = {}) { return run(ingest_arguments(more), mail); }

    // One line for each entry, of both modes unless a mode is asked for. The empty piece after the
    // last newline is dropped, so the size of the list is the number of entries. The exit code is
    // checked here, so an empty list means an empty table and not a failed command.
    QStringList listed(const QStringList& more = {})
    {
        const Outcome listing = run(QStringList{"list", "--database", database_argument()} + more);
        EXPECT_EQ(listing.code, 0) << listing.err.toStdString();
        return listing.out.split('\n', Qt::SkipEmptyParts);
    }

    QByteArray page(const char* name) const
    {
        QFile file(page_file(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Entries recorded as the ingest of a verified posting records them: a
    // replay for each, empty for one not verified.
    void record(GameMode mode, const std::vector<protocol::ScoreEntry>& entries, const std::vector<QByteArray>& replays)
    {
        service::ScoreDatabase database(database_address(), std::chrono::seconds(5));
        ASSERT_EQ(database.open(), service::ScoreDatabase::Status::Done) << database.error().toStdString();
        // Replays belong to entries by position and may be fewer than these: with Ann and Bo as
        // entries and one replay, Ann is verified and Bo is not.
        const service::Posting posting{mode, "a@example.org", entries, replays};
        ASSERT_EQ(database.write([&] { return database.add(posting, QDateTime::currentDateTimeUtc()); }),
                  service::ScoreDatabase::Status::Done);
    }

    Outcome render() { return run({"render", "--database", database_argument(), "--pages", pages_folder()}); }

    // Takes a link just as a row holds it, relative to the pages folder, so a test can follow the
    // very link it found on the page.
    QString replay_path(const QString& link) const { return QDir(pages_folder()).filePath(link); }

    QByteArray replay_file(const QString& link) const
    {
        QFile file(replay_path(link));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every file in the folder of the replays, hidden ones too.
    QStringList replay_files() const
    {
        // Hidden files are listed so that a staged file left behind shows up as a surplus name.
        // The order is by name, which puts difficult-3 before regular-1 in the expected lists.
        return QDir(pages_folder() + "/replays").entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// Bytes as a replay file may hold them, a zero byte among them.
const QByteArray kAnnsReplay("orbeline replay\0Ann 900\n", 25);
// The length is given because a plain C string would end at the first zero. The 24 bytes are 15 of
// text, the zero, 7 for the line of Bo and the zero that closes the literal.
const QByteArray kBosReplay("orbeline replay\0Bo 800\n", 24);
const QByteArray kCysReplay("orbeline replay\0Cy 50\n", 23);

TEST_P(ScoresProgramTest, AnAcceptedMailIsRecordedAndBothPagesAreWritten)
{
    const Outcome done = ingest(text_of(Mail{}));
    EXPECT_EQ(done.code, 0);
    EXPECT_TRUE(done.err.isEmpty()) << done.err.toStdString();
    // The file names mislead: beg_hsc.htm is the page of the regular mode and reg_hsc.htm that of
    // the difficult mode, which is why Ann stands on the first and the second has only unheld
    // rows.
    EXPECT_EQ(rows_of(page("beg_hsc.htm")).value(0), row(1234, "Ann", "Norway"));
    EXPECT_EQ(rows_of(page("reg_hsc.htm")).value(0),
              "<TD><!--poi-->0</TD><TD><!--nam-->-</TD><TD><!--cou-->-</TD><TD><!--rep--><!--unheld--></TD>");
    // The sender's address is kept for the keeper's listing but must not reach the pages. These
    // must also be readable by other accounts, such as the one a web server runs under.
    for (const char* name : {"beg_hsc.htm", "reg_hsc.htm"}) {
        EXPECT_FALSE(page(name).contains("example.org")) << name;
        EXPECT_TRUE(QFile::permissions(page_file(name)) & QFileDevice::ReadOther) << name;
    }
    const QStringList lines = listed();
    ASSERT_EQ(lines.size(), 1);
    // The columns are mode, rank, points, name, country and address, parted by tabs. The time of
    // the posting is not fixed, so only the start of the line is compared.
    EXPECT_TRUE(lines[0].startsWith("regular\t1\t1234\tAnn\tNorway\tann@example.org\t")) << lines[0].toStdString();
}

TEST_P(ScoresProgramTest, ARefusedMailGetsItsReasonInOneLineAndLeavesNoTrace)
{
    const Outcome refused = ingest(altered(Mail{}, "Subject: regular", "Subject: Re: regular"));
    // 65 is the code for bad data: the same mail would be refused again, so there is no use in
    // delivering it later.
    EXPECT_EQ(refused.code, 65);
    EXPECT_EQ(refused.err, "orbeline-scores: refused: the subject is not that of a highscore posting\n");
    EXPECT_TRUE(database_untouched());
    EXPECT_FALSE(QFile::exists(page_file("beg_hsc.htm")));
}

TEST_P(ScoresProgramTest, AMailLargerThanTheLimitIsReadToItsEndAndRefused)
{
    // The padding alone is 4096 KiB, more than the limit of 3584 KiB. It stands in a header of its
    // own, so the rest of the mail is as good as an unchanged one.
    const QByteArray huge = altered(Mail{}, "Date:", "X-Padding: " + QByteArray(4 * 1024 * 1024, 'x') + "\r\nDate:");
    const Outcome refused = ingest(huge);
    EXPECT_EQ(refused.code, 65);
    EXPECT_EQ(refused.err, "orbeline-scores: refused: the mail is larger than 3584 KiB\n");
}

TEST_P(ScoresProgramTest, AMailWithAReplayThatDoesNotHoldIsRefusedWhole)
{
    const GameRecord& game = posted_games::scoring_game(true);
    GameRecord undone = game;
    // The game is the same but for this last step, so the undo is the one thing that sets the
    // second replay apart from the first, which holds.
    undone.steps.push_back({RecordedStep::Kind::Undo, 0, 0, {}});
    const Mail two = mail_of({posted_games::entry_line(game), posted_games::entry_line(game, "Bo")});
    // replay_of counts entries from 0 while the messages count from 1, so the replay given for
    // index 1 is reported as that of entry 2. The first entry would pass on its own; it must not
    // be recorded either.
    const Outcome refused = ingest(multipart_text_of(
        two, {replay_of(0, posted_games::file_of(game)), replay_of(1, posted_games::file_of(undone))}));
    EXPECT_EQ(refused.code, 65);
    EXPECT_EQ(refused.err, "orbeline-scores: refused: entry 2: the replay has a move taken back\n");
    EXPECT_TRUE(database_untouched());
    EXPECT_FALSE(QFile::exists(page_file("beg_hsc.htm")));
}

// The rules play a game from a preview of three jokers as from any other, but
// no game begins with one: its replay proves nothing.
TEST_P(ScoresProgramTest, AReplayThatBeginsWithThreeJokersInThePreviewIsRefused)
{
    const GameRecord& game = posted_games::begun_with_three_jokers();
    // Makes sure the game really begins as the test needs, since the refusal below has to come
    // from these three balls.
    ASSERT_TRUE(game.preview == "JJJ");
    const Outcome refused = ingest(
        multipart_text_of(mail_of({posted_games::entry_line(game)}), {replay_of(0, posted_games::file_of(game))}));
    EXPECT_EQ(refused.code, 65);
    EXPECT_EQ(refused.err,
              "orbeline-scores: refused: entry 1: the preview holds 3 special balls; it never holds more than one\n");
    EXPECT_TRUE(database_untouched());
    EXPECT_FALSE(QFile::exists(page_file("beg_hsc.htm")));
}

TEST_P(ScoresProgramTest, RequireReplayRefusesAnEntryWithoutOne)
{
    const GameRecord& game = posted_games::scoring_game(true);
    const Mail two = mail_of({posted_games::entry_line(game), posted_games::entry_line(game, "Bo")});
    // Only Bo, at index 1, has a replay, so the refusal must name entry 1.
    const QByteArray one_replay = multipart_text_of(two, {replay_of(1, posted_games::file_of(game))});
    const Outcome refused = ingest(one_replay, {"--require-replay"});
    EXPECT_EQ(refused.code, 65);
    EXPECT_EQ(refused.err, "orbeline-scores: refused: entry 1: no replay attached\n");
    EXPECT_TRUE(database_untouched());
    // The very same mail passes without the option: a missing replay leaves an entry unverified
    // and does not refuse it.
    const Outcome done = ingest(one_replay);
    EXPECT_EQ(done.code, 0) << done.err.toStdString();
    EXPECT_EQ(listed().size(), 2);
}

TEST_P(ScoresProgramTest, AMailDeliveredAgainIsRecordedOnce)
{
    EXPECT_EQ(ingest(text_of(Mail{})).code, 0);
    // The second delivery must succeed too. An error code would tell the mail system that
    // something went wrong with a mail that is already recorded.
    EXPECT_EQ(ingest(text_of(Mail{})).code, 0);
    EXPECT_EQ(listed().size(), 1);
    // Counts in the table itself, so a second entry that the listing merely left out would still
    // be found.
    EXPECT_EQ(sql("SELECT count(*) FROM entries"), QStringList{"1"});
}

TEST_P(ScoresProgramTest, PagesThatCannotBeWrittenLeaveTheMailForLater)
{
    // An ordinary file stands where the pages folder should be, so no page can be created under
    // that path.
    QFile blocker(scratch.filePath("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Outcome later
        = run({"ingest", "--database", database_argument(), "--pages", blocker.fileName()}, text_of(Mail{}));
    EXPECT_EQ(later.code, 75);
    EXPECT_TRUE(later.err.contains("cannot be written")) << later.err.toStdString();
    EXPECT_EQ(later.err.count('\n'), 1);
    // A mail that is to come again must not have been recorded already; the delivery below then
    // does the whole work from the start.
    EXPECT_TRUE(listed().isEmpty());

    EXPECT_EQ(ingest(text_of(Mail{})).code, 0);
    EXPECT_EQ(listed().size(), 1);
}

TEST_P(ScoresProgramTest, ADatabaseItCannotOpenLeavesTheMailForLater)
{
    // A folder that is not there; a socket folder where no server listens.
    const QString unreachable = on_postgresql() ? QString("postgresql://orbeline@/%1?host=%2&port=%3")
                                                      .arg(database_name, scratch.path())
                                                      .arg(PostgresServer::shared().port())
                                                : scratch.filePath("missing/scores.db");
    const Outcome later = run({"ingest", "--database", unreachable, "--pages", pages_folder()}, text_of(Mail{}));
    EXPECT_EQ(later.code, 75);
    EXPECT_EQ(later.err.count('\n'), 1) << later.err.toStdString();
    // The pages folder was a good one here, so the missing page shows that the program stops at
    // the database and writes no pages without it.
    EXPECT_FALSE(QFile::exists(page_file("beg_hsc.htm")));
}

INSTANTIATE_TEST_SUITE_P(Backends, ScoresProgramTest, kBothBackends, backend_name);

// A connection of the test holds the write lock meanwhile: SQLite's, or on
// PostgreSQL a lock on the table of entries that keeps every other
// transaction out.
class BusyDatabaseTest : public ScoresProgramTest {
protected:
    void SetUp() override
    {
        ScoresProgramTest::SetUp();
        // A skip or a fatal failure in the base class only returns from its SetUp, so it has to be
        // asked for here; otherwise the lines below would work on a database that was never
        // prepared.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Creates the database and its tables. PostgreSQL cannot lock a table of entries that does
        // not exist yet.
        ASSERT_EQ(run({"render", "--database", database_argument(), "--pages", pages_folder()}).code, 0);
        holder = QSqlDatabase::addDatabase(on_postgresql() ? "QPSQL" : "QSQLITE", "holder");
        connect(holder);
        ASSERT_TRUE(holder.open());
        if (on_postgresql()) {
            ASSERT_TRUE(QSqlQuery(holder).exec("BEGIN"));
            // This mode conflicts with every other lock on the table, even the one a plain SELECT
            // takes, so the program can neither read nor write the entries meanwhile.
            ASSERT_TRUE(QSqlQuery(holder).exec("LOCK TABLE entries IN ACCESS EXCLUSIVE MODE"));
        } else {
            // IMMEDIATE takes the write lock at once. A plain BEGIN would take none before the
            // first statement that needs it, and the program would find the database free.
            ASSERT_TRUE(QSqlQuery(holder).exec("BEGIN IMMEDIATE"));
        }
    }

    void TearDown() override
    {
        // The order matters: the connection is closed, then the last handle to it is dropped, and
        // only then is its name removed. Qt warns and leaves queries unusable when a connection is
        // removed while a handle still uses it.
        release();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase("holder");
        ScoresProgramTest::TearDown();
    }

    void release()
    {
        // May be called twice, since tests release the lock themselves and TearDown does so again;
        // it also runs when SetUp ended before the connection was opened.
        if (holder.isOpen())
            QSqlQuery(holder).exec("COMMIT");
        holder.close();
    }

    QSqlDatabase holder;
};

TEST_P(BusyDatabaseTest, ADatabaseBusyBeyondTheWaitLeavesTheMailForLater)
{
    QElapsedTimer clock;
    clock.start();
    const Outcome later = ingest(text_of(Mail{}), {"--wait", "1"});
    // The time includes starting the process, so only a lower bound can be checked: the program
    // must not give up before its one second is over.
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_EQ(later.code, 75);
    EXPECT_TRUE(later.err.startsWith("orbeline-scores: the database is busy: ")) << later.err.toStdString();
    // The lock has to go before the listing, which on PostgreSQL would otherwise wait for the
    // table as well.
    release();
    EXPECT_TRUE(listed().isEmpty());
}

TEST_P(BusyDatabaseTest, ADatabaseBusyForAWhileIsWaitedFor)
{
    QProcess process;
    start(process, ingest_arguments({"--wait", "20"}), text_of(Mail{}));
    // Gives the program time to start and run into the lock, yet leaves most of its 20 seconds for
    // it to go on after the release.
    QThread::msleep(1500);
    release();
    const Outcome done = outcome_of(process);
    EXPECT_EQ(done.code, 0) << done.err.toStdString();
    EXPECT_EQ(listed().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, BusyDatabaseTest, kBothBackends, backend_name);

TEST_P(ScoresProgramTest, ConcurrentIngestsLoseNoEntry)
{
    constexpr int kProcesses = 10;
    constexpr int kEntries = 3;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int p = 0; p < kProcesses; ++p) {
        processes.push_back(std::make_unique<QProcess>());
        // Started without input, so the write channel stays open and each process blocks until its
        // mail is fed below.
        start(*processes.back(), ingest_arguments());
    }
    // Every process is up and waits for its mail; the mails arrive together.
    QThread::msleep(300);
    for (int p = 0; p < kProcesses; ++p) {
        // The points run from 100 to 129 without a tie: process 0 posts 100 to 102, process 9
        // posts 127 to 129. Each name tells the process and the entry, so P9E2 has 129 points.
        QStringList entries;
        for (int e = 0; e < kEntries; ++e)
            entries << QString("%1 points  by P%2E%3 from Chile").arg(100 + p * kEntries + e).arg(p).arg(e);
        feed(*processes[p], text_of(mail_of(entries)));
    }
    for (auto& process : processes) {
        const Outcome done = outcome_of(*process);
        EXPECT_EQ(done.code, 0) << done.err.toStdString();
    }
    EXPECT_EQ(listed().size(), kProcesses * kEntries);
    QStringList best;
    for (int k = 0; k < 9; ++k) {
        // Counts down from the best: k = 0 gives index 29, which is P9E2 with 129 points, and k =
        // 8 gives index 21, which is P7E0 with 121.
        const int index = kProcesses * kEntries - 1 - k;
        best << row(100 + index, QString("P%1E%2").arg(index / kEntries).arg(index % kEntries), "Chile");
    }
    // The page is whatever the last writer left. It must show the best nine of all thirty entries,
    // so a process that wrote from an older reading of the table would be noticed here.
    EXPECT_EQ(rows_of(page("beg_hsc.htm")), best);
}

TEST_P(ScoresProgramTest, TheKeeperListsAndRemoves)
{
    ASSERT_EQ(ingest(text_of(mail_of({"900 points  by Ann from Norway", "800 points  by Bo from Peru"}))).code, 0);
    // Bo posts a second time, so the removal below has two entries of his to find.
    ASSERT_EQ(ingest(text_of(mail_of({"700 points  by Bo from Peru", "600 points  by Cy from Chile"}))).code, 0);
    ASSERT_EQ(ingest(text_of(mail_of({"50 points  by Dee from Mali"}, false))).code, 0);

    // Rank 2 is Bo's 800 points, but both of his entries go. Were only that one removed, his 700
    // points would move up to rank 2 and he would still be on the page.
    const Outcome removed = run(
        {"remove", "--database", database_argument(), "--mode", "regular", "--rank", "2", "--pages", pages_folder()});
    EXPECT_EQ(removed.code, 0) << removed.err.toStdString();
    EXPECT_EQ(removed.out, "removed regular rank 2: 800 points by Bo from Peru (2 entries)\n");
    const QStringList regular = listed({"--mode", "regular"});
    ASSERT_EQ(regular.size(), 2);
    EXPECT_TRUE(regular[1].startsWith("regular\t2\t600\tCy\t"));
    EXPECT_FALSE(page("beg_hsc.htm").contains("Bo"));
    EXPECT_EQ(listed({"--mode", "difficult"}).size(), 1);

    // Ann and Cy are left, so rank 3 does not exist. The pages are not named here: remove does not
    // insist on them, or the code would be 64.
    const Outcome missing = run({"remove", "--database", database_argument(), "--mode", "regular", "--rank", "3"});
    EXPECT_EQ(missing.code, 65);
    EXPECT_EQ(missing.err, "orbeline-scores: the regular table has no rank 3\n");
}

TEST_P(ScoresProgramTest, RenderWritesThePagesFromTheDatabase)
{
    ASSERT_EQ(ingest(text_of(Mail{})).code, 0);
    // Kept to compare the two commands byte for byte: a page must not depend on whether an ingest
    // or a render wrote it.
    const QByteArray regular = page("beg_hsc.htm");
    ASSERT_TRUE(QFile::remove(page_file("beg_hsc.htm")));
    ASSERT_TRUE(QFile::remove(page_file("reg_hsc.htm")));
    EXPECT_EQ(run({"render", "--database", database_argument(), "--pages", pages_folder()}).code, 0);
    EXPECT_EQ(page("beg_hsc.htm"), regular);
    EXPECT_EQ(rows_of(page("reg_hsc.htm")).size(), 9);
}

TEST_P(ScoresProgramTest, TheVerifiedRowsLinkTheirReplayFilesBesideThePages)
{
    // The entries are numbered across both modes in the order recorded: Ann 1, Bo 2, Cy 3. The
    // replay files take their names from mode and number, not from the rank, hence difficult-3 for
    // the best row of the difficult page.
    record(GameMode::Regular, {{"Ann", "Norway", 900}, {"Bo", "Peru", 800}}, {kAnnsReplay});
    record(GameMode::Difficult, {{"Cy", "Chile", 50}}, {kCysReplay});
    // record leaves the pages alone, so this ingest is what writes them. It must also put up the
    // replays of entries that came before its own mail, in both modes.
    const Outcome done = ingest(text_of(mail_of({"700 points  by Dee from Mali"})));
    ASSERT_EQ(done.code, 0) << done.err.toStdString();

    const QStringList regular = rows_of(page("beg_hsc.htm"));
    EXPECT_EQ(regular.value(0), row(900, "Ann", "Norway", "replays/regular-1.replay"));
    EXPECT_EQ(regular.value(1), row(800, "Bo", "Peru"));
    EXPECT_EQ(regular.value(2), row(700, "Dee", "Mali"));
    EXPECT_EQ(rows_of(page("reg_hsc.htm")).value(0), row(50, "Cy", "Chile", "replays/difficult-3.replay"));
    EXPECT_EQ(replay_files(), (QStringList{"difficult-3.replay", "regular-1.replay"}));
    EXPECT_EQ(replay_file("replays/regular-1.replay"), kAnnsReplay);
    EXPECT_EQ(replay_file("replays/difficult-3.replay"), kCysReplay);
    EXPECT_TRUE(QFile::permissions(replay_path("replays/regular-1.replay")) & QFileDevice::ReadOther);
    // Other accounts need the execute permission on the folder to reach a file in it, however
    // readable the file is.
    EXPECT_TRUE(QFile::permissions(replay_path("replays")) & QFileDevice::ExeOther);

    const QStringList lines = listed({"--mode", "regular"});
    ASSERT_EQ(lines.size(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(lines[k].endsWith(k == 0 ? "\tverified" : "\tunverified")) << lines[k].toStdString();
}

// Render writes every replay file anew; an ingest writes those missing or
// not as they should be.
TEST_P(ScoresProgramTest, RenderAndIngestRepairTheReplayFiles)
{
    const QString link = "replays/regular-1.replay";
    const auto removed = [&] { return QFile::remove(replay_path(link)); };
    const auto cut_short = [&] { return QFile::resize(replay_path(link), 5); };
    // Writes as many bytes as the right file has, so a check of the size alone would not notice
    // the damage; the content has to be compared.
    const auto overwritten = [&] {
        QFile file(replay_path(link));
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(kAnnsReplay.size(), 'x')) > 0;
    };
    // The content stays right and only the permissions are wrong, so comparing the bytes is not
    // enough either.
    const auto hidden = [&] { return QFile::setPermissions(replay_path(link), QFileDevice::ReadOwner); };
    const struct {
        const char* damage;
        std::function<bool()> make;
    } damages[] = {{"removed", removed}, {"cut short", cut_short}, {"overwritten", overwritten}, {"hidden", hidden}};
    record(GameMode::Regular, {{"Ann", "Norway", 900}}, {kAnnsReplay});
    // The file must be in place before the first damage. After that, each successful repair leaves
    // it ready for the next one.
    ASSERT_EQ(render().code, 0);
    int mail = 0;
    for (const auto& d : damages) {
        for (const char* command : {"render", "ingest"}) {
            ASSERT_TRUE(d.make()) << d.damage;
            const bool rendering = QString(command) == "render";
            // Points and name differ in each round, so no mail is taken for one delivered again.
            // With 100 to 107 points they stay far below Ann's 900, and her row keeps its link.
            const QString entry = QString("%1 points  by Mail%2 from Peru").arg(100 + mail).arg(mail);
            ++mail;
            const Outcome done = rendering ? render() : ingest(text_of(mail_of({entry})));
            EXPECT_EQ(done.code, 0) << command << " of a file " << d.damage << ": " << done.err.toStdString();
            EXPECT_EQ(replay_file(link), kAnnsReplay) << command << " of a file " << d.damage;
            EXPECT_TRUE(QFile::permissions(replay_path(link)) & QFileDevice::ReadOther)
                << command << " of a file " << d.damage;
            // A repair may not leave a staged copy beside the file it put in place.
            EXPECT_EQ(replay_files(), QStringList{"regular-1.replay"}) << command << " of a file " << d.damage;
        }
    }
}

TEST_P(ScoresProgramTest, RemoveTakesTheRemovedPlayersReplayFileAway)
{
    record(GameMode::Regular, {{"Ann", "Norway", 900}, {"Bo", "Peru", 800}}, {kAnnsReplay, kBosReplay});
    ASSERT_EQ(render().code, 0);
    ASSERT_EQ(replay_files(), (QStringList{"regular-1.replay", "regular-2.replay"}));
    const Outcome removed = run(
        {"remove", "--database", database_argument(), "--mode", "regular", "--rank", "1", "--pages", pages_folder()});
    EXPECT_EQ(removed.code, 0) << removed.err.toStdString();
    EXPECT_EQ(replay_files(), QStringList{"regular-2.replay"});
    // Bo moves up to rank 1 but keeps regular-2.replay, since the name follows the number of his
    // entry. Removing somebody above him does not break links to his replay.
    EXPECT_EQ(rows_of(page("beg_hsc.htm")).value(0), row(800, "Bo", "Peru", "replays/regular-2.replay"));
}

// Only the rows shown have files; what no page links goes once the pages are
// up, files of other names stay.
TEST_P(ScoresProgramTest, AReplayNoPageLinksAnyMoreIsRemoved)
{
    record(GameMode::Regular, {{"Ann", "Norway", 100}}, {kAnnsReplay});
    ASSERT_EQ(render().code, 0);
    ASSERT_EQ(replay_files(), QStringList{"regular-1.replay"});
    // A staged file left over, a replay of an entry that does not exist, and a file that is none
    // of the program's. The first two must go and the third must stay.
    for (const char* name : {"replays/.regular-7.replay.staged", "replays/regular-8.replay", "replays/notes.txt"}) {
        QFile stray(replay_path(name));
        ASSERT_TRUE(stray.open(QIODevice::WriteOnly)) << name;
    }
    // Nine entries of 200 to 208 points fill all nine rows and push Ann, with 100, to rank 10, off
    // the page.
    QStringList better;
    for (int k = 0; k < 9; ++k)
        better << QString("%1 points  by P%2 from Chile").arg(200 + k).arg(k);
    const Outcome done = ingest(text_of(mail_of(better)));
    EXPECT_EQ(done.code, 0) << done.err.toStdString();
    EXPECT_EQ(replay_files(), QStringList{"notes.txt"});
    EXPECT_FALSE(page("beg_hsc.htm").contains("href")) << page("beg_hsc.htm").toStdString();
    // Only her file is gone: the entry itself stays in the table, which holds ten.
    EXPECT_EQ(listed({"--mode", "regular"}).size(), 10);
}

// The replay file goes up before the page that links it: whatever stops it,
// no page shows a link without its file.
TEST_P(ScoresProgramTest, AReplayFileThatCannotBeWrittenLeavesTheMailForLater)
{
    // With an ordinary file named replays, the folder cannot be made. The program meets this
    // before it records the mail, so nothing of the mail is kept.
    const auto folder_taken = [&] {
        QFile blocker(replay_path("replays"));
        return blocker.open(QIODevice::WriteOnly);
    };
    // The inner folder keeps the one that bears the file's name from being empty, so a file cannot
    // simply be renamed over it. This comes to light only after the mail is recorded.
    const auto name_taken = [&] { return QDir(pages_folder()).mkpath("replays/regular-1.replay/in-the-way"); };
    const struct {
        const char* why;
        std::function<bool()> make;
        // Tells whether the mail's own entry is in the database after the failure. The message
        // says so as well, with the words "recorded, but".
        bool recorded;
        const char* error;
    } cases[] = {
        {"a file where the folder goes", folder_taken, false, "orbeline-scores: the replay file "},
        {"a folder where the file goes", name_taken, true, "orbeline-scores: recorded, but the replay file "},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty database and an empty pages folder. Ann's entry has to
        // get number 1 again, or the folder named regular-1.replay would stand in nobody's way.
        clear_database();
        ASSERT_TRUE(QDir(pages_folder()).removeRecursively());
        ASSERT_TRUE(QDir(scratch.path()).mkdir("pages"));
        record(GameMode::Regular, {{"Ann", "Norway", 900}}, {kAnnsReplay});
        ASSERT_TRUE(c.make()) << c.why;
        const Outcome later = ingest(text_of(mail_of({"700 points  by Dee from Mali"})));
        EXPECT_EQ(later.code, 75) << c.why;
        EXPECT_TRUE(later.err.startsWith(c.error)) << c.why << ": " << later.err.toStdString();
        EXPECT_EQ(later.err.count('\n'), 1) << c.why;
        EXPECT_FALSE(QFile::exists(page_file("beg_hsc.htm"))) << c.why;
        // Ann's entry is there in both cases, so the count is 1 without the mail's entry and 2
        // with it.
        EXPECT_EQ(listed().size(), c.recorded ? 2 : 1) << c.why;
    }
}

// The viewer's files as the build wrote them, by their manifest's names.
QStringList viewer_names()
{
    QFile manifest(QDir(ORBELINE_VIEWER_DIR).filePath("manifest.txt"));
    EXPECT_TRUE(manifest.open(QIODevice::ReadOnly)) << manifest.fileName().toStdString();
    return QString::fromUtf8(manifest.readAll()).split('\n', Qt::SkipEmptyParts);
}

QByteArray viewer_file(const QString& name)
{
    QFile file(QDir(ORBELINE_VIEWER_DIR).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Render writes the viewer whole beside the pages; an ingest and a remove
// put back what is missing or not as it should be, as they do the replay
// files, and a verified row links the viewer beside its replay.
TEST_P(ScoresProgramTest, TheViewerStandsBesideThePagesWholeAndIsKeptInPlace)
{
    const QStringList names = viewer_names();
    // Guards the loops over the names: with an empty manifest they would check nothing and pass.
    ASSERT_TRUE(names.contains("watch.html") && names.contains("watch.js")
                && names.contains("pictures/red0005_3x.png"));
    record(GameMode::Regular, {{"Ann", "Norway", 900}, {"Bo", "Peru", 800}}, {kAnnsReplay});
    ASSERT_EQ(render().code, 0);
    // Compares each file with the build's own copy and checks that others can read it. An ASSERT
    // in here leaves only the lambda, so the test goes on to its next step.
    const auto all_in_place = [&](const std::string& when) {
        for (const QString& name : names) {
            const QString shown = QDir(pages_folder()).filePath(name);
            QFile file(shown);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << when << ": " << name.toStdString();
            EXPECT_EQ(file.readAll(), viewer_file(name)) << when << ": " << name.toStdString();
            EXPECT_TRUE(QFile::permissions(shown) & QFileDevice::ReadOther) << when << ": " << name.toStdString();
        }
        EXPECT_TRUE(QFile::permissions(QDir(pages_folder()).filePath("pictures")) & QFileDevice::ExeOther) << when;
    };
    all_in_place("after a render");
    const QByteArray regular = page("beg_hsc.htm");
    // The part after the # is the mode and number of the entry, the same as in the name of its
    // replay file. Only Ann is verified, so there is exactly one such link.
    EXPECT_TRUE(regular.contains("<TD><a href=\"watch.html#regular-1\">watch</a></TD></TR>"));
    EXPECT_EQ(regular.count("watch.html#"), 1);

    const QString script = QDir(pages_folder()).filePath("watch.js");
    const QString picture = QDir(pages_folder()).filePath("pictures/blue0003_2x.png");
    const QString left_by_a_kill = QDir(pages_folder()).filePath("pictures/.red0001.png.staged");
    // Each case damages one thing and names the command that has to mend it: a missing file, a
    // shortened one, one hidden from others, a staged file left over, and a missing page of the
    // viewer.
    const struct {
        const char* command;
        std::function<bool()> damage;
    } cases[] = {
        {"ingest", [&] { return QFile::remove(script); }},
        {"ingest", [&] { return QFile::resize(picture, 10); }},
        {"remove", [&] { return QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }},
        {"ingest",
         [&] {
             QFile stray(left_by_a_kill);
             return stray.open(QIODevice::WriteOnly) && stray.write("half") == 4;
         }},
        {"render", [&] { return QFile::remove(QDir(pages_folder()).filePath("watch.html")); }},
    };
    int mail = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(c.damage()) << c.command;
        const QString command = c.command;
        Outcome done;
        // When remove has its turn, two ingests have added 100 and 101 points below Ann's 900 and
        // Bo's 800. Rank 3 is therefore Mail1, and Ann's verified row stays.
        if (command == "ingest")
            done = ingest(text_of(mail_of({QString("%1 points  by Mail%2 from Peru").arg(100 + mail).arg(mail)})));
        else if (command == "remove")
            done = run({"remove", "--database", database_argument(), "--mode", "regular", "--rank", "3", "--pages",
                        pages_folder()});
        else
            done = render();
        ++mail;
        EXPECT_EQ(done.code, 0) << c.command << ": " << done.err.toStdString();
        all_in_place(std::string("after a damage and an ") + c.command);
    }
    // The lambda looks only at names in the manifest and would not notice this leftover, so it is
    // checked by itself.
    EXPECT_FALSE(QFile::exists(left_by_a_kill));
}

// Without the viewer's files nothing is recorded: the watch links would
// lead nowhere. A manifest that names anything but a viewer's file is
// refused before anything is written.
TEST_P(ScoresProgramTest, AViewerThatIsMissingOrNamesOtherFilesLeavesTheMailForLater)
{
    // The program would find an installed viewer and use it, and the case without a manifest could
    // not fail as expected.
    if (QFileInfo::exists(QDir(ORBELINE_SCORES_VIEWER_DIR).filePath("manifest.txt")))
        GTEST_SKIP() << "a viewer is installed in " << ORBELINE_SCORES_VIEWER_DIR;
    const QString bin = scratch.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin + "/viewer"));
    const QString program = bin + "/orbeline-scores";
    // The copy looks for its viewer in the folder beside itself, so the cases can write any
    // manifest there and leave the build's own viewer alone.
    ASSERT_TRUE(QFile::copy(ORBELINE_SCORES_PROGRAM, program));
    const auto manifest = [&](const QByteArray& lines) {
        QFile file(bin + "/viewer/manifest.txt");
        return file.open(QIODevice::WriteOnly) && file.write(lines) == lines.size();
    };
    const auto named = [&](const QByteArray& lines) {
        // The lines are captured by value because the text passed to named is a temporary that is
        // gone by the time a case calls its function.
        return [&, lines] {
            // Creates an empty watch.html, so that a manifest naming it is wrong only in its other
            // line. In the last case watch.js is the file that is lacking.
            QFile page(bin + "/viewer/watch.html");
            return page.open(QIODevice::WriteOnly) && manifest(lines);
        };
    };
    // The order counts: the case without a manifest comes first, since each of the others writes
    // one that stays for those after it.
    const struct {
        const char* why;
        std::function<bool()> make;
        const char* error;
    } cases[] = {
        {"no manifest", [] { return true; },
         "orbeline-scores: the viewer's files are not installed: no manifest.txt in "},
        {"a file above the pages", named("watch.html\n../outside.html\n"),
         "names a file that is no part of a viewer: ../outside.html"},
        {"a page's name", named("watch.html\nbeg_hsc.htm\n"), "names a file that is no part of a viewer: beg_hsc.htm"},
        {"a replay", named("replays/regular-1.replay\n"),
         "names a file that is no part of a viewer: replays/regular-1.replay"},
        {"a hidden file", named("pictures/.red0005.png\n"),
         "names a file that is no part of a viewer: pictures/.red0005.png"},
        {"a file it lacks", named("watch.html\nwatch.js\n"), "the viewer's file "},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.make()) << c.why;
        QProcess process;
        // Started directly because the helper start runs the built program and not this copy.
        process.start(program, ingest_arguments());
        ASSERT_TRUE(process.waitForStarted()) << c.why;
        feed(process, text_of(Mail{}));
        const Outcome later = outcome_of(process);
        EXPECT_EQ(later.code, 75) << c.why;
        EXPECT_TRUE(later.err.contains(c.error)) << c.why << ": " << later.err.toStdString();
        EXPECT_EQ(later.err.count('\n'), 1) << c.why;
        // Hidden entries are included, and the lock file is the only one allowed: the program may
        // have taken its lock, but it has written no page, no replay and no file of the viewer.
        EXPECT_EQ(QDir(pages_folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{".orbeline-scores.lock"})
            << c.why;
        // From the pages folder, ../outside.html leads to the scratch folder, so a file written
        // there would be found here.
        EXPECT_FALSE(QFile::exists(scratch.filePath("outside.html"))) << c.why;
        EXPECT_EQ(listed().size(), 0) << c.why;
    }
}

TEST_P(ScoresProgramTest, WrongArgumentsAreAUsageError)
{
    const QString db = database_argument();
    // In order: no command, an unknown one, ingest without pages, render without a database, an
    // unknown mode, remove without a rank, with rank 0 where ranks begin at 1, and without a mode,
    // a wait that is no number, an unknown option, and an option of ingest given to render.
    const QStringList cases[] = {
        {},
        {"serve", "--database", db},
        {"ingest", "--database", db},
        {"render", "--pages", pages_folder()},
        {"list", "--database", db, "--mode", "easy"},
        {"remove", "--database", db, "--mode", "regular"},
        {"remove", "--database", db, "--mode", "regular", "--rank", "0"},
        {"remove", "--database", db, "--rank", "1"},
        {"list", "--database", db, "--wait", "soon"},
        {"list", "--database", db, "--colour", "red"},
        {"render", "--database", db, "--pages", pages_folder(), "--require-replay"},
    };
    for (const QStringList& arguments : cases) {
        const Outcome wrong = run(arguments);
        EXPECT_EQ(wrong.code, 64) << arguments.join(' ').toStdString();
        EXPECT_TRUE(wrong.err.contains("usage: orbeline-scores")) << arguments.join(' ').toStdString();
    }
    // Checked once after all the cases: arguments are judged before the database is touched, even
    // where the address itself is right.
    EXPECT_TRUE(database_untouched());
}

// Help and the version need no database; they answer on standard output.
TEST(ScoresProgramHelpTest, HelpAndVersionAreAnswersNotMistakes)
{
    const QString version = "orbeline-scores " ORBELINE_PROJECT_VERSION;
    // Help and version win over everything else: the third case lacks --pages, which would be a
    // usage error without --help. The line may stand anywhere in the output but must match whole.
    const struct {
        QStringList arguments;
        QString line;
    } cases[] = {
        {{"--help"}, "usage: orbeline-scores ingest --database DATABASE --pages DIR [--require-replay]"},
        {{"-h"}, "  --wait SECONDS       How long a busy database is waited for (default 30)."},
        {{"ingest", "--database", "scores.db", "--help"}, "  -v, --version        Show the version."},
        {{"--version"}, version},
        {{"-v"}, version},
        {{"list", "--version"}, version},
    };
    for (const auto& c : cases) {
        QProcess process;
        start(process, c.arguments);
        const Outcome outcome = outcome_of(process);
        const std::string trace = c.arguments.join(' ').toStdString();
        EXPECT_EQ(outcome.code, 0) << trace << ": " << outcome.err.toStdString();
        EXPECT_TRUE(outcome.out.split('\n').contains(c.line)) << trace << ": " << outcome.out.toStdString();
        EXPECT_EQ(outcome.err, "") << trace;
    }
}

// The password is never on the command line: one in the address is refused
// without repeating it, and libpq finds it in its password file.
TEST_P(ScoresProgramTest, ThePasswordComesFromThePasswordFileAndNeverFromTheCommandLine)
{
    if (!on_postgresql())
        GTEST_SKIP() << "an SQLite file has no password";
    const QString password = "Pass-Word-7731";
    PostgresServer& server = PostgresServer::shared();
    // Roles belong to the whole server, which other tests share, so this one may exist already.
    // CREATE ROLE has no IF NOT EXISTS of its own, hence the block around it.
    ASSERT_TRUE(server.run_as_superuser(QString("DO $$ BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = "
                                                "'keeper') THEN CREATE ROLE keeper LOGIN PASSWORD '%1'; END IF; "
                                                "END $$")
                                            .arg(password)));
    // The program creates its tables as keeper, who therefore owns the database and its public
    // schema. The second statement has to run inside that database, since a schema belongs to one.
    ASSERT_TRUE(server.run_as_superuser("ALTER DATABASE " + database_name + " OWNER TO keeper"));
    ASSERT_TRUE(server.run_as_superuser("ALTER SCHEMA public OWNER TO keeper", database_name));
    const QString over_tcp = QString("postgresql://keeper@127.0.0.1:%1/%2").arg(server.port()).arg(database_name);

    // An address can carry a password in two places, after the user's name and as a parameter;
    // both must be refused with 64.
    for (const QString& with_password :
         {QString("postgresql://keeper:%1@127.0.0.1:%2/%3").arg(password).arg(server.port()).arg(database_name),
          over_tcp + "?password=" + password}) {
        const Outcome refused = run({"ingest", "--database", with_password, "--pages", pages_folder()});
        EXPECT_EQ(refused.code, 64);
        EXPECT_TRUE(refused.err.contains("takes no password")) << refused.err.toStdString();
        EXPECT_FALSE(refused.err.contains(password)) << refused.err.toStdString();
    }

    const QString password_file = scratch.filePath("pgpass");
    QFile file(password_file);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The fields are host, port, database, user and password. libpq uses a line only if the first
    // four match the connection, so the host is written just as in the address above.
    file.write(QString("127.0.0.1:%1:%2:keeper:%3\n").arg(server.port()).arg(database_name, password).toUtf8());
    file.close();
    // libpq ignores a password file that the group or others may read.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The first case shows that the server really asks for a password, so the success of the
    // second must come from the file. A login that fails counts as 75, and the mail is kept for
    // later.
    const struct {
        const char* why;
        QString file;
        int code;
    } cases[] = {{"no password file", scratch.filePath("none"), 75}, {"the password file", password_file, 0}};
    for (const auto& c : cases) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // libpq prefers this variable to the password file, so one set where the tests run would
        // let the first case succeed.
        environment.remove("PGPASSWORD");
        environment.insert("PGPASSFILE", c.file);
        process.setProcessEnvironment(environment);
        start(process, {"ingest", "--database", over_tcp, "--pages", pages_folder()}, text_of(Mail{}));
        const Outcome outcome = outcome_of(process);
        EXPECT_EQ(outcome.code, c.code) << c.why << ": " << outcome.err.toStdString();
        EXPECT_FALSE(outcome.err.contains(password)) << c.why;
    }
    // Both cases send the same mail and only the second gets in, so there is one Ann.
    EXPECT_EQ(sql("SELECT name FROM entries"), QStringList{"Ann"});
}

// A keeper may keep the server's address in libpq's service file and name
// only the service, in the address or in PGSERVICE.
TEST_P(ScoresProgramTest, TheDatabaseMayBeALibpqService)
{
    if (!on_postgresql())
        GTEST_SKIP() << "an SQLite file is named by its path";
    const PostgresServer& server = PostgresServer::shared();
    const QString service_file = scratch.filePath("pg_service.conf");
    QFile file(service_file);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString("[scores]\nhost=%1\nport=%2\nuser=orbeline\ndbname=%3\n")
                   .arg(server.socket_folder())
                   .arg(server.port())
                   .arg(database_name)
                   .toUtf8());
    file.close();
    // The first address names the service itself; the second is bare and leaves the service to the
    // environment.
    const struct {
        QString address;
        QString service_variable;
        const char* name;
    } cases[] = {{"postgresql:///?service=scores", "", "Ann"}, {"postgresql://", "scores", "Bo"}};
    for (const auto& c : cases) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PGSERVICEFILE", service_file);
        // Takes away a service set where the tests run, so the first case depends on its address
        // alone.
        environment.remove("PGSERVICE");
        if (!c.service_variable.isEmpty())
            environment.insert("PGSERVICE", c.service_variable);
        process.setProcessEnvironment(environment);
        start(process, {"ingest", "--database", c.address, "--pages", pages_folder()},
              text_of(mail_of({QString("900 points  by %1 from Norway").arg(c.name)})));
        const Outcome outcome = outcome_of(process);
        EXPECT_EQ(outcome.code, 0) << c.address.toStdString() << ": " << outcome.err.toStdString();
    }
    // Asked of the test's own database, so both forms of the address must have led to it, in the
    // order of the cases.
    EXPECT_EQ(sql("SELECT name FROM entries ORDER BY id"), (QStringList{"Ann", "Bo"}));
}

}  // namespace
