/*
 * Checks that replays stay attached to the hall-of-fame entries they were recorded for, in memory
 * and after a save and a load. The fixture keeps a table and its replays side by side and changes
 * both through enter() and exchange(), because the replays follow the table only when both get the
 * same steps in the same order. Games are numbered from 1 by their start seed, so games_in() can
 * turn the replays of a mode into a short row of numbers to compare. Loading matches the saved
 * files against the tables as they are at that moment, which the tests use by changing tables,
 * index or files between save() and loaded().
 */
#include "protocol/ReplayFile.h"
#include "scores/HallOfFameReplays.h"
#include "scores/LocalTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using local_table::Entry;
using protocol::GameMode;

// A recorded game, told from the others by the generator's state it began from.
protocol::GameRecord record_of(int game, bool replayable = true)
{
    protocol::GameRecord record;
    record.program_version = QStringLiteral("2.51");
    // The number travels in the start seed because it survives writing and reading; games_in()
    // takes it back from there. Numbers start at 1, since 0 stands for a rank without a replay.
    record.start_seed = game;
    record.first_seeds = {1765000000, 1765000000, 1765000001};
    record.steps = {{protocol::RecordedStep::Kind::Move, 40, 4, {1765000009}}};
    record.replayable = replayable;
    record.board = QByteArray(protocol::GameRecord::kSquares, '0');
    return record;
}

// The same number gives the same bytes on each call. file_of() and the check for pushed-out games
// depend on this, as they compare whole files.
QByteArray replay_of(int game)
{
    return protocol::replay_file::write(record_of(game));
}

// The game (its start seed) whose replay each rank of a mode has; 0 for none.
using Games = std::array<int, local_table::kEntries>;

Games games_in(const HallOfFameReplays& replays, GameMode mode)
{
    // Value-initialised, so a rank that is skipped below keeps its 0.
    Games games{};
    for (int rank = 1; rank <= local_table::kEntries; ++rank) {
        const std::optional<QByteArray> replay = replays.replay_for(mode, rank);
        if (!replay)
            continue;
        const protocol::replay_file::ReadResult read = protocol::replay_file::read(*replay);
        // A replay that is there but cannot be read becomes -1, so it matches neither a game nor
        // an expected empty rank. Ranks count from 1 and the array from 0.
        games[rank - 1] = read.record ? static_cast<int>(read.record->start_seed) : -1;
    }
    return games;
}

// The tables and their replays as the session keeps them, saved to and
// loaded from a folder of their own.
class HallOfFameReplaysTest : public ::testing::Test {
protected:
    void enter(int score, const QString& name, int game)
    {
        // Rank 0 means the score does not reach the table. The assertion then ends enter() alone,
        // not the calling test, and nothing is inserted on either side.
        const int rank = tables.rank_for(score);
        ASSERT_NE(rank, 0) << score;
        tables.insert(rank, Entry{score, name});
        // The table comes first, because the replay is stored with the entry as the table now
        // holds it. Both inserts take the same rank, so the entries below and their replays move
        // down together.
        replays.insert(rank, tables.selected[rank - 1], replay_of(game));
    }

    void exchange()
    {
        // Both sides change together; with only one exchanged, later replays would be entered
        // under the mode that the table does not have selected.
        tables.exchange();
        replays.exchange();
    }

    // A save reports failure through its optional result, so an empty one means that everything
    // was written.
    void save() const { EXPECT_FALSE(replays.save(replays_folder()).has_value()); }

    HallOfFameReplays loaded() const
    {
        // Reads the folder against the current tables, not those of the last save, so an entry
        // changed since then can lose its replay. The selected mode comes from the object in
        // memory.
        return HallOfFameReplays::load(replays_folder(), tables, replays.selected_mode());
    }

    // Saved, then read back as the next start reads them.
    HallOfFameReplays saved_and_loaded() const
    {
        save();
        return loaded();
    }

    // A folder of its own inside the scratch folder, so that a path that
    // leads out of it stays in the scratch folder.
    QString replays_folder() const { return scratch.filePath(QStringLiteral("hall-of-fame")); }
    QString path(const QString& name) const { return QDir(replays_folder()).filePath(name); }

    QStringList replay_files() const
    {
        // Lists the replays alone; the index is left out, so the size of this list is the number
        // of games kept on disk.
        return QDir(replays_folder()).entryList({QStringLiteral("*.replay")}, QDir::Files);
    }

    // The replay file that holds that game.
    QString file_of(int game) const
    {
        // Searches by content, so the tests need not know how the files are named.
        for (const QString& name : replay_files()) {
            QFile file(path(name));
            if (file.open(QIODevice::ReadOnly) && file.readAll() == replay_of(game))
                return path(name);
        }
        // Marks the test as failed but goes on, and the caller gets an empty path.
        ADD_FAILURE() << "no file holds game " << game;
        return {};
    }

    QTemporaryDir scratch;
    local_table::Tables tables;
    HallOfFameReplays replays{GameMode::Regular};
};

// Each entry goes in above the defaults (150 points at most), which have no replay.
TEST_F(HallOfFameReplaysTest, AReplayFollowsItsEntryDownTheTableAndGoesWithIt)
{
    // The steps build on one another without a reset. Cy's 550 goes between 600 and 500, so {2, 1}
    // becomes {2, 3, 1}. The table is full after Hal; Ida then pushes out game 6 from the last
    // rank, and Jo pushes out game 4.
    const struct {
        int score;
        const char* name;
        int game;
        Games expected;
    } steps[] = {
        {500, "Ann", 1, {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {600, "Bo", 2, {2, 1, 0, 0, 0, 0, 0, 0, 0}},
        {550, "Cy", 3, {2, 3, 1, 0, 0, 0, 0, 0, 0}},
        {500, "Ann", 4, {2, 3, 1, 4, 0, 0, 0, 0, 0}},  // the same score and name again, below the first
        {900, "Di", 5, {5, 2, 3, 1, 4, 0, 0, 0, 0}},
        {200, "Ed", 6, {5, 2, 3, 1, 4, 6, 0, 0, 0}},
        {800, "Fay", 7, {5, 7, 2, 3, 1, 4, 6, 0, 0}},
        {700, "Gus", 8, {5, 7, 8, 2, 3, 1, 4, 6, 0}},
        {650, "Hal", 9, {5, 7, 8, 9, 2, 3, 1, 4, 6}},
        {950, "Ida", 10, {10, 5, 7, 8, 9, 2, 3, 1, 4}},
        {990, "Jo", 11, {11, 10, 5, 7, 8, 9, 2, 3, 1}},
    };
    for (const auto& step : steps) {
        enter(step.score, QString::fromLatin1(step.name), step.game);
        EXPECT_EQ(games_in(replays, GameMode::Regular), step.expected) << step.name;
        EXPECT_EQ(games_in(saved_and_loaded(), GameMode::Regular), step.expected) << step.name;
        // The other mode must stay empty throughout, or a regular replay was filed under the wrong
        // one.
        EXPECT_EQ(games_in(loaded(), GameMode::Difficult), Games{}) << step.name;
    }
    // Eleven games were saved in turn, so nine files are left only if each save also removes what
    // fell off the table.
    EXPECT_EQ(replay_files().size(), local_table::kEntries) << "the files of the games pushed out are removed";
    for (const QString& name : replay_files()) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_NE(bytes, replay_of(6)) << "pushed out";
        EXPECT_NE(bytes, replay_of(4)) << "pushed out";
    }
}

TEST_F(HallOfFameReplaysTest, ReplaysStayWithTheirModesEntriesAcrossModeChanges)
{
    enter(500, QStringLiteral("Regular Rae"), 1);
    exchange();
    EXPECT_EQ(replays.selected_mode(), GameMode::Difficult);
    enter(400, QStringLiteral("Difficult Dan"), 2);
    enter(300, QStringLiteral("Difficult Dora"), 3);
    // The loop starts in difficult mode and its three exchanges end in regular mode, which is why
    // Rob's entry afterwards belongs to the regular table. On the way, both modes are checked from
    // either side of the exchange.
    for (int change = 0; change < 3; ++change) {
        for (const HallOfFameReplays& seen : {replays, saved_and_loaded()}) {
            EXPECT_EQ(games_in(seen, GameMode::Regular), (Games{1, 0, 0, 0, 0, 0, 0, 0, 0})) << change;
            EXPECT_EQ(games_in(seen, GameMode::Difficult), (Games{2, 3, 0, 0, 0, 0, 0, 0, 0})) << change;
        }
        exchange();
    }
    enter(600, QStringLiteral("Regular Rob"), 4);
    EXPECT_EQ(games_in(saved_and_loaded(), GameMode::Regular), (Games{4, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(games_in(saved_and_loaded(), GameMode::Difficult), (Games{2, 3, 0, 0, 0, 0, 0, 0, 0}));
}

// Whatever no longer matches loses its replay, and only that; the next save
// removes its file.
TEST_F(HallOfFameReplaysTest, WhatNoLongerMatchesHasNoReplayAndTheRestKeepTheirs)
{
    // Changes a line of the table's text form and parses it again, as a table edited by hand would
    // be read. The index counts from 0, so 1 is the entry of rank 2, which is Bo.
    const auto edit_line = [this](int index, const QString& line) {
        QStringList lines = tables.lines();
        lines[index] = line;
        tables = local_table::Tables::from_lines(lines);
    };
    const auto rewrite = [this](const QString& name, const std::function<QByteArray(QByteArray)>& change) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray changed = change(file.readAll());
        file.close();
        // Opened anew with Truncate, so that a shorter text leaves no tail of the old bytes
        // behind.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed);
    };
    const QString index(HallOfFameReplays::kIndexName);
    // The changes are stored here and run later in the loop, between a save and a load. The
    // expected games are those of the ranks after that load.
    const struct {
        const char* why;
        std::function<void()> change;
        Games expected;
    } cases[] = {
        {"nothing changed", [] {}, {1, 2, 3, 0, 0, 0, 0, 0, 0}},
        {"a score edited by hand",
         [&] {
             edit_line(1, local_table::entry_line(2, Entry{601, "Bo"}));
         },
         {1, 0, 3, 0, 0, 0, 0, 0, 0}},
        {"a name edited by hand",
         [&] {
             edit_line(1, local_table::entry_line(2, Entry{600, "Bob"}));
         },
         {1, 0, 3, 0, 0, 0, 0, 0, 0}},
        // A default entry takes the damaged line's place and Cy moves up a rank.
        {"a damaged line repaired",
         [&] { edit_line(1, QStringLiteral("2.    six hundred Bo")); },
         {1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no index", [&] { QFile::remove(path(index)); }, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"not an index",
         [&] { rewrite(index, [](QByteArray text) { return text.replace("orbeline", "x"); }); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"an index cut short in its last line",
         [&] { rewrite(index, [](const QByteArray& text) { return text.left(text.size() - 20); }); },
         {1, 2, 0, 0, 0, 0, 0, 0, 0}},
        {"an index line for a file outside its folder",
         [&] {
             // The file is looked up before the move and still exists, intact, beside the folder.
             // The index line points at it there, so only its place outside the folder can cost Bo
             // the replay.
             const QString moved = file_of(2);
             const QString outside = QFileInfo(moved).fileName();
             ASSERT_TRUE(QFile::rename(moved, path("../" + outside)));
             rewrite(index,
                     [&](QByteArray text) { return text.replace(outside.toLatin1(), "../" + outside.toLatin1()); });
         },
         {1, 0, 3, 0, 0, 0, 0, 0, 0}},
        {"a replay file missing", [&] { QFile::remove(file_of(2)); }, {1, 0, 3, 0, 0, 0, 0, 0, 0}},
        {"a replay file damaged",
         [&] {
             // The replacement is as long as the original, so the size of the file does not give
             // the damage away.
             rewrite(QFileInfo(file_of(2)).fileName(), [](QByteArray text) { return text.replace("m 40", "m 41"); });
         },
         {1, 0, 3, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Folder, tables and replays all go back to the start, so no case sees what the one before
        // it damaged.
        ASSERT_TRUE(QDir(replays_folder()).removeRecursively());
        tables = {};
        replays = HallOfFameReplays(GameMode::Regular);
        enter(700, QStringLiteral("Ann"), 1);
        enter(600, QStringLiteral("Bo"), 2);
        enter(500, QStringLiteral("Cy"), 3);
        save();
        c.change();
        // The loaded replays become the current ones, so that the save below works from what still
        // matched and clears away the rest.
        replays = loaded();
        EXPECT_EQ(games_in(replays, GameMode::Regular), c.expected) << c.why;
        save();
        // One file should be left for each game still expected: {1, 0, 3, ...} leaves two. Without
        // an index none may stay, although the replay files themselves were untouched.
        const auto kept = std::count_if(c.expected.begin(), c.expected.end(), [](int game) { return game != 0; });
        EXPECT_EQ(replay_files().size(), kept) << c.why;
    }
}

TEST_F(HallOfFameReplaysTest, AKeptReplayReadsBackToTheRecordedGameEvenWhenItCannotBeReplayed)
{
    for (const bool replayable : {true, false}) {
        const protocol::GameRecord record = record_of(7, replayable);
        // The second round inserts at rank 1 again and moves the first round's entry down, so rank
        // 1 holds the record just written.
        tables.insert(1, Entry{500, QStringLiteral("Ann")});
        replays.insert(1, tables.selected[0], protocol::replay_file::write(record));
        const std::optional<QByteArray> kept = saved_and_loaded().replay_for(GameMode::Regular, 1);
        ASSERT_TRUE(kept.has_value()) << replayable;
        const protocol::replay_file::ReadResult read = protocol::replay_file::read(*kept);
        ASSERT_TRUE(read.record.has_value()) << read.problem.toStdString();
        EXPECT_EQ(*read.record, record);
    }
}

// The players' names never reach a file name, and any name, spaces and all,
// comes back the same.
TEST_F(HallOfFameReplaysTest, NamesOfAnyKindComeBackAndNameNoFile)
{
    const QString names[] = {QStringLiteral("  Ann  Lee "), QStringLiteral("../../etc/passwd"),
                             QStringLiteral("Zoë 100%"), QStringLiteral("a\tb")};
    int game = 0;
    for (const QString& name : names) {
        ++game;
        // Scores fall from 990 to 960, so game k lands on rank k and the expected row reads 1 to
        // 4.
        enter(1000 - game * 10, name, game);
    }
    EXPECT_EQ(games_in(saved_and_loaded(), GameMode::Regular), (Games{1, 2, 3, 4, 0, 0, 0, 0, 0}));
    for (const QString& file : replay_files())
        EXPECT_FALSE(file.contains("Ann") || file.contains("etc")) << file.toStdString();
    // Four replay files and the index; anything more would be a file that a name had created.
    EXPECT_EQ(QDir(replays_folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 5);
}

TEST_F(HallOfFameReplaysTest, ASaveThatCannotWriteSaysWhichFileAndWhy)
{
    enter(500, QStringLiteral("Ann"), 1);
    const QString blocked = scratch.filePath(QStringLiteral("blocked"));
    // An ordinary file stands where the folder should be, so no folder can be made there and no
    // file written below it.
    QFile in_the_way(blocked);
    ASSERT_TRUE(in_the_way.open(QIODevice::WriteOnly));
    in_the_way.close();
    const std::optional<HallOfFameReplays::SaveFailure> failure = replays.save(blocked);
    ASSERT_TRUE(failure.has_value());
    // The failure must name a file inside the requested folder, not just the folder itself.
    EXPECT_TRUE(failure->file.startsWith(blocked + "/")) << failure->file.toStdString();
    EXPECT_FALSE(failure->reason.isEmpty());
}

}  // namespace
