#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "support/PlayFixture.h"
#include "support/RandomPlayer.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A thousand whole games, in both modes, each replayed from its record and
// compared after every move; in batches of a hundred, so that each case stays
// short under the sanitizers too.
struct GameBatch {
    bool regular;
    // The batch covers this seed and the 99 after it.
    unsigned first_seed;
};

class RandomGamesTest : public ::testing::TestWithParam<GameBatch> {};

TEST_P(RandomGamesTest, ReplayExactlyAfterEveryMove)
{
    int games_ended = 0;
    for (unsigned seed = GetParam().first_seed; seed < GetParam().first_seed + 100; ++seed) {
        RandomPlayer player(GetParam().regular, seed);
        player.play(1000);
        games_ended += player.game().game_over_pending() ? 1 : 0;
        const GameRecord record = player.game().record();
        ASSERT_EQ(record.steps.size(), player.after_each_move.size());
        GameReplay replay(record);
        for (const RandomPlayer::Snapshot& expected : player.after_each_move) {
            ASSERT_TRUE(replay.play_next()) << seed << ": " << replay.problem();
            ASSERT_EQ(RandomPlayer::snapshot_of(replay.resting_board()), expected)
                << "game " << seed << " move " << replay.moves_played();
        }
        EXPECT_FALSE(replay.play_next());
        EXPECT_EQ(GameReplay::check(record), "") << seed;
    }
    EXPECT_EQ(games_ended, 100);
}

// Players who move while new balls still land, at every ratio of the two
// timers: the game they play is the one its record replays, move by move.
TEST(HastyPlayerTest, GamesPlayedInAHurryReplayExactly)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        RandomPlayer player(seed % 2 == 0, seed, RandomPlayer::Pace::Hasty);
        player.play(1000);
        const GameRecord record = player.game().record();
        GameReplay replay(record);
        for (const RandomPlayer::Snapshot& expected : player.after_each_move) {
            ASSERT_TRUE(replay.play_next()) << seed << ": " << replay.problem();
            ASSERT_EQ(RandomPlayer::snapshot_of(replay.resting_board()), expected)
                << "game " << seed << " move " << replay.moves_played();
        }
        EXPECT_EQ(GameReplay::check(record), "") << seed;
    }
}

std::vector<GameBatch> game_batches()
{
    std::vector<GameBatch> batches;
    // Two modes times five first seeds (1, 101, 201, 301, 401) make ten batches of 100 games; both
    // modes use seeds 1 to 500.
    for (bool regular : {true, false})
        for (unsigned first_seed = 1; first_seed <= 401; first_seed += 100)
            batches.push_back({regular, first_seed});
    return batches;
}

INSTANTIATE_TEST_SUITE_P(Batches, RandomGamesTest, ::testing::ValuesIn(game_batches()),
                         [](const ::testing::TestParamInfo<GameBatch>& info) {
                             // Googletest accepts only letters, digits and underscores here and
                             // needs unique names; mode and first seed give, for example,
                             // regular_from_101.
                             return std::string(info.param.regular ? "regular" : "difficult") + "_from_"
                                 + std::to_string(info.param.first_seed);
                         });

class DamagedRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RandomPlayer player(true, 7);
        player.play(30);
        record = player.game().record();
        // The problem texts below name move 30 as the last one, so a shorter game would make them
        // wrong.
        ASSERT_EQ(record.steps.size(), 30U);
    }

    // The first move of the record whose drop placed at least one ball.
    RecordedStep& first_move_with_a_drop()
    {
        // A move that completes a row drops nothing and has no seeds, so the first step need not
        // be a suitable one.
        for (RecordedStep& step : record.steps)
            if (!step.seeds.empty())
                return step;
        return record.steps.front();
    }

    GameRecord record;
};

TEST_F(DamagedRecordTest, TheFirstProblemIsNamed)
{
    const GameRecord valid = record;
    const int empty_square = static_cast<int>(valid.board.find('0'));
    const struct {
        const char* name;
        std::function<void(GameRecord&)> damage;
        const char* problem;
    } cases[] = {
        {"a move from an empty square", [&](GameRecord& r) { r.steps.front().from = r.steps.front().to; },
         "move 1 starts on an empty square"},
        {"a move onto a ball", [&](GameRecord& r) { r.steps.front().to = r.steps.front().from; },
         "move 1 ends on a ball"},
        {"a lost seed", [&](GameRecord& r) { r.steps.back().seeds.push_back(1765000000); },
         "move 30 drops other balls than the record holds"},
        {"another score", [](GameRecord& r) { r.score += 1; }, nullptr},
        {"another board", [&](GameRecord& r) { r.board[empty_square] = 'Q'; },
         "the board differs from the one the moves give"},
        {"marked not replayable", [](GameRecord& r) { r.replayable = false; },
         "the game was changed beyond its moves and cannot be replayed"},
    };
    for (const auto& c : cases) {
        GameRecord damaged = valid;
        c.damage(damaged);
        const std::string problem = GameReplay::check(damaged);
        if (c.problem)
            EXPECT_EQ(problem, c.problem) << c.name;
        else
            EXPECT_TRUE(problem.starts_with("the score differs")) << c.name << problem;
    }
}

TEST_F(DamagedRecordTest, AMoveTakenBackIsReplayedWithoutIt)
{
    const GameRecord valid = record;
    GameRecord with_undo = record;
    const RecordedStep last = with_undo.steps.back();
    with_undo.steps.push_back({RecordedStep::Kind::Undo, 0, 0, {}});
    with_undo.steps.push_back(last);
    EXPECT_EQ(GameReplay::check(with_undo), "");
    with_undo.steps.pop_back();
    EXPECT_NE(GameReplay::check(with_undo), "");
}

// Records that no game can write, each refused for its own reason: every step
// is played as it was made, a move later taken back too.
TEST_F(DamagedRecordTest, ARecordNoGameCanWriteIsRefused)
{
    const GameRecord valid = record;
    const RecordedStep undo{RecordedStep::Kind::Undo, 0, 0, {}};
    const int empty_square = static_cast<int>(valid.board.find('0'));
    const auto with_preview = [](const char* preview) { return [preview](GameRecord& r) { r.preview = preview; }; };
    const struct {
        const char* name;
        std::function<void(GameRecord&)> damage;
        const char* problem;
    } cases[] = {
        {"three jokers in the preview", with_preview("JJJ"),
         "the preview holds 3 special balls; it never holds more than one"},
        {"a joker and a dynamite bar", with_preview("J4D"),
         "the preview holds 2 special balls; it never holds more than one"},
        {"a question ball", with_preview("1Q3"), "the preview holds a question ball, which is never dropped"},
        {"a blast", with_preview("B23"), "the preview holds a blast, which is never dropped"},
        {"an empty slot", with_preview("120"), "the preview holds an empty slot"},
        {"a taking back before any move", [&](GameRecord& r) { r.steps.insert(r.steps.begin(), undo); },
         "step 1 takes back a move, but no move stands"},
        {"more takings back than moves",
         [&](GameRecord& r) {
             r.steps.insert(r.steps.begin() + 2, {undo, undo, undo});
         },
         "step 5 takes back a move, but no move stands"},
        {"a move from an empty square, taken back",
         [&](GameRecord& r) {
             r.steps.insert(r.steps.begin(), {{RecordedStep::Kind::Move, empty_square, 0, {}}, undo});
         },
         "move 1 starts on an empty square"},
        {"a move onto a ball, taken back",
         [&](GameRecord& r) {
             const int moved = r.steps.front().to;
             r.steps.insert(r.steps.begin() + 1, {{RecordedStep::Kind::Move, moved, moved, {}}, undo});
         },
         "move 2 ends on a ball"},
        {"a move made again with other seeds",
         [&](GameRecord& r) {
             RecordedStep again = first_move_with_a_drop();
             const auto at = std::find(r.steps.begin(), r.steps.end(), again) + 1;
             again.seeds.front() += 1;
             r.steps.insert(at, {undo, again});
         },
         nullptr},
    };
    for (const auto& c : cases) {
        GameRecord damaged = valid;
        c.damage(damaged);
        const std::string problem = GameReplay::check(damaged);
        if (c.problem)
            EXPECT_EQ(problem, c.problem) << c.name;
        else
            EXPECT_TRUE(problem.ends_with("does not take again the seeds of the moves taken back"))
                << c.name << ": " << problem;
    }
}

// The game that began with a special in its preview, as a game after one
// that ended can, and where moves taken back are made again, and another
// made instead, with the seeds the game gives them.
TEST_F(DamagedRecordTest, WhatTheGameCanWriteIsTaken)
{
    record.preview[1] = 'D';
    const GameRecord began_with_dynamite = record;
    GameRecord with_takings_back = record;
    const RecordedStep undo{RecordedStep::Kind::Undo, 0, 0, {}};
    const std::vector<RecordedStep> last_two(record.steps.end() - 2, record.steps.end());
    with_takings_back.steps.insert(with_takings_back.steps.end(), {undo, undo, last_two[0], last_two[1]});
    for (const GameRecord& taken : {began_with_dynamite, with_takings_back}) {
        GameReplay replay(taken);
        while (replay.play_next()) {}
        EXPECT_EQ(replay.problem(), "");
        EXPECT_EQ(replay.moves_played(), 30);
        // The game the record leads to, whatever it ended with, checks too.
        GameRecord ending = taken;
        ending.score = replay.resting_board().score;
        ending.board = ball_characters::line_of(replay.resting_board().squares);
        EXPECT_EQ(GameReplay::check(ending), "");
    }
}

// What Redo can make again follows from the steps alone, after a restart too.
TEST(MovesToMakeAgainTest, TheMovesTakenBackUntilAnotherIsMade)
{
    const auto m = [](int from, int to) { return RecordedStep{RecordedStep::Kind::Move, from, to, {}}; };
    const RecordedStep u{RecordedStep::Kind::Undo, 0, 0, {}};
    const struct {
        const char* name;
        std::vector<RecordedStep> steps;
        std::vector<RecordedStep> again;  // the next one last
    } cases[] = {
        {"nothing taken back", {m(1, 2), m(3, 4)}, {}},
        {"one taken back", {m(1, 2), m(3, 4), u}, {m(3, 4)}},
        {"two taken back", {m(1, 2), m(3, 4), u, u}, {m(3, 4), m(1, 2)}},
        {"the first made again", {m(1, 2), m(3, 4), u, u, m(1, 2)}, {m(3, 4)}},
        {"both made again", {m(1, 2), m(3, 4), u, u, m(1, 2), m(3, 4)}, {}},
        {"another move instead", {m(1, 2), m(3, 4), u, u, m(1, 5)}, {}},
        {"made again and taken back once more", {m(1, 2), m(3, 4), u, u, m(1, 2), u}, {m(3, 4), m(1, 2)}},
        {"another taken back in its place", {m(1, 2), u, m(1, 5), u}, {m(1, 5)}},
        {"a taking back with no move standing", {u, m(1, 2)}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameReplay::moves_to_make_again(c.steps), c.again) << c.name;
}

TEST(EndedGameRecordTest, NothingIsTakenBackAfterTheEnd)
{
    RandomPlayer player(true, 11);
    player.play(1000);
    ASSERT_TRUE(player.game().game_over_pending());
    GameRecord record = player.game().record();
    ASSERT_EQ(GameReplay::check(record), "");
    record.steps.push_back({RecordedStep::Kind::Undo, 0, 0, {}});
    EXPECT_EQ(GameReplay::check(record),
              "step " + std::to_string(record.steps.size()) + " takes back a move after the end of the game");
}

// Games that owe more balls than the board has squares: the game before ends
// in the middle of a drop, and the new game drops what it still owed after
// its first three balls, until the board is full.
class ManyOwedBallsTest : public PlayFixture {
protected:
    // The board full of balls that make no row but for squares 79 and 80,
    // the score owing `extra` balls: the move from 78 to 79 makes no row, and
    // its drop ends the game with its second ball.
    void end_game_owing(int extra)
    {
        change_model(*engine, [extra](BoardModel& model) {
            for (int square = 0; square < 79; ++square)
                model.squares[square] = Square{rowless_colour(square)};
            model.squares[79] = Square{};
            model.squares[80] = Square{};
            model.extra_balls = extra;
        });
        click(78);
        click(79);
        settle();
        ASSERT_TRUE(engine->game_over_pending());
        finish_game_over();
        settle();
    }

    // The record reads back as it was written, and the rules alone give its end.
    static void expect_read_back_and_checked(const GameRecord& record)
    {
        const replay_file::ReadResult read = replay_file::read(replay_file::write(record));
        ASSERT_TRUE(read.record) << read.problem;
        EXPECT_EQ(*read.record, record);
        EXPECT_EQ(GameReplay::check(*read.record), "");
    }
};

TEST_F(ManyOwedBallsTest, ANewGameOwingMoreBallsThanTheBoardHasSquaresReadsBack)
{
    end_game_owing(120);
    const GameRecord record = engine->record();
    EXPECT_EQ(record.owed_balls, 121);  // 122 balls due, the first filled the board
    expect_read_back_and_checked(record);
}

// A row that the new balls make frees its squares for the balls still owed:
// the drop takes more seeds than the board has squares.
TEST_F(ManyOwedBallsTest, ADropOfMoreBallsThanTheBoardHasSquaresReadsBack)
{
    engine->random_source().set_clock([this] { return now++; });
    for (std::time_t start = 1; start <= 200 && engine->record().first_seeds.size() <= 81; ++start) {
        now = start * 1000;
        engine->end_game();
        engine->owe_to_new_game(120);
        engine->start_new_game();
        settle();
    }
    const GameRecord record = engine->record();
    ASSERT_GT(record.first_seeds.size(), 81U);
    expect_read_back_and_checked(record);
}

TEST_F(DamagedRecordTest, AnotherSeedDropsTheBallsElsewhere)
{
    first_move_with_a_drop().seeds.front() += 1;
    EXPECT_NE(GameReplay::check(record), "");
}

}  // namespace
