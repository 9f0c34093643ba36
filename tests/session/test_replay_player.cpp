/*
 * Checks that a player of recorded games shows what the rules give after the same number of moves,
 * whether the game is watched, stepped through, jumped about in or left to real timers. Expected
 * positions come from a separate replay of the same record, compared with the player's game once
 * it is at rest. A view that counts calls stands in for the window, so a test can tell how often a
 * game was built anew or that nothing happened at all. Most tests drive the ticks themselves; a
 * few wait on the event loop instead.
 */
#include "session/ReplayPlayer.h"
#include "session/ReplayView.h"
#include "support/WatchedGames.h"

#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

using watched_games::at_rest;
using watched_games::replayed;
using watched_games::watch_until;

// What the player showed, counted: its shown_changed signals (counted once
// `counting` is called), the sounds, the games built anew.
struct CountingView : ReplayView {
    // Separate from construction because the player needs the view first; signals sent while the
    // player is built are therefore not counted. The connection captures `this` with no context
    // object, so the view has to outlive the player: declare it before.
    void counting(ReplayPlayer& player)
    {
        QObject::connect(&player, &ReplayPlayer::shown_changed, [this] { ++changes; });
    }
    void play_sound(Sound) override { ++sounds; }
    void game_replaced() override { ++games; }
    void position_changed() override {}

    int changes = 0;
    int sounds = 0;
    int games = 0;
};

// The board as it shows this moment, animations included.
QByteArray live_codes(const Game& game)
{
    // The separators keep neighbouring numbers apart: colour 1 in frame 12 gives "1/12,", colour
    // 11 in frame 2 gives "11/2,", where both would otherwise read 112.
    QByteArray codes;
    for (int square = 0; square < board::kSquares; ++square) {
        const ShownSquare& shown = game.shown().square(square);
        codes += QByteArray::number(shown.ball.colour) + '/' + QByteArray::number(shown.frame) + ',';
    }
    return codes;
}

class ReplayPlayerTest : public ::testing::Test {
protected:
    static const GameRecord& long_game()
    {
        // Played once, at first use, and shared by the tests; a test that needs a changed record
        // copies it.
        static const GameRecord kRecord = watched_games::played(true, 17, 1000);
        return kRecord;
    }

    // Ticks until the ball of the next move is on its way.
    static void into_a_move(ReplayPlayer& player)
    {
        // The wait also ends if a move completes without its ball being seen travelling, so the
        // count taken here tells the two outcomes apart. A failed ASSERT leaves only this helper,
        // not the test that called it.
        const int played = player.moves_played();
        watch_until(player, [&] { return player.moves_played() > played || player.game().shown().travelling(); });
        ASSERT_EQ(player.moves_played(), played);
        ASSERT_TRUE(player.move_under_way());
    }

    // Its counts add up over all the players of one test, so tests compare them with a value taken
    // just before the call they check.
    CountingView view;
};

TEST_F(ReplayPlayerTest, WatchedToItsEndTheGameEndsAsRecorded)
{
    // The sixth move made, taken back and made again, as the game records it.
    GameRecord taken_back = watched_games::played(true, 8, 60);
    // Index 5 is the sixth step. Inserting the move and an undo before it gives the order: move
    // six, undo, move six, move seven. The record grows by two steps, yet its standing moves,
    // board and score stay the same.
    const RecordedStep made_again = taken_back.steps[5];
    taken_back.steps.insert(taken_back.steps.begin() + 5, {made_again, {RecordedStep::Kind::Undo, 0, 0, {}}});
    const struct {
        const char* name;
        GameRecord record;
        int speed;
        // A record cut short is finished once its last move is played, though the game in it is
        // not over.
        bool game_over;
    } cases[] = {
        {"regular, rows scored, normal speed", long_game(), 1, true},
        {"difficult, rows scored, lightning", watched_games::played(false, 79, 1000), 3, true},
        {"difficult, no row, fast", watched_games::played(false, 3, 1000), 2, true},
        {"regular, cut short", watched_games::played(true, 5, 20), 1, false},
        {"a move taken back", taken_back, 1, true},
    };
    for (const auto& c : cases) {
        ReplayPlayer player(c.record, c.speed, view);
        ASSERT_TRUE(player.watchable()) << c.name << ": " << player.refusal().toStdString();
        // Compared with the standing moves, not the number of steps, since a move taken back and
        // its undo are steps that do not count.
        EXPECT_EQ(player.move_count(), static_cast<int>(GameReplay::standing_moves(c.record.steps).size())) << c.name;
        player.resume();
        watch_until(player, [&] { return player.finished(); });
        EXPECT_TRUE(player.finished()) << c.name;
        EXPECT_EQ(player.moves_played(), player.move_count()) << c.name;
        const RestingBoard end = player.game().resting_board();
        // The end is checked twice: against the board and score the record holds, and against an
        // independent replay of its moves.
        EXPECT_EQ(ball_characters::line_of(end.squares), c.record.board) << c.name;
        EXPECT_EQ(end.score, c.record.score) << c.name;
        EXPECT_EQ(at_rest(player.game()), replayed(c.record, player.move_count())) << c.name;
        EXPECT_EQ(player.game().game_over_pending(), c.game_over) << c.name;
    }
    EXPECT_GT(view.sounds, 0);
}

TEST_F(ReplayPlayerTest, StepsLandOnTheGameTheRulesGiveAfterThatManyMoves)
{
    ReplayPlayer probe(long_game(), 1, view);
    const int last = probe.move_count();
    // Keeps 20 short of the end, so that of the counts tried below only `last` may report the game
    // finished.
    ASSERT_GT(last, 20);
    ASSERT_GT(long_game().score, 0) << "rows vanish on the way";
    for (const int moves : {1, 2, 7, 20, last}) {
        ReplayPlayer player(long_game(), 1, view);
        for (int n = 0; n < moves; ++n)
            player.step_forward();
        EXPECT_EQ(player.moves_played(), moves);
        EXPECT_EQ(at_rest(player.game()), replayed(long_game(), moves)) << moves << " forward";
        EXPECT_EQ(player.finished(), moves == last);
        // Taken after the steps forward, so that the difference below belongs to the step back
        // alone.
        const int games_before = view.games;
        player.step_back();
        EXPECT_EQ(player.moves_played(), moves - 1);
        EXPECT_EQ(at_rest(player.game()), replayed(long_game(), moves - 1)) << moves << " and one back";
        EXPECT_FALSE(player.finished());
        EXPECT_EQ(view.games, games_before + 1) << "the view draws the game built anew";
    }
}

TEST_F(ReplayPlayerTest, AStepInTheMiddleOfAMoveEndsItOrDropsIt)
{
    ReplayPlayer player(long_game(), 2, view);
    player.resume();
    into_a_move(player);
    // The move under way is the first one; the step completes it and does not start a second, so
    // the count goes from 0 to 1.
    player.step_forward();
    EXPECT_EQ(player.moves_played(), 1);
    EXPECT_FALSE(player.move_under_way());
    EXPECT_EQ(at_rest(player.game()), replayed(long_game(), 1));

    watch_until(player, [&] { return player.moves_played() == 3; });
    into_a_move(player);
    // Three moves are complete and the fourth is under way. The step drops the fourth and takes
    // back the third as well, which leaves 2.
    player.step_back();
    EXPECT_EQ(player.moves_played(), 2);
    EXPECT_FALSE(player.move_under_way());
    EXPECT_EQ(at_rest(player.game()), replayed(long_game(), 2));
    // Watching goes on from there to the recorded game.
    watch_until(player, [&] { return player.moves_played() == 4; });
    EXPECT_EQ(at_rest(player.game()), replayed(long_game(), 4));
}

TEST_F(ReplayPlayerTest, PausedTheBoardHoldsStillAndTheTimersStop)
{
    ReplayPlayer player(long_game(), 2, view);  // a speed at which the ball travels
    player.resume();
    into_a_move(player);
    player.pause();
    const QByteArray held = live_codes(player.game());
    // Ticks delivered by hand must not move a paused game either, whatever its timers do.
    for (int tick = 0; tick < 50; ++tick) {
        player.move_tick();
        player.animation_tick();
    }
    // Several times the 50 and 100 ms intervals of this speed, so a timer still running would have
    // ticked by now.
    QTest::qWait(300);
    EXPECT_EQ(live_codes(player.game()), held);
    EXPECT_EQ(player.moves_played(), 0);

    player.resume();
    EXPECT_TRUE(QTest::qWaitFor([&] { return live_codes(player.game()) != held; }, 5000));
}

TEST_F(ReplayPlayerTest, GoingToAMoveShowsTheGameAfterItAndPlaysOnFromThere)
{
    ReplayPlayer probe(long_game(), 1, view);
    const int last = probe.move_count();
    // The fixed targets go up to 17 and one more move is watched from there, so the game must be
    // longer than that for only the cases landing on `last` to finish.
    ASSERT_GT(last, 20);
    const struct {
        const char* name;
        int from;  // moves played before, and a move under way when `mid_move`
        bool mid_move;
        int to;
        int lands_on;
    } cases[] = {
        {"the end from the start", 0, false, last, last},
        {"the start from the middle", 10, false, 0, 0},
        {"on from the middle", 10, false, 17, 17},
        {"back from the middle", 17, false, 10, 10},
        {"where it stands", 5, false, 5, 5},
        {"the start from a move under way", 3, true, 0, 0},
        {"on from a move under way", 3, true, 9, 9},
        {"the move under way ended", 3, true, 4, 4},
        {"the move under way dropped", 3, true, 3, 3},
        {"beyond the end", 2, false, last + 5, last},
        {"before the start", 2, false, -3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayPlayer player(long_game(), 2, view);
        player.go_to(c.from);
        if (c.mid_move) {
            player.resume();
            into_a_move(player);
        }
        // Going to a move must neither pause a running player nor start a paused one; the cases
        // with a move under way have resumed it.
        const bool paused = player.paused();
        const int games_before = view.games;
        player.go_to(c.to);
        EXPECT_EQ(player.moves_played(), c.lands_on);
        EXPECT_FALSE(player.move_under_way());
        EXPECT_EQ(at_rest(player.game()), replayed(long_game(), c.lands_on));
        EXPECT_EQ(player.finished(), c.lands_on == last);
        EXPECT_EQ(player.paused(), paused);
        // Exactly one new game for each jump, even when the target is the move where the player
        // already stands.
        EXPECT_EQ(view.games, games_before + 1) << "the view draws the game anew";
        // No move is left to watch after the end, so the rest of the loop does not apply.
        if (c.lands_on == last) {
            EXPECT_FALSE(player.running());
            continue;
        }
        player.resume();
        watch_until(player, [&] { return player.moves_played() > c.lands_on; });
        EXPECT_EQ(at_rest(player.game()), replayed(long_game(), c.lands_on + 1)) << "watching goes on from there";
    }
    ReplayPlayer player(long_game(), 1, view);
    player.go_to_end();
    EXPECT_EQ(player.moves_played(), last);
    player.go_to_start();
    EXPECT_EQ(player.moves_played(), 0);
    EXPECT_EQ(at_rest(player.game()), replayed(long_game(), 0));
}

TEST_F(ReplayPlayerTest, NormalAndFastAreTheGamesSpeedsAndStartAtThePlayersChoice)
{
    // A choice of 0 or 9 falls back to speed 1.
    const struct {
        int chosen;
        int speed;
        int move_ms;
        int animation_ms;
    } cases[] = {
        {1, 1, 85, 150},
        {2, 2, 50, 100},
        {0, 1, 85, 150},
        {9, 1, 85, 150},
    };
    for (const auto& c : cases) {
        ReplayPlayer player(long_game(), c.chosen, view);
        EXPECT_EQ(player.speed(), c.speed) << c.chosen;
        EXPECT_EQ(player.move_interval(), c.move_ms) << c.chosen;
        EXPECT_EQ(player.animation_interval(), c.animation_ms) << c.chosen;
    }
    ReplayPlayer player(long_game(), 1, view);
    player.resume();
    player.faster();
    EXPECT_EQ(std::pair(player.move_interval(), player.animation_interval()), std::pair(50, 100));
    // The speed stops at both ends: from 2, two calls give 3 and 3 again; the three calls of
    // slower() then give 2, 1 and 1.
    player.faster();
    player.faster();
    EXPECT_EQ(player.speed(), 3);
    for (int n = 0; n < 3; ++n)
        player.slower();
    EXPECT_EQ(player.speed(), 1);
    EXPECT_EQ(std::pair(player.move_interval(), player.animation_interval()), std::pair(85, 150));
}

// Lightning shows each move in a few frames of the screen, its ball
// selected in one of them; the game is the recorded one all the same.
TEST_F(ReplayPlayerTest, LightningPlaysAMoveInAFewFrames)
{
    constexpr int kMoves = 30;
    // Integer division gives 16, and one more rounds a frame up to 17 ms. Lightning may thus take
    // 34 to 51 ms a move, or 1020 to 1530 ms for the 30 moves.
    constexpr long long kFrameMs = 1000 / 60 + 1;
    const struct {
        int speed;
        long long least_ms_per_move;
        long long most_ms_per_move;
    } cases[] = {{1, 600, 100'000}, {2, 400, 100'000}, {3, kFrameMs * 2, kFrameMs * 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        ReplayPlayer player(long_game(), c.speed, view);
        player.resume();
        // Both timers' ticks in the order real time brings them.
        long long ms = 0;
        // A simulated clock, with no real waiting: each pass jumps to the earlier due time. At
        // speed 1 the ticks fall at 85 (move), 150 (animation), 170 (move); on a tie, as at 100 ms
        // at speed 2, the move tick goes first.
        long long next_move = player.move_interval();
        long long next_animation = player.animation_interval();
        std::set<int> seen_selected;  // the moves whose ball was seen selected
        // The time limit ends the loop if the player stalls; it lies far above the most allowed
        // for 30 moves, so the check on `ms` then fails.
        while (player.moves_played() < kMoves && ms < 10'000'000) {
            ms = std::min(next_move, next_animation);
            if (next_move <= next_animation) {
                player.move_tick();
                next_move += player.move_interval();
            } else {
                player.animation_tick();
                next_animation += player.animation_interval();
            }
            // Keyed by the moves already played, 0 to 29, so a ball selected over several ticks
            // counts once and a move whose selection never showed leaves the set short.
            if (player.game().model().selected)
                seen_selected.insert(player.moves_played());
        }
        EXPECT_GE(ms, c.least_ms_per_move * kMoves);
        EXPECT_LE(ms, c.most_ms_per_move * kMoves);
        EXPECT_EQ(static_cast<int>(seen_selected.size()), kMoves);
        EXPECT_EQ(at_rest(player.game()), replayed(long_game(), kMoves));
    }
}

TEST_F(ReplayPlayerTest, ARealTimerPlaysAShortGameToItsEnd)
{
    const GameRecord record = watched_games::played(true, 21, 2);
    ReplayPlayer player(record, 3, view);
    player.resume();
    // The wait runs the event loop, which lets the player's own timers tick, and returns as soon
    // as the game is finished.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.finished(); }, 20000));
    EXPECT_EQ(player.moves_played(), 2);
    EXPECT_EQ(ball_characters::line_of(player.game().resting_board().squares), record.board);
}

TEST_F(ReplayPlayerTest, ARecordThatDoesNotReplayIsRefusedAndNothingIsPlayed)
{
    GameRecord changed = long_game();
    changed.replayable = false;
    GameRecord from_nothing = long_game();
    // Plays the first two moves to find a square that is empty when the third, `steps[2]`, begins.
    // The refusal counts moves from 1 and so names move 3.
    GameReplay probe(long_game());
    for (int n = 0; n < 2; ++n)
        probe.play_next();
    for (int square = 0; square < board::kSquares; ++square)
        if (!probe.model().squares[square].holds_ball()) {
            from_nothing.steps[2].from = square;
            break;
        }
    GameRecord other_score = long_game();
    // The moves themselves still replay; only the score they add up to disagrees with the record.
    other_score.score += 6;
    const struct {
        const char* name;
        GameRecord record;
        QString sentence;
    } cases[] = {
        {"changed beyond its moves", changed,
         "This game was changed by other means than its moves and cannot be watched."},
        {"a move from an empty square", from_nothing, "This game cannot be watched: move 3 starts on an empty square."},
        {"another score", other_score,
         QStringLiteral("This game cannot be watched: the score differs: the moves give %1, the record says %2.")
             .arg(long_game().score)
             .arg(other_score.score)},
    };
    for (const auto& c : cases) {
        // A fresh view for each case, since the counts must be zero from the player's construction
        // on.
        CountingView quiet;
        ReplayPlayer player(c.record, 3, quiet);
        quiet.counting(player);
        EXPECT_EQ(player.refusal(), c.sentence) << c.name;
        EXPECT_FALSE(player.watchable()) << c.name;
        player.resume();
        player.step_forward();
        player.step_back();
        for (int tick = 0; tick < 100; ++tick) {
            player.move_tick();
            player.animation_tick();
        }
        EXPECT_EQ(player.moves_played(), 0) << c.name;
        EXPECT_FALSE(player.running()) << c.name;
        // The counts only ever grow, so a sum of zero means that each of them is zero.
        EXPECT_EQ(quiet.changes + quiet.sounds + quiet.games, 0) << c.name;
    }
}

}  // namespace
