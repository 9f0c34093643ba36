// The frames a move shows, stepped from the animation at the timers' intervals:
// those of a traced move against its golden trace, and those of a recorded
// game's moves against the game the record gives.
#include "engine/BallPictures.h"
#include "engine/GameReplay.h"
#include "engine/MoveFrames.h"
#include "support/HighScorer.h"
#include "support/ModelChange.h"
#include "support/RecordingHost.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

struct Ball {
    int square;
    int colour;
    SpecialKind kind = SpecialKind::None;
};

ShownFrame frame_now(const Game& game, int at_ms)
{
    ShownFrame frame;
    frame.at_ms = at_ms;
    for (int square = 0; square < board::kSquares; ++square)
        frame.squares[static_cast<std::size_t>(square)] = ball_pictures::of_square(game.shown().square(square));
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
        frame.preview[static_cast<std::size_t>(slot)]
            = ball_pictures::of_preview(game.shown().preview(slot)).value_or(std::string());
    frame.score = game.shown().score();
    return frame;
}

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
    ShownFrame last = shown;
    const auto close_moment = [&] {
        if (shown.squares != last.squares || shown.preview != last.preview || shown.score != last.score)
            frames.push_back(shown);
        last = shown;
    };
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        int at_ms = 0;
        std::string what;
        words >> at_ms >> what;
        if (at_ms != shown.at_ms) {
            close_moment();
            shown.at_ms = at_ms;
        }
        int place = 0;
        std::string picture;
        if (what == "square" && words >> place >> picture)
            shown.squares[static_cast<std::size_t>(place)] = picture;
        else if (what == "preview" && words >> place >> picture)
            shown.preview[static_cast<std::size_t>(place)] = picture == "-" ? std::string() : picture;
        else if (what == "score")
            words >> shown.score;
    }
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
        game.random_source().set_clock([] { return std::time_t(1000); });
        game.random_source().seed(1);
        change_model(game, [&](BoardModel& model) {
            model.squares.fill(Square{});
            model.preview = {Square{1}, Square{3}, Square{5}};
            model.preview_slot = 0;
            for (const Ball& ball : move.balls)
                model.squares[static_cast<std::size_t>(ball.square)] = Square{ball.colour, ball.kind};
        });
        game.recount_balls();
        const std::vector<ShownFrame> expected = frames_of_trace(move.trace, frame_now(game, 0));
        const std::vector<ShownFrame> frames = frames_of_play(game, move.from, move.to);
        ASSERT_EQ(frames.size(), expected.size()) << move.trace;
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
    EXPECT_TRUE(frames_of_move(record, 0).empty());
    EXPECT_TRUE(frames_of_move(record, replay.move_count() + 1).empty());
}

}  // namespace
