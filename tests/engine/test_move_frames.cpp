// The frames a move shows, stepped from the animation at the timers' intervals:
// those of a traced move against its golden trace, those of a recorded game's
// moves against the game the record gives, and every move of a whole game
// against what a window drawing the game as it played saw.
#include "engine/BallPictures.h"
#include "engine/Game.h"
#include "engine/GameHost.h"
#include "engine/GameReplay.h"
#include "engine/LibraryNames.h"
#include "engine/MoveFrames.h"
#include "support/HighScorer.h"
#include "support/ModelChange.h"
#include "support/RecordingHost.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A ball to put on an otherwise empty board. The default kind lets a plain ball be written as
// square and colour alone, as in {10, 2}.
struct Ball {
    int square;
    int colour;
    SpecialKind kind = SpecialKind::None;
};

// Compares the time as well as the pictures and the score, so a right picture shown at the wrong
// tick counts as a difference.
bool same(const ShownFrame& a, const ShownFrame& b)
{
    return a.at_ms == b.at_ms && a.squares == b.squares && a.preview == b.preview && a.score == b.score;
}

// The frames a golden trace tells: from what the board showed before, the
// state after each moment at which a picture or the score changed.
std::vector<ShownFrame> frames_of_trace(const std::string& name, ShownFrame shown)
{
    std::ifstream file(std::string(ORBELINE_TEST_SOURCE_DIR "/animation_traces/") + name + ".txt", std::ios::binary);
    EXPECT_TRUE(file.is_open()) << name;
    std::vector<ShownFrame> frames;
    // What the last closed moment left on show. A moment is compared with this, without its time,
    // so one that changed no picture and no score gives no frame.
    ShownFrame last = shown;
    const auto close_moment = [&] {
        if (shown.squares != last.squares || shown.preview != last.preview || shown.score != last.score)
            frames.push_back(shown);
        last = shown;
    };
    // Lines with the same time belong to one moment, and the first line with another time closes
    // it. Two squares changed at the same millisecond therefore give one frame, not two.
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        int at_ms = 0;
        std::string what;
        words >> at_ms >> what;
        if (at_ms != shown.at_ms) {
            // Must come before the new time is stored, or the frame would carry the time of the
            // moment after it.
            close_moment();
            shown.at_ms = at_ms;
        }
        // Lines of other kinds change nothing in the frame, but their time can still close the
        // moment before them.
        int place = 0;
        std::string picture;
        if (what == "square" && words >> place >> picture)
            shown.squares[static_cast<std::size_t>(place)] = picture;
        else if (what == "preview" && words >> place >> picture)
            shown.preview[static_cast<std::size_t>(place)] = picture == "-" ? library_names::kEmpty : picture;
        else if (what == "score")
            words >> shown.score;
    }
    // No later line closes the last moment, so without this call its frame would be lost.
    close_moment();
    return frames;
}

// The traced moves, set up as the trace test sets them up.
struct TracedMove {
    const char* trace;
    std::vector<Ball> balls;
    int from;
    int to;
};

TEST(MoveFramesTest, ATracedMoveShowsTheFramesOfItsGoldenTrace)
{
    // In "row" the ball goes from 0 to 76 and completes 72 to 76, five of colour 1 along the
    // bottom. The dynamite and the joker go from 40 to 4, at the end of four like balls on 0 to 3.
    const TracedMove moves[] = {
        {"no_row", {{0, 1}, {10, 2}, {11, 2}, {40, 4}}, 0, 80},
        {"row", {{0, 1}, {72, 1}, {73, 1}, {74, 1}, {75, 1}, {30, 6}}, 0, 76},
        {"dynamite",
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {40, 8, SpecialKind::Dynamite}, {60, 1}, {70, 1}, {50, 3}},
         40,
         4},
        {"joker", {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {40, 8, SpecialKind::Joker}, {60, 5}}, 40, 4},
    };
    for (const TracedMove& move : moves) {
        RecordingHost host;
        Game game(&host, true, true);
        // A fixed clock and a fixed seed make the random draws repeat on each run, which a
        // comparison with a stored trace needs.
        game.random_source().set_clock([] { return std::time_t(1000); });
        game.random_source().seed(1);
        change_model(game, [&](BoardModel& model) {
            model.squares.fill(Square{});
            model.preview = {Square{1}, Square{3}, Square{5}};
            model.preview_slot = 0;
            for (const Ball& ball : move.balls)
                model.squares[static_cast<std::size_t>(ball.square)] = Square{ball.colour, ball.kind};
        });
        // The squares were written straight into the model, so the balls are counted again before
        // the move is played.
        game.recount_balls();
        // The trace tells only changes, so the board they start from is read here, before the move
        // is played.
        const std::vector<ShownFrame> expected = frames_of_trace(move.trace, shown_frame(game, 0));
        const std::vector<ShownFrame> frames = frames_of_play(game, move.from, move.to);
        // Stops the test on a difference in length, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(frames.size(), expected.size()) << move.trace;
        // Two empty lists would agree with each other. This keeps a trace that yields nothing from
        // passing.
        EXPECT_GT(frames.size(), 10U) << move.trace;
        for (std::size_t n = 0; n < frames.size(); ++n)
            EXPECT_TRUE(same(frames[n], expected[n])) << move.trace << ": frame " << n << " at " << frames[n].at_ms;
    }
}

// Each move's last frame is the board, the preview and the score the rules
// give after it; frames come in time order and each shows a change.
TEST(MoveFramesTest, TheFramesOfARecordedMoveEndAtTheGameItsRecordGives)
{
    const GameRecord record = high_scorer::played_to(20);
    GameReplay replay(record);
    ASSERT_GT(replay.move_count(), 3);
    for (int number = 1; number <= replay.move_count(); ++number) {
        // Moves are numbered from 1, and one is replayed per turn of the loop, so the replay
        // stands just after move number when that move's last frame is compared with it.
        ASSERT_TRUE(replay.play_next());
        const std::vector<ShownFrame> frames = frames_of_move(record, number);
        ASSERT_FALSE(frames.empty()) << number;
        for (std::size_t n = 1; n < frames.size(); ++n)
            EXPECT_LT(frames[n - 1].at_ms, frames[n].at_ms) << number;
        const ShownFrame& last = frames.back();
        for (int square = 0; square < board::kSquares; ++square)
            EXPECT_EQ(last.squares[static_cast<std::size_t>(square)],
                      ball_pictures::of_square(ShownSquare{replay.model().squares[static_cast<std::size_t>(square)]}))
                << "move " << number << ", square " << square;
        for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
            EXPECT_EQ(last.preview[static_cast<std::size_t>(slot)],
                      ball_pictures::of_preview(replay.model().preview[static_cast<std::size_t>(slot)]))
                << "move " << number << ", slot " << slot;
        EXPECT_EQ(last.score, replay.model().score) << number;
    }
    // The numbers just outside the valid range, 0 and one past the last move, give an empty list.
    EXPECT_TRUE(frames_of_move(record, 0).empty());
    EXPECT_TRUE(frames_of_move(record, replay.move_count() + 1).empty());
}

// The frames a move of a recorded game shows, against the game itself as a
// player plays it: a host notes every picture, preview slot and score the
// animation reports, under the normal speed's timers on the schedule of the
// recorded animation traces (the ball selected at 0, blinking three
// animation ticks, sent off at the next tick), and the moments the board
// looked different must be the frames, picture for picture.
constexpr int kMoveInterval = kNormalIntervals.move_ms;
constexpr int kAnimationInterval = kNormalIntervals.animation_ms;

// Draws what the game shows whenever it says it changed, as a window would.
class DrawingHost : public GameHost {
public:
    void game_changed(const AnimationStep& step) override
    {
        // Steps without a visible change are passed over and leave the changed flag as it is.
        if (step.shows_change())
            take_all();
    }
    void controls_changed() override {}
    void play_sound_effect(Sound /*sound*/) override {}
    void move_refused(int /*square*/) override {}
    void game_ended() override { ended = true; }
    void board_at_rest() override {}

    void take_all()
    {
        // The time is left at 0 here. note() puts the tick's time into its own copy.
        shown = shown_frame(*game, 0);
        changed = true;
    }

    // Not owned. The game needs its host when it is built, so SetUp fills this in afterwards;
    // take_all() reads through it and must not run before that.
    const Game* game = nullptr;
    ShownFrame shown;
    bool changed = false;
    bool ended = false;
};

class WholeGameFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::make_unique<Game>(&host, true, false);
        host.game = game.get();
        // The lambda reads the member at each call, so the test moves the game's clock on by
        // raising clock_seconds.
        game->random_source().set_clock([this] { return clock_seconds; });
        game->random_source().seed(7);
        game->start_first_game();
        settle();
    }

    // Runs both kinds of tick until the game is settled or its end is pending, without noting any
    // frames. The limit of 1000 rounds keeps a game that never settles from hanging the test.
    void settle()
    {
        for (int tick = 0; tick < 1000 && !game->settled() && !game->game_over_pending(); ++tick) {
            game->move_step();
            game->animation_tick();
        }
    }

    // The move whose ball lands beside the most balls of its colour, so that
    // rows form now and then; false when no ball can move.
    bool choose_move(int& from, int& to)
    {
        // Starts below zero so that a target with no like neighbour still counts as a move. Only a
        // higher count replaces the best, so among equals the first one found stays.
        int best = -1;
        for (int ball = 0; ball < board::kSquares; ++ball) {
            const int colour = game->model().squares[static_cast<std::size_t>(ball)].colour;
            if (colour == 0)
                continue;
            // Selecting the ball is what marks the squares it can reach, and the loop below reads
            // those marks.
            game->click_square(ball);
            for (int square = 0; square < board::kSquares; ++square) {
                if (!game->model().squares[static_cast<std::size_t>(square)].reachable)
                    continue;
                const int alike = alike_neighbours(square, ball, colour);
                if (alike > best) {
                    best = alike;
                    from = ball;
                    to = square;
                }
            }
        }
        // The search leaves its last ball selected. Dropping it takes the marks off again before
        // the move is played.
        game->drop_selection();
        return best >= 0;
    }

    // The square being left is not counted, because the ball will be gone from it: a move from 40
    // to 41 must not count the ball on 40 as its own neighbour.
    int alike_neighbours(int square, int leaving, int colour) const
    {
        int alike = 0;
        for (int row = -1; row <= 1; ++row)
            for (int column = -1; column <= 1; ++column) {
                const int r = board::row_of(square) + row;
                const int c = board::column_of(square) + column;
                // This may lie off the board, or in another row: left of square 9 would be 8, the
                // far end of the row above. The row and column checks in the condition below come
                // first, so such a number is never used as an index.
                const int next = r * 9 + c;
                if ((row != 0 || column != 0) && r >= 0 && r < 9 && c >= 0 && c < 9 && next != leaving
                    && game->model().squares[static_cast<std::size_t>(next)].colour == colour)
                    ++alike;
            }
        return alike;
    }

    // The move as the traces play it, with the frames the host saw.
    std::vector<ShownFrame> play(int from, int to)
    {
        // Starts from a board without a selection and takes its picture first, so nothing from the
        // search or the move before gets into the new frames.
        game->drop_selection();
        host.take_all();
        frames.clear();
        now_ms = 0;
        game->click_square(from);
        note();
        // Returns with the time at the first tick after the third animation interval, that tick
        // itself not run. The second click falls at that moment, and the next run goes on with the
        // ticks after it.
        run_until(3 * kAnimationInterval);
        game->click_square(to);
        note();
        run_until(now_ms + 6000);
        // Finishes what 6000 ms did not, so the next move starts from a settled board. Changes
        // made here are not in the frames.
        settle();
        return frames;
    }

    // The first call after the list is cleared always adds a frame, which gives each move its
    // opening picture at 0. Later calls add one only if the host drew and the result differs from
    // the last frame.
    void note()
    {
        ShownFrame frame = host.shown;
        frame.at_ms = now_ms;
        const bool same = !frames.empty() && frames.back().squares == frame.squares
            && frames.back().preview == frame.preview && frames.back().score == frame.score;
        if (frames.empty() || (host.changed && !same))
            frames.push_back(frame);
        host.changed = false;
    }

    // Goes from tick to tick, taking the nearer of the two timers' next multiples. With intervals
    // of 20 and 50, say, it would stop at 20, 40, 50, 60, 80 and 100.
    void run_until(int end_ms)
    {
        while (true) {
            const int next_move = (now_ms / kMoveInterval + 1) * kMoveInterval;
            const int next_animation = (now_ms / kAnimationInterval + 1) * kAnimationInterval;
            now_ms = std::min(next_move, next_animation);
            if (now_ms > end_ms)
                return;
            // When both timers fall due together the move step runs first, then the animation
            // tick, and a single note() afterwards makes one frame of the two.
            if (next_move <= next_animation)
                game->move_step();
            if (next_animation <= next_move)
                game->animation_tick();
            note();
        }
    }

    // A failed ASSERT leaves only this helper, not the test that called it, so the caller asks
    // HasFailure() to stop at the first move that differs.
    static void expect_same_frames(const std::vector<ShownFrame>& got, const std::vector<ShownFrame>& want, int move)
    {
        ASSERT_EQ(got.size(), want.size()) << "move " << move;
        for (std::size_t k = 0; k < want.size(); ++k) {
            EXPECT_EQ(got[k].at_ms, want[k].at_ms) << "move " << move << " frame " << k;
            EXPECT_EQ(got[k].squares, want[k].squares) << "move " << move << " frame " << k;
            EXPECT_EQ(got[k].preview, want[k].preview) << "move " << move << " frame " << k;
            EXPECT_EQ(got[k].score, want[k].score) << "move " << move << " frame " << k;
        }
    }

    // Declared before the game, so it is destroyed after it: the game holds a pointer to this
    // host.
    DrawingHost host;
    std::unique_ptr<Game> game;
    std::time_t clock_seconds = 1000;
    int now_ms = 0;
    std::vector<ShownFrame> frames;
};

TEST_F(WholeGameFramesTest, EveryMoveOfAWholeGameShowsWhatTheGameShowed)
{
    std::vector<std::vector<ShownFrame>> seen;
    bool scored = false;
    int from = 0;
    int to = 0;
    // Ends when the game is over, after 400 moves, or when no ball can move. choose_move() comes
    // last because it clicks on the board, which must not happen once the game has ended.
    while (!host.ended && seen.size() < 400 && choose_move(from, to)) {
        const int score_before = game->model().score;
        seen.push_back(play(from, to));
        scored = scored || game->model().score > score_before;
        ++clock_seconds;
    }
    ASSERT_TRUE(host.ended) << "the game ends within " << seen.size() << " moves";
    ASSERT_TRUE(scored) << "some move scores a row";
    ASSERT_GE(seen.size(), 20U) << "a whole game of many moves";
    const GameRecord record = game->record();
    // frames_of_move() gives nothing for a record that does not check, so a bad record is reported
    // here and not as missing frames.
    ASSERT_EQ(GameReplay::check(record), "");
    for (std::size_t move = 0; move < seen.size(); ++move) {
        // The list counts from 0 and the record's moves from 1, hence the one added.
        const std::vector<ShownFrame> got = frames_of_move(record, static_cast<int>(move) + 1);
        expect_same_frames(got, seen[move], static_cast<int>(move) + 1);
        if (HasFailure())
            return;
    }
}

TEST_F(WholeGameFramesTest, AMoveBlinksTravelsAndEndsAtRest)
{
    int from = 0;
    int to = 0;
    ASSERT_TRUE(choose_move(from, to));
    play(from, to);
    const std::vector<ShownFrame> got = frames_of_move(game->record(), 1);
    ASSERT_GE(got.size(), 5U);
    // A picture's name ends in a four-digit frame number. Cutting it off leaves the ball's own
    // name, so the test holds for whatever ball was chosen: "green0005" becomes "green0006" at the
    // first animation tick.
    const std::string ball = got[0].squares[static_cast<std::size_t>(from)];
    EXPECT_EQ(ball.substr(ball.size() - 4), "0005") << "the ball at rest before it is seen selected";
    EXPECT_EQ(got[1].at_ms, kAnimationInterval);
    EXPECT_EQ(got[1].squares[static_cast<std::size_t>(from)], ball.substr(0, ball.size() - 4) + "0006");
    for (int square = 0; square < board::kSquares; ++square)
        EXPECT_EQ(got.back().squares[static_cast<std::size_t>(square)],
                  ball_pictures::of_square(ShownSquare{game->model().squares[static_cast<std::size_t>(square)]}))
            << "at rest after the move, square " << square;
}

TEST_F(WholeGameFramesTest, NoFramesForAMoveTheRecordHasNotOrARecordThatDoesNotCheck)
{
    int from = 0;
    int to = 0;
    ASSERT_TRUE(choose_move(from, to));
    play(from, to);
    // Holds exactly one move, so 2 is the first number past its end.
    const GameRecord record = game->record();
    GameRecord other_points = record;
    // The moves are untouched, but the score no longer agrees with what they earn.
    other_points.score += 5;
    GameRecord changed = record;
    changed.replayable = false;
    struct Case {
        const char* what;
        const GameRecord* record;
        int number;
    };
    for (const Case& asked : {Case{"move 0", &record, 0}, Case{"a move past the last", &record, 2},
                              Case{"other points", &other_points, 1}, Case{"a changed game", &changed, 1}})
        EXPECT_TRUE(frames_of_move(*asked.record, asked.number).empty()) << asked.what;
    // The unaltered record does give frames for move 1, so the empty results above come from the
    // number asked for or from the change made to the copy.
    EXPECT_FALSE(frames_of_move(record, 1).empty());
}

}  // namespace
