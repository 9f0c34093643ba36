#include "ScoreDatabase.h"
#include "ScratchFolder.h"

#include <QFile>
#include <chrono>

using protocol::GameMode;
using protocol::ScoreEntry;
using service::Posting;
using service::ScoreDatabase;

namespace {

using Status = ScoreDatabase::Status;

class TableTest : public ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        database = std::make_unique<ScoreDatabase>(database_file(), std::chrono::seconds(5));
        ASSERT_EQ(database->open(), Status::Done) << database->error().toStdString();
    }

    // Each posting in a transaction of its own, one after the other.
    void post(protocol::GameMode mode, const std::vector<protocol::ScoreEntry>& entries,
              const QString& address = "a@example.org")
    {
        const Posting posting{mode, address, entries};
        ASSERT_EQ(database->write([&] { return database->add(posting, QDateTime::currentDateTimeUtc()); }),
                  Status::Done);
    }

    std::vector<protocol::ScoreEntry> table(protocol::GameMode mode, int limit = -1)
    {
        std::vector<protocol::ScoreEntry> entries;
        EXPECT_EQ(database->read([&] {
            const auto rows = database->table(mode, limit);
            for (const auto& row : rows.value_or(std::vector<ScoreDatabase::TableRow>{}))
                entries.push_back(row.entry);
            return rows.has_value();
        }),
                  Status::Done);
        return entries;
    }

    std::unique_ptr<ScoreDatabase> database;
};

TEST_F(TableTest, EachPlayerKeepsTheBestEntryOnly)
{
    post(protocol::GameMode::Regular, {{"Ann", "Norway", 100}, {"Ann", "Peru", 300}});
    post(protocol::GameMode::Regular, {{"Ann", "Chile", 200}, {"ann", "Chile", 150}, {"Bo", "Iceland", 250}});
    EXPECT_EQ(table(protocol::GameMode::Regular),
              (std::vector<protocol::ScoreEntry>{{"Ann", "Peru", 300}, {"Bo", "Iceland", 250}, {"ann", "Chile", 150}}));
}

TEST_F(TableTest, OfEqualPointsTheEarlierEntryComesFirst)
{
    post(protocol::GameMode::Regular, {{"Bo", "Iceland", 500}});
    post(protocol::GameMode::Regular, {{"Ann", "Norway", 500}, {"Cy", "Peru", 500}});
    post(protocol::GameMode::Regular, {{"Bo", "Chile", 500}, {"Di", "Mali", 400}});
    post(protocol::GameMode::Regular, {{"Di", "Chad", 500}});
    EXPECT_EQ(table(protocol::GameMode::Regular),
              (std::vector<protocol::ScoreEntry>{
                  {"Bo", "Iceland", 500}, {"Ann", "Norway", 500}, {"Cy", "Peru", 500}, {"Di", "Chad", 500}}));
}

TEST_F(TableTest, TheModesKeepTablesOfTheirOwn)
{
    post(protocol::GameMode::Regular, {{"Ann", "Norway", 100}});
    post(protocol::GameMode::Difficult, {{"Ann", "Norway", 50}, {"Bo", "Peru", 70}});
    EXPECT_EQ(table(protocol::GameMode::Regular), (std::vector<protocol::ScoreEntry>{{"Ann", "Norway", 100}}));
    EXPECT_EQ(table(protocol::GameMode::Difficult),
              (std::vector<protocol::ScoreEntry>{{"Bo", "Peru", 70}, {"Ann", "Norway", 50}}));
}

TEST_F(TableTest, AnEntryPostedAgainIsKeptOnce)
{
    post(protocol::GameMode::Regular, {{"Ann", "Norway", 100}, {"Bo", "Peru", 90}});
    post(protocol::GameMode::Regular, {{"Ann", "Norway", 100}});
    post(protocol::GameMode::Regular, {{"Ann", "Norway", 100}, {"Bo", "Peru", 90}});
    EXPECT_EQ(sql("SELECT count(*) FROM entries"), QStringList{"2"});
}

TEST_F(TableTest, TheLimitTakesTheBestRows)
{
    std::vector<protocol::ScoreEntry> entries;
    for (int k = 1; k <= 12; ++k)
        entries.push_back({QString("P%1").arg(k), "Chile", k * 10});
    post(protocol::GameMode::Regular, entries);
    const std::vector<protocol::ScoreEntry> nine = table(protocol::GameMode::Regular, 9);
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_EQ(nine.front(), (protocol::ScoreEntry{"P12", "Chile", 120}));
    EXPECT_EQ(nine.back(), (protocol::ScoreEntry{"P4", "Chile", 40}));
}

TEST_F(TableTest, RemovingAPlayerRemovesEveryEntryOfTheirsInThatModeOnly)
{
    post(protocol::GameMode::Regular, {{"Bo", "Peru", 9999}, {"Bo", "Peru", 500}, {"Ann", "Norway", 100}});
    post(protocol::GameMode::Difficult, {{"Bo", "Peru", 40}});
    std::optional<int> removed;
    ASSERT_EQ(database->write([&] {
        removed = database->remove_player(protocol::GameMode::Regular, "Bo");
        return removed.has_value();
    }),
              Status::Done);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(table(protocol::GameMode::Regular), (std::vector<protocol::ScoreEntry>{{"Ann", "Norway", 100}}));
    EXPECT_EQ(table(protocol::GameMode::Difficult), (std::vector<protocol::ScoreEntry>{{"Bo", "Peru", 40}}));
}

TEST_F(TableTest, WorkThatFailsLeavesNothingBehind)
{
    const Posting posting{protocol::GameMode::Regular, "a@example.org", {{"Ann", "Norway", 100}}};
    EXPECT_EQ(database->write([&] { return database->add(posting, QDateTime::currentDateTimeUtc()) && false; }),
              Status::Failed);
    EXPECT_TRUE(table(protocol::GameMode::Regular).empty());
}

TEST_F(TableTest, TheFileIsInWalModeWithItsLayoutVersion)
{
    EXPECT_EQ(sql("PRAGMA journal_mode"), QStringList{"wal"});
    EXPECT_EQ(sql("SELECT version FROM schema_version"), (QStringList{"1", "2"}));
}

class DatabaseFileTest : public ScratchFolder {
protected:
    void write_file(const QByteArray& bytes)
    {
        QFile file(database_file());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray file_bytes() const
    {
        QFile file(database_file());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The layout as the first release of the program writes it.
TEST_F(DatabaseFileTest, AFileOfLayoutVersion1IsBroughtToTheCurrentLayout)
{
    sql("CREATE TABLE schema_version (version INTEGER NOT NULL)");
    sql("INSERT INTO schema_version (version) VALUES (1)");
    sql("CREATE TABLE entries (id INTEGER PRIMARY KEY, mode TEXT NOT NULL, name TEXT NOT NULL, "
        "country TEXT NOT NULL, points INTEGER NOT NULL, address TEXT NOT NULL, received TEXT NOT NULL, "
        "UNIQUE (mode, name, points, country))");
    sql("CREATE INDEX entries_in_table_order ON entries (mode, points DESC, id)");
    sql("INSERT INTO entries (mode, name, country, points, address, received) VALUES "
        "('regular', 'Ann', 'Norway', 700, 'ann@example.org', '2024-05-06T10:00:00Z'), "
        "('difficult', 'Bo', 'Peru', 80, 'bo@example.org', '2024-05-06T11:00:00Z')");

    ScoreDatabase database(database_file(), std::chrono::seconds(5));
    ASSERT_EQ(database.open(), Status::Done) << database.error().toStdString();
    const Posting posting{protocol::GameMode::Regular, "cy@example.org", {{"Cy", "Chile", 900}}};
    ASSERT_EQ(database.write([&] { return database.add(posting, QDateTime::currentDateTimeUtc()); }), Status::Done);
    std::vector<ScoreDatabase::TableRow> rows;
    ASSERT_EQ(database.read([&] {
        rows = database.table(protocol::GameMode::Regular, -1).value_or(rows);
        return true;
    }),
              Status::Done);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].entry, (protocol::ScoreEntry{"Ann", "Norway", 700}));
    EXPECT_EQ(rows[1].address, "ann@example.org");
    EXPECT_EQ(rows[1].received, "2024-05-06T10:00:00Z");
    EXPECT_EQ(sql("PRAGMA journal_mode"), QStringList{"wal"});
    EXPECT_EQ(sql("SELECT max(version) FROM schema_version"), QStringList{"2"});
    EXPECT_EQ(sql("SELECT name FROM sqlite_master WHERE type = 'index' AND name = 'entries_by_player'"),
              QStringList{"entries_by_player"});
}

TEST_F(DatabaseFileTest, FilesItCannotUseAreLeftAsTheyAre)
{
    const auto newer = [this] {
        sql("CREATE TABLE schema_version (version INTEGER NOT NULL)");
        sql("INSERT INTO schema_version (version) VALUES (3)");
    };
    const auto foreign = [this] { sql("CREATE TABLE mailbox (id INTEGER)"); };
    const auto text = [this] { write_file(QByteArray("not a database at all\n").repeated(100)); };
    const struct {
        const char* why;
        std::function<void()> make;
        const char* error;
    } cases[] = {
        {"a newer layout", newer, "has layout version 3, newer than this program's 2"},
        {"another program's database", foreign, "is not a highscore database"},
        {"not a database", text, "file is not a database"},
    };
    for (const auto& c : cases) {
        QFile::remove(database_file());
        c.make();
        const QByteArray before = file_bytes();
        ScoreDatabase database(database_file(), std::chrono::seconds(1));
        EXPECT_EQ(database.open(), Status::Failed) << c.why;
        EXPECT_TRUE(database.error().contains(c.error)) << c.why << ": " << database.error().toStdString();
        EXPECT_EQ(file_bytes(), before) << c.why;
    }
}

TEST_F(DatabaseFileTest, AFolderThatIsNotThereFails)
{
    ScoreDatabase database(scratch.filePath("missing/scores.db"), std::chrono::seconds(1));
    EXPECT_EQ(database.open(), Status::Failed);
    EXPECT_FALSE(database.error().isEmpty());
}

}  // namespace
