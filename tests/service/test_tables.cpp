/*
 * Runs the score database against each backend of kBothBackends and checks what it stores, ranks
 * and refuses. TableTest opens a fresh database in SetUp; its tests put entries in through write()
 * with add(), one transaction per posting, and look at the result through read() with table() or
 * replays(). Where those would hide a detail, a test asks the database directly with sql().
 * DatabaseFileTest opens nothing beforehand: its tests first build an older, newer or foreign
 * database by hand and then watch what open() makes of it.
 */
#include "ScoreDatabase.h"
#include "ScratchFolder.h"

#include <QFile>
#include <chrono>
#include <map>

using protocol::ScoreEntry;
using service::Posting;
using service::ScoreDatabase;

namespace {

using Status = ScoreDatabase::Status;

class TableTest : public ScratchFolder {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it is
        // asked for here before the address is used.
        ScratchFolder::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        database = std::make_unique<ScoreDatabase>(database_address(), std::chrono::seconds(5));
        ASSERT_EQ(database->open(), Status::Done) << database->error().toStdString();
    }

    // Each posting in a transaction of its own, one after the other.
    void post(GameMode mode, const std::vector<protocol::ScoreEntry>& entries,
              const std::vector<QByteArray>& replays = {}, const QString& address = "a@example.org")
    {
        // Replays belong to entries by position. The default empty list leaves all entries of the
        // posting unverified.
        const Posting posting{mode, address, entries, replays};
        // The result of add() is the result of the work, and write() answers Done for work that
        // succeeds. A failing ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(database->write([&] { return database->add(posting, QDateTime::currentDateTimeUtc()); }),
                  Status::Done);
    }

    // With the default limit of -1 the tests get the whole table.
    std::vector<protocol::ScoreEntry> table(GameMode mode, int limit = -1)
    {
        std::vector<protocol::ScoreEntry> entries;
        // When table() has no result, the loop runs over an empty vector and the work returns
        // false, so the failure shows up in the status instead of passing for an empty table.
        EXPECT_EQ(database->read([&] {
            const auto rows = database->table(mode, limit);
            for (const auto& row : rows.value_or(std::vector<ScoreDatabase::TableRow>{}))
                entries.push_back(row.entry);
            return rows.has_value();
        }),
                  Status::Done);
        return entries;
    }

    std::vector<ScoreDatabase::TableRow> rows(GameMode mode)
    {
        std::vector<ScoreDatabase::TableRow> rows;
        EXPECT_EQ(database->read([&] {
            // The work returns true in either case; without a result the vector stays empty. The
            // callers therefore check the size, or use at(0), which throws on an empty vector.
            rows = database->table(mode, -1).value_or(rows);
            return true;
        }),
                  Status::Done);
        return rows;
    }

    // Collects replays by entry id. An id without a replay is missing from the map, so a test can
    // compare the whole map at once.
    std::map<qint64, QByteArray> replays(const std::vector<qint64>& ids)
    {
        std::map<qint64, QByteArray> replays;
        EXPECT_EQ(database->read([&] {
            replays = database->replays(ids).value_or(replays);
            return true;
        }),
                  Status::Done);
        return replays;
    }

    // Null until SetUp has got past the base class; GoogleTest does not run the test body when
    // SetUp skips or fails fatally. Being a member of the derived class, it is destroyed before
    // the ScratchFolder part.
    std::unique_ptr<ScoreDatabase> database;
};

// Bytes as a replay file may hold them, a zero byte among them.
const QByteArray kAnnsReplay("orbeline replay\0Ann 300\n", 25);
// The length is given because a QByteArray made from a bare literal would end at the zero byte
// inside. Here it is 15 characters, the zero, 6 characters and the newline, which makes 23, and
// the literal's own closing zero as the 24th.
const QByteArray kBosReplay("orbeline replay\0Bo 250\n", 24);

// Ann's 300 must win over the 100 posted with it and over the 200 posted later, and it brings its
// own country along. Names are compared with case, so "ann" is a third player.
TEST_P(TableTest, EachPlayerKeepsTheBestEntryOnly)
{
    post(GameMode::Regular, {{"Ann", "Norway", 100}, {"Ann", "Peru", 300}});
    post(GameMode::Regular, {{"Ann", "Chile", 200}, {"ann", "Chile", 150}, {"Bo", "Iceland", 250}});
    EXPECT_EQ(table(GameMode::Regular),
              (std::vector<protocol::ScoreEntry>{{"Ann", "Peru", 300}, {"Bo", "Iceland", 250}, {"ann", "Chile", 150}}));
}

// Bo's second 500 does not displace the first, so the country stays Iceland. Within one posting
// the order of the entries decides, Ann before Cy. Di's 400 gives way to a 500 that arrived last
// and so ranks last.
TEST_P(TableTest, OfEqualPointsTheEarlierEntryComesFirst)
{
    post(GameMode::Regular, {{"Bo", "Iceland", 500}});
    post(GameMode::Regular, {{"Ann", "Norway", 500}, {"Cy", "Peru", 500}});
    post(GameMode::Regular, {{"Bo", "Chile", 500}, {"Di", "Mali", 400}});
    post(GameMode::Regular, {{"Di", "Chad", 500}});
    EXPECT_EQ(table(GameMode::Regular),
              (std::vector<protocol::ScoreEntry>{
                  {"Bo", "Iceland", 500}, {"Ann", "Norway", 500}, {"Cy", "Peru", 500}, {"Di", "Chad", 500}}));
}

TEST_P(TableTest, TheModesKeepTablesOfTheirOwn)
{
    post(GameMode::Regular, {{"Ann", "Norway", 100}});
    post(GameMode::Difficult, {{"Ann", "Norway", 50}, {"Bo", "Peru", 70}});
    EXPECT_EQ(table(GameMode::Regular), (std::vector<protocol::ScoreEntry>{{"Ann", "Norway", 100}}));
    EXPECT_EQ(table(GameMode::Difficult),
              (std::vector<protocol::ScoreEntry>{{"Bo", "Peru", 70}, {"Ann", "Norway", 50}}));
}

TEST_P(TableTest, AnEntryPostedAgainIsKeptOnce)
{
    post(GameMode::Regular, {{"Ann", "Norway", 100}, {"Bo", "Peru", 90}});
    post(GameMode::Regular, {{"Ann", "Norway", 100}});
    post(GameMode::Regular, {{"Ann", "Norway", 100}, {"Bo", "Peru", 90}});
    // The rows are counted in SQL because table() shows one row per player and would look the same
    // with duplicates stored.
    EXPECT_EQ(sql("SELECT count(*) FROM entries"), QStringList{"2"});
}

TEST_P(TableTest, AVerifiedEntryKeepsItsReplayAndTheTableSaysWhichRowsAreVerified)
{
    // Fewer replays than entries, as older code posts them: the rest are unverified.
    post(GameMode::Regular, {{"Ann", "Norway", 300}, {"Cy", "Peru", 200}, {"Bo", "Iceland", 250}},
         {kAnnsReplay, QByteArray()});
    // Bo's entry came in without a replay above and gains one here, so both ways to become
    // verified are present in the table that follows.
    post(GameMode::Regular, {{"Bo", "Iceland", 250}}, {kBosReplay});
    const std::vector<ScoreDatabase::TableRow> table = rows(GameMode::Regular);
    ASSERT_EQ(table.size(), 3u);
    const struct {
        const char* name;
        bool verified;
    } expected[] = {{"Ann", true}, {"Bo", true}, {"Cy", false}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(table[k].entry.name, expected[k].name);
        EXPECT_EQ(table[k].verified, expected[k].verified) << expected[k].name;
    }
    // Ids are positive, so the sum is larger than each of the three and belongs to no entry.
    // Asking for it, and for Cy's unverified entry, must simply leave them out of the map.
    const qint64 unknown = table[0].id + table[1].id + table[2].id;
    EXPECT_EQ(replays({table[0].id, table[1].id, table[2].id, unknown}),
              (std::map<qint64, QByteArray>{{table[0].id, kAnnsReplay}, {table[1].id, kBosReplay}}));
}

// An entry posted again keeps its place and number; it gains a verified
// replay it lacked, and a replay it has is never replaced, so its link
// always shows the same game.
TEST_P(TableTest, AnEntryPostedAgainGainsAReplayButNeverChangesOne)
{
    const QByteArray none;
    const struct {
        const char* why;
        QByteArray first;
        QByteArray again;
        QByteArray kept;
    } cases[] = {
        {"unverified, then verified", none, kAnnsReplay, kAnnsReplay},
        {"verified, then unverified", kAnnsReplay, none, kAnnsReplay},
        {"verified, then another replay", kAnnsReplay, kBosReplay, kAnnsReplay},
        {"unverified twice", none, none, none},
    };
    for (const auto& c : cases) {
        // Each case needs the entry to be new at its first posting; a row left from the case
        // before would already have a replay or an address.
        sql("DELETE FROM entries");
        post(GameMode::Regular, {{"Ann", "Norway", 300}}, {c.first}, "first@example.org");
        // Taken between the two postings, so that the comparison below shows whether the second
        // one kept the row or replaced it.
        const qint64 id = rows(GameMode::Regular).at(0).id;
        post(GameMode::Regular, {{"Ann", "Norway", 300}}, {c.again}, "again@example.org");
        const std::vector<ScoreDatabase::TableRow> table = rows(GameMode::Regular);
        ASSERT_EQ(table.size(), 1u) << c.why;
        EXPECT_EQ(table[0].id, id) << c.why;
        EXPECT_EQ(table[0].address, "first@example.org") << c.why;
        EXPECT_EQ(table[0].verified, !c.kept.isEmpty()) << c.why;
        // For an id missing from the map, operator[] yields an empty QByteArray, so the cases that
        // keep no replay go through the same comparison.
        EXPECT_EQ(replays({id})[id], c.kept) << c.why;
    }
}

TEST_P(TableTest, TheLimitTakesTheBestRows)
{
    std::vector<protocol::ScoreEntry> entries;
    // The entries go in from worst to best, 10 to 120 points. A limit applied before sorting would
    // give P1 to P9; the best nine are P12 down to P4, with 40 points.
    for (int k = 1; k <= 12; ++k)
        entries.push_back({QString("P%1").arg(k), "Chile", k * 10});
    post(GameMode::Regular, entries);
    const std::vector<protocol::ScoreEntry> nine = table(GameMode::Regular, 9);
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_EQ(nine.front(), (protocol::ScoreEntry{"P12", "Chile", 120}));
    EXPECT_EQ(nine.back(), (protocol::ScoreEntry{"P4", "Chile", 40}));
}

// The table is read a part at a time: one player's many better entries fill
// the first parts, and the other players still come after them.
TEST_P(TableTest, ThePlayersBelowManyEntriesOfOneStillFillTheTable)
{
    std::vector<protocol::ScoreEntry> entries;
    // The points differ, 5000 to 5999, so these are a thousand separate entries and not one posted
    // again. In the table they make a single row with 5999.
    for (int k = 0; k < 1000; ++k)
        entries.push_back({"Ann", "Norway", 5000 + k});
    for (int k = 1; k <= 9; ++k)
        entries.push_back({QString("P%1").arg(k), "Chile", k});
    post(GameMode::Regular, entries);
    const std::vector<protocol::ScoreEntry> nine = table(GameMode::Regular, 9);
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_EQ(nine.front(), (protocol::ScoreEntry{"Ann", "Norway", 5999}));
    // Ann takes the first of nine places and P9 to P2 the other eight, so P1 falls out.
    EXPECT_EQ(nine.back(), (protocol::ScoreEntry{"P2", "Chile", 2}));
    // A limit above the number of players gives all ten of them and no more.
    EXPECT_EQ(table(GameMode::Regular, 20).size(), 10u);
}

TEST_P(TableTest, RemovingAPlayerRemovesEveryEntryOfTheirsInThatModeOnly)
{
    post(GameMode::Regular, {{"Bo", "Peru", 9999}, {"Bo", "Peru", 500}, {"Ann", "Norway", 100}});
    post(GameMode::Difficult, {{"Bo", "Peru", 40}});
    // Declared outside the work so that the count can be checked after write() has finished the
    // transaction.
    std::optional<int> removed;
    ASSERT_EQ(database->write([&] {
        removed = database->remove_player(GameMode::Regular, "Bo");
        return removed.has_value();
    }),
              Status::Done);
    // Both of Bo's regular entries count, including the 500 that the table did not show. Had it
    // stayed, Bo would come back into the table with it.
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(table(GameMode::Regular), (std::vector<protocol::ScoreEntry>{{"Ann", "Norway", 100}}));
    EXPECT_EQ(table(GameMode::Difficult), (std::vector<protocol::ScoreEntry>{{"Bo", "Peru", 40}}));
}

TEST_P(TableTest, WorkThatFailsLeavesNothingBehind)
{
    const Posting posting{GameMode::Regular, "a@example.org", {{"Ann", "Norway", 100}}, {}};
    // add() runs first and its row is part of the transaction; the false after it then makes the
    // work fail, and write() must undo the row.
    EXPECT_EQ(database->write([&] { return database->add(posting, QDateTime::currentDateTimeUtc()) && false; }),
              Status::Failed);
    EXPECT_TRUE(table(GameMode::Regular).empty());
}

TEST_P(TableTest, TheDatabaseHasItsLayoutVersionAndAnSqliteFileIsInWalMode)
{
    // Each layout step adds a row of its own to schema_version, so a new database holds 1, 2 and 3
    // and the current version is the highest.
    EXPECT_EQ(sql("SELECT version FROM schema_version ORDER BY version"), (QStringList{"1", "2", "3"}));
    // Ordered by column name, id comes before replay, which fixes the order of the two expected
    // types.
    if (on_postgresql())
        EXPECT_EQ(sql("SELECT data_type FROM information_schema.columns"
                      " WHERE table_name = 'entries' AND column_name IN ('id', 'replay') ORDER BY column_name"),
                  (QStringList{"bigint", "bytea"}));
    else
        EXPECT_EQ(sql("PRAGMA journal_mode"), QStringList{"wal"});
}

INSTANTIATE_TEST_SUITE_P(Backends, TableTest, kBothBackends, backend_name);

// Has no SetUp of its own, because each test must shape the database before a ScoreDatabase first
// opens it.
class DatabaseFileTest : public ScratchFolder {
protected:
    void write_file(const QByteArray& bytes)
    {
        // The file is closed when this object goes out of scope, so the bytes are written out
        // before a database opens the same path.
        QFile file(database_file());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The file's bytes, or the server's tables and what schema_version holds.
    QStringList contents() const
    {
        if (on_postgresql()) {
            const QStringList tables = sql("SELECT table_name FROM information_schema.tables"
                                           " WHERE table_schema = current_schema() ORDER BY table_name");
            // The version rows can be asked for only if their table exists; the foreign database
            // has none, and the query would fail there.
            return tables.contains("schema_version") ? tables + sql("SELECT version FROM schema_version") : tables;
        }
        QFile file(database_file());
        // Base64 turns any bytes into plain text without loss, so two equal strings mean two equal
        // files.
        return {file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().toBase64()) : QString()};
    }

    // How an entry's number was declared by this program's first layout.
    QString first_number_type() const
    {
        // In SQLite an INTEGER PRIMARY KEY numbers new rows by itself, while PostgreSQL has to be
        // told to. The INSERT statements below give no id and rely on this.
        return on_postgresql() ? "BIGINT GENERATED BY DEFAULT AS IDENTITY" : "INTEGER";
    }
};

// The layouts as earlier releases of the program write them.
TEST_P(DatabaseFileTest, AFileOfAnOlderLayoutIsBroughtToTheCurrentOneWithEveryEntry)
{
    // The two old entries get the numbers 1, for Ann, and 2, for Bo. The checks after the upgrade
    // count on them.
    const QStringList version1{
        "CREATE TABLE schema_version (version INTEGER NOT NULL)",
        "INSERT INTO schema_version (version) VALUES (1)",
        "CREATE TABLE entries (id " + first_number_type()
            + " PRIMARY KEY, mode TEXT NOT NULL, name TEXT NOT NULL, "
              "country TEXT NOT NULL, points INTEGER NOT NULL, address TEXT NOT NULL, received TEXT NOT NULL, "
              "UNIQUE (mode, name, points, country))",
        "CREATE INDEX entries_in_table_order ON entries (mode, points DESC, id)",
        "INSERT INTO entries (mode, name, country, points, address, received) VALUES "
        "('regular', 'Ann', 'Norway', 700, 'ann@example.org', '2024-05-06T10:00:00Z'), "
        "('difficult', 'Bo', 'Peru', 80, 'bo@example.org', '2024-05-06T11:00:00Z')",
    };
    // Version 2 keeps the row of version 1 and adds its own, as the program's own upgrade does.
    const QStringList version2 = version1
        + QStringList{"CREATE INDEX entries_by_player ON entries (mode, name)",
                      "INSERT INTO schema_version (version) VALUES (2)"};
    const struct {
        const char* why;
        QStringList statements;
    } cases[] = {{"version 1", version1}, {"version 2", version2}};
    for (const auto& c : cases) {
        clear_database();
        for (const QString& statement : c.statements)
            sql(statement);

        ScoreDatabase database(database_address(), std::chrono::seconds(5));
        ASSERT_EQ(database.open(), Status::Done) << c.why << ": " << database.error().toStdString();
        // Ann's old entry posted again, now with its replay, and a new verified one.
        const Posting posting{GameMode::Regular,
                              "cy@example.org",
                              {{"Cy", "Chile", 900}, {"Ann", "Norway", 700}},
                              {"Cy's replay", "Ann's replay"}};
        ASSERT_EQ(database.write([&] { return database.add(posting, QDateTime::currentDateTimeUtc()); }), Status::Done);
        std::vector<ScoreDatabase::TableRow> regular;
        std::vector<ScoreDatabase::TableRow> difficult;
        std::map<qint64, QByteArray> replays;
        ASSERT_EQ(database.read([&] {
            regular = database.table(GameMode::Regular, -1).value_or(regular);
            difficult = database.table(GameMode::Difficult, -1).value_or(difficult);
            // Number 2 is Bo's old entry without a replay, and Cy's new entry takes the next free
            // number, 3. The posting lists Cy first, but Ann's entry is already there and keeps
            // its 1.
            replays = database.replays({1, 2, 3}).value_or(replays);
            return true;
        }),
                  Status::Done);
        // Cy's 900 points rank above Ann's 700, so the old entry is looked for at index 1.
        ASSERT_EQ(regular.size(), 2u) << c.why;
        EXPECT_EQ(regular[1].entry, (protocol::ScoreEntry{"Ann", "Norway", 700})) << c.why;
        EXPECT_EQ(regular[1].address, "ann@example.org") << c.why;
        EXPECT_EQ(regular[1].received, "2024-05-06T10:00:00Z") << c.why;
        EXPECT_EQ(regular[1].id, 1) << c.why;
        ASSERT_EQ(difficult.size(), 1u) << c.why;
        EXPECT_EQ(difficult[0].entry, (protocol::ScoreEntry{"Bo", "Peru", 80})) << c.why;
        EXPECT_FALSE(difficult[0].verified) << c.why;
        EXPECT_EQ(replays, (std::map<qint64, QByteArray>{{1, "Ann's replay"}, {3, "Cy's replay"}})) << c.why;
        EXPECT_EQ(sql("SELECT max(version) FROM schema_version"), QStringList{"3"}) << c.why;
        // Version 1 has no entries_by_player index, so in that case finding it shows that open()
        // created it.
        if (on_postgresql()) {
            EXPECT_EQ(sql("SELECT indexname FROM pg_indexes WHERE indexname = 'entries_by_player'"),
                      QStringList{"entries_by_player"})
                << c.why;
        } else {
            EXPECT_EQ(sql("PRAGMA journal_mode"), QStringList{"wal"}) << c.why;
            EXPECT_EQ(sql("SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'entries_by_player'"),
                      QStringList{"entries_by_player"})
                << c.why;
        }
    }
}

TEST_P(DatabaseFileTest, FilesItCannotUseAreLeftAsTheyAre)
{
    const auto newer = [this] {
        sql("CREATE TABLE schema_version (version INTEGER NOT NULL)");
        sql("INSERT INTO schema_version (version) VALUES (4)");
    };
    const auto foreign = [this] { sql("CREATE TABLE mailbox (id INTEGER)"); };
    // This bypasses the database and writes to the file itself, which is why the case is marked
    // sqlite_only and skipped on PostgreSQL.
    const auto text = [this] { write_file(QByteArray("not a database at all\n").repeated(100)); };
    const struct {
        const char* why;
        std::function<void()> make;
        const char* error;
        bool sqlite_only;
    } cases[] = {
        {"a newer layout", newer, "has layout version 4, newer than this program's 3", false},
        {"another program's database", foreign, "is not a highscore database", false},
        {"not a database", text, "file is not a database", true},
    };
    for (const auto& c : cases) {
        if (c.sqlite_only && on_postgresql())
            continue;
        clear_database();
        c.make();
        // Taken after the case is built and before open(), so a table or version row added on the
        // way to the failure would make the two differ.
        const QStringList before = contents();
        ScoreDatabase database(database_address(), std::chrono::seconds(1));
        EXPECT_EQ(database.open(), Status::Failed) << c.why;
        EXPECT_TRUE(database.error().contains(c.error)) << c.why << ": " << database.error().toStdString();
        EXPECT_EQ(contents(), before) << c.why;
    }
}

// A folder that is not there, a server that does not answer.
TEST_P(DatabaseFileTest, ADatabaseThatCannotBeReachedFails)
{
    // PostgreSQL takes a host that is an absolute path for the folder of a Unix socket, and the
    // scratch folder has no server listening in it. SQLite can create a missing file but not the
    // missing folder above it.
    const QString unreachable = on_postgresql() ? QString("postgresql://orbeline@/%1?host=%2&port=%3")
                                                      .arg(database_name, scratch.path())
                                                      .arg(PostgresServer::shared().port())
                                                : scratch.filePath("missing/scores.db");
    QString wrong;
    // The address itself is well formed, and value() would throw if it were not. The failure has
    // to come from open().
    ScoreDatabase database(service::DatabaseAddress::parse(unreachable, &wrong).value(), std::chrono::seconds(1));
    EXPECT_EQ(database.open(), Status::Failed);
    EXPECT_FALSE(database.error().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, DatabaseFileTest, kBothBackends, backend_name);

}  // namespace
