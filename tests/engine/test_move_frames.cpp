// The frames a move of a recorded game shows, against the game itself as a
// player plays it: a host notes every picture, preview slot and score the
// animation reports, under the normal speed's timers on the schedule of the
// recorded animation traces (the ball selected at 0, blinking three
// animation ticks, sent off at the next tick), and the moments the board
// looked different must be the frames, picture for picture.
#include "engine/BallPictures.h"
#include "engine/Game.h"
#include "engine/GameHost.h"
#include "engine/GameReplay.h"
#include "engine/LibraryNames.h"
#include "engine/MoveFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMoveInterval = 85;
constexpr int kAnimationInterval = 150;

// Writes down the pictures the game reports, as a window would draw them.
class DrawingHost : public GameHost {
public:
    void square_changed(int square) override
    {
        if (game != nullptr)
            shown.squares[static_cast<std::size_t>(square)] = ball_pictures::of_square(game->shown().square(square));
        changed = true;
    }
    void preview_changed(int slot) override
    {
        if (game != nullptr)
            shown.preview[static_cast<std::size_t>(slot)]
                = ball_pictures::of_preview(game->shown().preview(slot)).value_or(library_names::kEmpty);
        changed = true;
    }
    void score_changed(int score) override
    {
        shown.score = score;
        changed = true;
    }
    void cursors_changed() override {}
    bool picture_available(std::string_view /*name*/) override { return true; }
    void play_sound_effect(Sound /*sound*/) override {}
    void move_refused(int /*square*/) override {}
    void game_ended() override { ended = true; }
    void board_at_rest() override {}

    // What the board shows at rest, from which the reports go on.
    void take_all()
    {
        for (int square = 0; square < board::kSquares; ++square)
            square_changed(square);
        for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
            preview_changed(slot);
        shown.score = game->shown().score();
    }

    const Game* game = nullptr;
    ShownFrame shown;
    bool changed = false;
    bool ended = false;
};

class MoveFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game = std::make_unique<Game>(&host, true, false);
        host.game = game.get();
        game->random_source().set_clock([this] { return clock_seconds; });
        game->random_source().seed(7);
        game->start_first_game();
        settle();
    }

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
        int best = -1;
        for (int ball = 0; ball < board::kSquares; ++ball) {
            const int colour = game->model().squares[static_cast<std::size_t>(ball)].colour;
            if (colour == 0)
                continue;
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
        game->drop_selection();
        return best >= 0;
    }

    int alike_neighbours(int square, int leaving, int colour) const
    {
        int alike = 0;
        for (int row = -1; row <= 1; ++row)
            for (int column = -1; column <= 1; ++column) {
                const int r = board::row_of(square) + row;
                const int c = board::column_of(square) + column;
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
        game->drop_selection();
        host.take_all();
        frames.clear();
        now_ms = 0;
        game->click_square(from);
        note();
        run_until(3 * kAnimationInterval);
        game->click_square(to);
        note();
        run_until(now_ms + 6000);
        settle();
        return frames;
    }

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

    void run_until(int end_ms)
    {
        while (true) {
            const int next_move = (now_ms / kMoveInterval + 1) * kMoveInterval;
            const int next_animation = (now_ms / kAnimationInterval + 1) * kAnimationInterval;
            now_ms = std::min(next_move, next_animation);
            if (now_ms > end_ms)
                return;
            if (next_move <= next_animation)
                game->move_step();
            if (next_animation <= next_move)
                game->animation_tick();
            note();
        }
    }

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

    DrawingHost host;
    std::unique_ptr<Game> game;
    std::time_t clock_seconds = 1000;
    int now_ms = 0;
    std::vector<ShownFrame> frames;
};

TEST_F(MoveFramesTest, EveryMoveOfAWholeGameShowsWhatTheGameShowed)
{
    std::vector<std::vector<ShownFrame>> seen;
    bool scored = false;
    int from = 0;
    int to = 0;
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
    ASSERT_EQ(GameReplay::check(record), "");
    for (std::size_t move = 0; move < seen.size(); ++move) {
        const std::vector<ShownFrame> got = frames_of_move(record, static_cast<int>(move) + 1);
        expect_same_frames(got, seen[move], static_cast<int>(move) + 1);
        if (HasFailure())
            return;
    }
}

TEST_F(MoveFramesTest, AMoveBlinksTravelsAndEndsAtRest)
{
    int from = 0;
    int to = 0;
    ASSERT_TRUE(choose_move(from, to));
    play(from, to);
    const std::vector<ShownFrame> got = frames_of_move(game->record(), 1);
    ASSERT_GE(got.size(), 5U);
    const std::string ball = got[0].squares[static_cast<std::size_t>(from)];
    EXPECT_EQ(ball.substr(ball.size() - 4), "0005") << "the ball at rest before it is seen selected";
    EXPECT_EQ(got[1].at_ms, kAnimationInterval);
    EXPECT_EQ(got[1].squares[static_cast<std::size_t>(from)], ball.substr(0, ball.size() - 4) + "0006");
    for (int square = 0; square < board::kSquares; ++square)
        EXPECT_EQ(got.back().squares[static_cast<std::size_t>(square)],
                  ball_pictures::of_square(ShownSquare{game->model().squares[static_cast<std::size_t>(square)]}))
            << "at rest after the move, square " << square;
}

TEST_F(MoveFramesTest, NoFramesForAMoveTheRecordHasNotOrARecordThatDoesNotCheck)
{
    int from = 0;
    int to = 0;
    ASSERT_TRUE(choose_move(from, to));
    play(from, to);
    const GameRecord record = game->record();
    GameRecord other_points = record;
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
    EXPECT_FALSE(frames_of_move(record, 1).empty());
}

}  // namespace
