/*
 * Checks that a game can be rebuilt from its record alone. RandomPlayer plays a game and keeps a
 * snapshot after each move; GameReplay then takes the record, plays it step by step, and its
 * resting board must equal the snapshot at the same position. GameReplay::check goes through a
 * whole record at once and returns an empty string or the first problem, which the last tests
 * provoke by altering a good record.
 */
#include "engine/GameReplay.h"
#include "support/RandomPlayer.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using protocol::GameRecord;
using protocol::RecordedStep;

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
        // Snapshots and steps are paired by position below, so their numbers must agree before the
        // comparison means anything.
        ASSERT_EQ(record.steps.size(), player.after_each_move.size());
        GameReplay replay(record);
        for (const RandomPlayer::Snapshot& expected : player.after_each_move) {
            ASSERT_TRUE(replay.play_next()) << seed << ": " << replay.problem().toStdString();
            ASSERT_EQ(RandomPlayer::snapshot_of(replay.resting_board()), expected)
                << "game " << seed << " move " << replay.moves_played();
        }
        // All steps are used up, so there is nothing left to play.
        EXPECT_FALSE(replay.play_next());
        EXPECT_EQ(GameReplay::check(record).toStdString(), "") << seed;
    }
    // The limit of 1000 moves must be enough for every game to finish; otherwise the replays would
    // not cover the end of a game.
    EXPECT_EQ(games_ended, 100);
}

// Players who move while new balls still land, at every ratio of the two
// timers: the game they play is the one its record replays, move by move.
TEST(HastyPlayerTest, GamesPlayedInAHurryReplayExactly)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        // Even seeds play in regular mode and odd ones in difficult mode, 30 games each.
        RandomPlayer player(seed % 2 == 0, seed, RandomPlayer::Pace::Hasty);
        player.play(1000);
        const GameRecord record = player.game().record();
        GameReplay replay(record);
        for (const RandomPlayer::Snapshot& expected : player.after_each_move) {
            ASSERT_TRUE(replay.play_next()) << seed << ": " << replay.problem().toStdString();
            ASSERT_EQ(RandomPlayer::snapshot_of(replay.resting_board()), expected)
                << "game " << seed << " move " << replay.moves_played();
        }
        EXPECT_EQ(GameReplay::check(record).toStdString(), "") << seed;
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
    const int empty_square = static_cast<int>(valid.board.indexOf('0'));
    // The first two cases rely on the move having been valid: its target was empty, so starting
    // there finds no ball, and its start was occupied, so ending there hits one.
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
        // Each case damages its own copy, so only one thing is wrong at a time.
        GameRecord damaged = valid;
        c.damage(damaged);
        const QString problem = GameReplay::check(damaged);
        // A null problem stands for the score message, of which only the beginning is compared.
        if (c.problem)
            EXPECT_EQ(problem.toStdString(), c.problem) << c.name;
        else
            EXPECT_TRUE(problem.startsWith(QStringLiteral("the score differs"))) << c.name << problem.toStdString();
    }
}

TEST_F(DamagedRecordTest, AMoveTakenBackIsReplayedWithoutIt)
{
    const GameRecord valid = record;
    GameRecord with_undo = record;
    const RecordedStep last = with_undo.steps.back();
    // The record now ends with the last move, its undoing and the same move again. With the same
    // seeds that leads to the same board, so the stored score and board still fit.
    with_undo.steps.push_back({RecordedStep::Kind::Undo, 0, 0, {}});
    with_undo.steps.push_back(last);
    EXPECT_EQ(GameReplay::check(with_undo).toStdString(), "");
    // Without the repeated move the replay stops at the position after 29 moves, which the stored
    // result does not match.
    with_undo.steps.pop_back();
    EXPECT_NE(GameReplay::check(with_undo).toStdString(), "");
}

TEST_F(DamagedRecordTest, AnotherSeedDropsTheBallsElsewhere)
{
    // One changed seed is enough to lead the game elsewhere. Which difference is noticed first
    // depends on the game, so the test asks only that there is a problem.
    first_move_with_a_drop().seeds.front() += 1;
    EXPECT_NE(GameReplay::check(record).toStdString(), "");
}

}  // namespace
