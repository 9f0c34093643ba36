/*
 * Checks that a kept replay stays with its high-score entry as the table shifts, as modes change,
 * and across saving and loading. Each test enters scores through the fixture, which updates the
 * score table first and the replay store second. It then saves to a scratch folder, often alters
 * the table, the index or a replay file, and loads again against the table as it stands. Games are
 * told apart by their start seed, so an expected result is a list of seeds by rank. Problems are
 * gathered during load and lookup, and taken from the same object that did the lookups.
 */
#include "engine/ReplayFile.h"
#include "platform/SaveJournal.h"
#include "protocol/CoreText.h"
#include "scores/HallOfFameReplays.h"
#include "scores/LocalTable.h"
#include "support/SavedReplays.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using local_table::Entry;

// A recorded game of that score, told from the others by the generator's
// state it began from.
GameRecord record_of(int game, int score, bool replayable = true, GameMode mode = GameMode::Regular)
{
    GameRecord record;
    record.program_version = "2.51";
    record.mode = mode;
    record.score = score;
    // The game number travels as the start seed, so a replay read back from bytes still says which
    // game it was.
    record.start_seed = game;
    record.first_seeds = {1765000000, 1765000000, 1765000001};
    record.steps = {{RecordedStep::Kind::Move, 40, 4, {1765000009}}};
    record.replayable = replayable;
    record.board = QByteArray(GameRecord::kSquares, '0');
    return record;
}

// Gives the same bytes as the fixture's enter() stores for a regular game, so a test can compare
// file contents with it or write it in place of another file.
QByteArray replay_of(int game, int score)
{
    return core_text::bytes_of(replay_file::write(record_of(game, score)));
}

// The game (its start seed) whose replay each rank of a mode has; 0 for none.
using Games = std::array<int, local_table::kEntries>;

// The store is taken by value, so temporaries and const stores can be passed and the lookups run
// on a copy. A test that wants the problems found by a lookup must call replay_for on its own
// object as well.
Games games_in(HallOfFameReplays replays, GameMode mode)
{
    Games games{};
    for (int rank = 1; rank <= local_table::kEntries; ++rank) {
        const std::optional<HallOfFameReplays::KeptReplay> replay = replays.replay_for(mode, rank);
        if (!replay)
            continue;
        const replay_file::ReadResult read = replay_file::read(core_text::view_of(replay->bytes));
        // Rank 1 goes to index 0. A replay that is handed out but cannot be read gives -1, which
        // keeps it apart from the 0 of a rank without one.
        games[rank - 1] = read.record ? static_cast<int>(read.record->start_seed) : -1;
    }
    return games;
}

// The tables and their replays as the session keeps them, saved to and
// loaded from a folder of their own.
class HallOfFameReplaysTest : public ::testing::Test {
protected:
    // Plays the part of the session when a game earns a place: table first, then replay. An equal
    // score ranks below the one already there, so a second 500 goes under the first.
    void enter(int score, const QString& name, int game)
    {
        const int rank = tables.rank_for(score);
        // A rank of 0 means the score earns no place, and rank - 1 would then index before the
        // table. The assertion leaves only this helper; the calling test carries on.
        ASSERT_NE(rank, 0) << score;
        tables.insert(rank, Entry{score, name});
        // The record takes the selected mode, so a game entered after an exchange is a difficult
        // one and fits the table it goes into.
        const GameRecord record = record_of(game, score, true, replays.selected_mode());
        // The entry is read back from the table, so the insert above has to come first; before it,
        // this row would still hold the entry being pushed down.
        replays.insert(rank, tables.selected[rank - 1], core_text::bytes_of(replay_file::write(record)));
        scores[game] = score;
    }

    // Both halves have to change together, or replays of one mode would be matched with the other
    // mode's entries.
    void exchange()
    {
        tables.exchange();
        replays.exchange();
    }

    platform::SaveJournal::Failures save_to(const QString& folder) const { return save_replays(replays, folder); }

    // For tests in which every write should succeed. A test that wants the failures themselves
    // calls save_to.
    void save() const { EXPECT_EQ(save_to(replays_folder()), platform::SaveJournal::Failures{}); }

    HallOfFameReplays loaded() const
    {
        // Loading matches the files against the table as it is now, not as it was at the save.
        // Tests rely on this by editing the table in between.
        return HallOfFameReplays::load(replays_folder(), tables, replays.selected_mode(), check);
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

    // The index does not match the pattern, so three entries with replays count as 3 files.
    QStringList replay_files() const
    {
        return QDir(replays_folder()).entryList({QStringLiteral("*.replay")}, QDir::Files);
    }

    // The replay file that holds that game.
    QString file_of(int game) const
    {
        // Looks inside the files, because the test does not know which name the store gave to a
        // game. With no match it records a failure and returns an empty path.
        for (const QString& name : replay_files()) {
            QFile file(path(name));
            if (file.open(QIODevice::ReadOnly)
                && replay_file::read(core_text::view_of(file.readAll())).record.value_or(GameRecord{}).start_seed
                    == game)
                return path(name);
        }
        ADD_FAILURE() << "no file holds game " << game;
        return {};
    }

    QTemporaryDir scratch;
    local_table::Tables tables;
    HallOfFameReplays replays{GameMode::Regular};
    QMap<int, int> scores;  // of each game entered
    // The rules' check stands in here: game 13 does not give its end.
    HallOfFameReplays::ReplayCheck check = [](const GameRecord& record) {
        // A non-empty answer is the reason for refusing the game, and it turns up in what the
        // player is told; an empty one accepts it.
        return record.start_seed == 13 ? QStringLiteral("move 1 has no route") : QString();
    };
};

// Each entry goes in above the defaults (150 points at most), which have no replay.
TEST_F(HallOfFameReplaysTest, AReplayFollowsItsEntryDownTheTableAndGoesWithIt)
{
    // The rows build on each other: each expected list is the table after all the entries so far.
    // For example, 550 goes between 600 and 500, so {2, 1} becomes {2, 3, 1}.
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
        // Saves over the files of the step before, so the folder also has to lose the files of
        // games that have dropped out.
        EXPECT_EQ(games_in(saved_and_loaded(), GameMode::Regular), step.expected) << step.name;
        EXPECT_EQ(games_in(loaded(), GameMode::Difficult), Games{}) << step.name;
    }
    // Eleven games went in and nine fit: game 10 pushed out game 6 (200 points), and game 11
    // pushed out game 4, the lower of the two 500s.
    EXPECT_EQ(replay_files().size(), local_table::kEntries) << "the files of the games pushed out are removed";
    for (const QString& name : replay_files()) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_NE(bytes, replay_of(6, 200)) << "pushed out";
        EXPECT_NE(bytes, replay_of(4, 500)) << "pushed out";
    }
}

TEST_F(HallOfFameReplaysTest, ReplaysStayWithTheirModesEntriesAcrossModeChanges)
{
    enter(500, QStringLiteral("Regular Rae"), 1);
    exchange();
    EXPECT_EQ(replays.selected_mode(), GameMode::Difficult);
    enter(400, QStringLiteral("Difficult Dan"), 2);
    enter(300, QStringLiteral("Difficult Dora"), 3);
    // The difficult mode is selected at first, then regular, then difficult again. The third
    // exchange leaves regular selected, which is why the 600 entered after the loop lands in the
    // regular table.
    for (int change = 0; change < 3; ++change) {
        // The store in memory and the one read back from disk must agree, whichever mode is
        // selected at the time of the save.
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

// Whatever no longer matches loses its replay, and only that; no file is
// ever removed for it. Where the index cannot say which file is whose, each
// entry gets the file whose game has its points.
TEST_F(HallOfFameReplaysTest, WhatNoLongerMatchesHasNoReplayAndTheRestKeepTheirs)
{
    const auto edit_line = [this](int index, const QString& line) {
        QStringList lines = tables.lines();
        lines[index] = line;
        tables = local_table::Tables::from_lines(lines);
    };
    const auto rewrite = [this](const QString& name, const std::function<QByteArray(QByteArray)>& change) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray changed = change(file.readAll());
        // QFile refuses to open a file that is already open, so it is closed before being opened
        // again for writing. The second close, when the lambda ends, flushes the new bytes before
        // anything loads them.
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed);
    };
    const QString index(HallOfFameReplays::kIndexName);
    // Every case starts with Ann 700, Bo 600 and Cy 500 as games 1, 2 and 3. A row that leaves out
    // the last value expects the player to be told something. files_left is counted after a
    // further save.
    const struct {
        const char* why;
        std::function<void()> change;
        Games expected;
        int files_left;
        bool told = true;  // a file is refused, or the index cannot say whose each is
    } cases[] = {
        {"nothing changed", [] {}, {1, 2, 3, 0, 0, 0, 0, 0, 0}, 3, false},
        {"a score edited by hand",
         [&] {
             // The file still holds a game of 600 points while the entry now says 601, so Bo loses
             // his replay. The file itself is sound and stays, and nothing is reported.
             edit_line(1, local_table::entry_line(2, Entry{601, "Bo"}));
         },
         {1, 0, 3, 0, 0, 0, 0, 0, 0},
         3,
         false},
        {"a name edited by hand",
         [&] {
             edit_line(1, local_table::entry_line(2, Entry{600, "Bob"}));
         },
         {1, 0, 3, 0, 0, 0, 0, 0, 0},
         3,
         false},
        // A default entry takes the damaged line's place and Cy moves up a rank, with his replay.
        {"a damaged line repaired",
         [&] { edit_line(1, QStringLiteral("2.    six hundred Bo")); },
         {1, 3, 0, 0, 0, 0, 0, 0, 0},
         3,
         false},
        {"no index", [&] { QFile::remove(path(index)); }, {1, 2, 3, 0, 0, 0, 0, 0, 0}, 3},
        {"not an index",
         [&] { rewrite(index, [](QByteArray text) { return text.replace("orbeline", "x"); }); },
         {1, 2, 3, 0, 0, 0, 0, 0, 0},
         3},
        {"an index of a version to come",
         [&] { rewrite(index, [](QByteArray text) { return text.replace("replays 1\n", "replays 2\n"); }); },
         {1, 2, 3, 0, 0, 0, 0, 0, 0},
         3},
        {"an index too large to be one",
         [&] { rewrite(index, [](const QByteArray& text) { return text + QByteArray(70 * 1024, 'x'); }); },
         {1, 2, 3, 0, 0, 0, 0, 0, 0},
         3},
        {"an index cut short in its last line",
         [&] { rewrite(index, [](const QByteArray& text) { return text.left(text.size() - 20); }); },
         {1, 2, 3, 0, 0, 0, 0, 0, 0},
         3},
        {"an index line for a file outside its folder",
         [&] {
             // The file is really there at the place the index then names, and holds the right
             // game, so only the path leading out of the folder can be the reason for refusing it.
             const QString moved = file_of(2);
             const QString outside = QFileInfo(moved).fileName();
             ASSERT_TRUE(QFile::rename(moved, path("../" + outside)));
             rewrite(index,
                     [&](QByteArray text) { return text.replace(outside.toLatin1(), "../" + outside.toLatin1()); });
         },
         {1, 0, 3, 0, 0, 0, 0, 0, 0},
         2},
        {"a replay file missing", [&] { QFile::remove(file_of(2)); }, {1, 0, 3, 0, 0, 0, 0, 0, 0}, 2},
        {"a replay file damaged",
         [&] {
             // Changes the recorded move and leaves the length of the text alone. The file stays
             // in the folder, so three files remain although only two entries have a replay.
             rewrite(QFileInfo(file_of(2)).fileName(), [](QByteArray text) { return text.replace("m 40", "m 41"); });
         },
         {1, 0, 3, 0, 0, 0, 0, 0, 0},
         3},
    };
    for (const auto& c : cases) {
        // On the first pass the folder does not exist yet; removeRecursively returns true for that
        // too.
        ASSERT_TRUE(QDir(replays_folder()).removeRecursively());
        tables = {};
        replays = HallOfFameReplays(GameMode::Regular);
        enter(700, QStringLiteral("Ann"), 1);
        enter(600, QStringLiteral("Bo"), 2);
        enter(500, QStringLiteral("Cy"), 3);
        save();
        c.change();
        // Replaces the store with what survived the change, so that the save further down writes
        // an index of just that.
        replays = loaded();
        const Games games = games_in(replays, GameMode::Regular);
        EXPECT_EQ(games, c.expected) << c.why;
        // games_in looked at a copy, so each rank is asked for again here; a file refused only on
        // being read is then noted in this store before its problems are taken.
        for (int rank = 1; rank <= local_table::kEntries; ++rank)
            replays.replay_for(GameMode::Regular, rank);
        EXPECT_EQ(!replays.take_problems().isEmpty(), c.told) << c.why;
        save();
        EXPECT_EQ(replay_files().size(), c.files_left) << c.why << ": no file is removed for it";
        // A third store, loaded from the index just written, shows that the save settled the
        // matter: the same games are found and loading has nothing left to report.
        HallOfFameReplays again = loaded();
        EXPECT_EQ(games_in(again, GameMode::Regular), games) << c.why << ": the index written is sound";
        EXPECT_TRUE(again.take_problems().isEmpty()) << c.why << ": told once";
    }
}

// Each of these is a file that is not its entry's game: the entry has no
// replay, and the player is told once, with the file named.
TEST_F(HallOfFameReplaysTest, AReplayThatIsNotItsEntrysGameIsNeverShown)
{
    const auto write = [](const QString& where, const QByteArray& bytes) {
        QFile file(where);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const QString index_path = path(QString(HallOfFameReplays::kIndexName));
    // These are filled in anew for each case before its change runs. The lambdas capture them by
    // reference, because the table of cases is built before any file exists.
    QString ann;
    QString bo;
    QByteArray index;
    const auto name_of = [](const QString& file) { return QFileInfo(file).fileName().toLatin1(); };
    const struct {
        const char* why;
        std::function<void()> change;
        Games expected;
        const char* told;  // a part of what the player is told
    } cases[] = {
        {"the two files' names swapped",
         [&] {
             // The placeholder keeps the two names apart during the swap: A, B becomes @, B, then
             // @, A, then B, A. Without it the second replacement would leave the same name twice.
             // The copy keeps index itself unchanged.
             write(index_path,
                   QByteArray(index)
                       .replace(name_of(ann), "@")
                       .replace(name_of(bo), name_of(ann))
                       .replace("@", name_of(bo)));
         },
         {0, 0, 0, 0, 0, 0, 0, 0, 0},
         "it is a game of 600 points"},
        {"one file named for both entries",
         [&] { write(index_path, QByteArray(index).replace(name_of(bo), name_of(ann))); },
         {0, 0, 0, 0, 0, 0, 0, 0, 0},
         "is listed for 2 entries"},
        {"a link to the other entry's file",
         [&] {
             // The link needs the name free, so Bo's file goes first. Ann's own file is untouched
             // and she keeps her replay.
             ASSERT_TRUE(QFile::remove(bo));
             ASSERT_TRUE(QFile::link(ann, bo));
         },
         {1, 0, 0, 0, 0, 0, 0, 0, 0},
         "symbolic link"},
        {"a link to a file outside the folder",
         [&] {
             // The link leads to Bo's own game, with the right points and mode, so nothing but its
             // being a link can rule it out.
             ASSERT_TRUE(QFile::rename(bo, scratch.filePath(QStringLiteral("outside.replay"))));
             ASSERT_TRUE(QFile::link(scratch.filePath(QStringLiteral("outside.replay")), bo));
         },
         {1, 0, 0, 0, 0, 0, 0, 0, 0},
         "symbolic link"},
        {"a FIFO in the file's place",
         [&] {
             ASSERT_TRUE(QFile::remove(bo));
             // Opening a FIFO for reading normally waits for a writer, and none comes here. A load
             // that simply opened the path would hang the test instead of failing it.
             ASSERT_EQ(::mkfifo(QFile::encodeName(bo).constData(), 0600), 0);
         },
         {1, 0, 0, 0, 0, 0, 0, 0, 0},
         "is not a regular file"},
        {"a difficult game for a regular entry",
         [&] { write(bo, core_text::bytes_of(replay_file::write(record_of(2, 600, true, GameMode::Difficult)))); },
         {1, 0, 0, 0, 0, 0, 0, 0, 0},
         "it is a game of the difficult mode"},
        {"a game whose moves do not give its end",
         [&] { write(bo, replay_of(13, 600)); },
         {1, 0, 0, 0, 0, 0, 0, 0, 0},
         "move 1 has no route"},
        {"a file larger than a replay can be",
         [&] { write(bo, replay_of(2, 600) + QByteArray(replay_file::kMaxBytes, '\n')); },
         {1, 0, 0, 0, 0, 0, 0, 0, 0},
         "is larger than"},
    };
    for (const auto& c : cases) {
        QDir(replays_folder()).removeRecursively();
        // QFile::rename does not overwrite, so a file left by an earlier case would stop the next
        // move to this name.
        QFile::remove(scratch.filePath(QStringLiteral("outside.replay")));
        replays = HallOfFameReplays(GameMode::Regular);
        tables = {};
        enter(700, QStringLiteral("Ann"), 1);
        enter(600, QStringLiteral("Bo"), 2);
        save();
        // The paths are looked up while both files are still intact, since file_of finds a file by
        // its contents.
        ann = file_of(1);
        bo = file_of(2);
        QFile file(index_path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        index = file.readAll();
        file.close();
        c.change();
        HallOfFameReplays seen = loaded();
        EXPECT_EQ(games_in(seen, GameMode::Regular), c.expected) << c.why;
        for (int rank = 1; rank <= 2; ++rank)
            seen.replay_for(GameMode::Regular, rank);
        const QString told = seen.take_problems().join('\n');
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.told))) << c.why << ": " << told.toStdString();
        // Either name will do, because with the two names swapped the complaint may be about
        // either file.
        EXPECT_TRUE(told.contains(QFileInfo(bo).fileName()) || told.contains(QFileInfo(ann).fileName()))
            << c.why << ": " << told.toStdString();
        // Taking the problems also clears them. Asking for rank 2 once more afterwards must still
        // give nothing, so a refusal does not wear off once it has been reported.
        EXPECT_TRUE(seen.take_problems().isEmpty()) << c.why << ": told once";
        EXPECT_FALSE(seen.replay_for(GameMode::Regular, 2).has_value()) << c.why;
    }
}

// The index a save cut short left behind still gives every entry that moved
// down its own game.
TEST_F(HallOfFameReplaysTest, AnIndexFromBeforeNewEntriesStillFindsTheEntriesThatMovedDown)
{
    enter(700, QStringLiteral("Ann"), 1);
    enter(600, QStringLiteral("Bo"), 2);
    enter(500, QStringLiteral("Ann"), 3);
    save();
    // Only the table gets the new entries; the replay store and the folder stay as saved, as if
    // the scores had been written but the replays had not.
    tables.insert(tables.rank_for(800), Entry{800, QStringLiteral("Cy")});
    tables.insert(tables.rank_for(500), Entry{500, QStringLiteral("Ann")});  // below the equal one
    // Cy takes rank 1 without a replay, and games 1 to 3 each move down one. Two rows now read 500
    // Ann; the upper one gets game 3 and the new one below it gets none.
    EXPECT_EQ(games_in(loaded(), GameMode::Regular), (Games{0, 1, 2, 3, 0, 0, 0, 0, 0}));
}

TEST_F(HallOfFameReplaysTest, AReplayIsReadOnlyWhenItsGameIsAskedFor)
{
    enter(700, QStringLiteral("Ann"), 1);
    save();
    // Loaded before the file is overwritten. The new contents are another game of the same 700
    // points, so they pass as Ann's; finding game 5 rather than 1 shows that the bytes are read at
    // the lookup and not at the load.
    HallOfFameReplays seen = loaded();
    QFile file(file_of(1));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(replay_of(5, 700));
    file.close();
    EXPECT_TRUE(seen.has_replay(GameMode::Regular, 1));
    EXPECT_EQ(games_in(seen, GameMode::Regular), (Games{5, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The replay that says so keeps a game changed beyond its moves off the website.
TEST_F(HallOfFameReplaysTest, AGameChangedBeyondItsMovesKeepsItsReplayAsItsMark)
{
    const GameRecord record = record_of(13, 500, false);
    // Rank 1 can be given outright, since 500 is above every default entry.
    tables.insert(1, Entry{500, QStringLiteral("Ann")});
    replays.insert(1, tables.selected[0], core_text::bytes_of(replay_file::write(record)));
    save();
    const std::optional<HallOfFameReplays::KeptReplay> kept = loaded().replay_for(GameMode::Regular, 1);
    ASSERT_TRUE(kept.has_value());
    EXPECT_FALSE(kept->replayable);
    const replay_file::ReadResult read = replay_file::read(core_text::view_of(kept->bytes));
    ASSERT_TRUE(read.record.has_value()) << read.problem;
    EXPECT_EQ(*read.record, record);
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
        // The scores fall from 990 to 960, so each game's number is also its rank.
        enter(1000 - game * 10, name, game);
    }
    EXPECT_EQ(games_in(saved_and_loaded(), GameMode::Regular), (Games{1, 2, 3, 4, 0, 0, 0, 0, 0}));
    for (const QString& file : replay_files())
        EXPECT_FALSE(file.contains("Ann") || file.contains("etc")) << file.toStdString();
    // Four replays and the index. Folders are counted as well, so a name taken as a path could not
    // leave a subfolder here unnoticed.
    EXPECT_EQ(QDir(replays_folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 5);
}

TEST_F(HallOfFameReplaysTest, ASaveThatCannotWriteSaysWhichFileAndWhy)
{
    enter(500, QStringLiteral("Ann"), 1);
    const QString blocked = scratch.filePath(QStringLiteral("blocked"));
    // An ordinary file stands where the folder should be, so nothing can be created beneath it,
    // whatever rights the user running the test has.
    QFile in_the_way(blocked);
    ASSERT_TRUE(in_the_way.open(QIODevice::WriteOnly));
    in_the_way.close();
    const platform::SaveJournal::Failures failures = save_to(blocked);
    // Stops the test when there are no failures, since the lines below read the first one.
    ASSERT_FALSE(failures.empty());
    EXPECT_TRUE(failures[0].file.startsWith(blocked + "/")) << failures[0].file.toStdString();
    EXPECT_FALSE(failures[0].reason.isEmpty());
}

}  // namespace
