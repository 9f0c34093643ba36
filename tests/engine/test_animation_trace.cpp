// What the player sees and hears during a move, as a timed trace: every
// picture a square or a preview slot shows, the score, the cursors and the
// sounds, at the moment they change, under the timers of the normal speed.
// The traces in animation_traces/ were recorded from the game as it plays;
// any change to how a move is animated must keep them.
//
// ORBELINE_WRITE_TRACES=1 writes the traces anew instead of comparing.
#include "engine/BallPictures.h"
#include "support/PlayFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kMoveInterval = 85;        // the normal speed's move timer
constexpr int kAnimationInterval = 150;  // and its animation timer

// The traces number the cursors and the sounds from 1, in the order of their names.
template<typename Named, std::size_t count>
int number_in(const std::array<Named, count>& every, Named named)
{
    return static_cast<int>(std::find(every.begin(), every.end(), named) - every.begin()) + 1;
}
int trace_number(Cursor hand)
{
    return number_in(kEveryCursor, hand);
}
int trace_number(Sound sound)
{
    return number_in(kEverySound, sound);
}

// A host that writes down every visible or audible change with the
// virtual time it happened at: the steps the game hands over, the cursors
// of every square after each click and each tick, a refused move.
class TracingHost : public RecordingHost {
public:
    void game_changed(const AnimationStep& step) override
    {
        RecordingHost::game_changed(step);
        last_step = step;
    }
    void move_refused(int square) override
    {
        RecordingHost::move_refused(square);
        note("refused " + std::to_string(square));
    }

    // The changes from `first` up to `end`; the end of the game is noted last (note_end).
    void note_changes(const AnimationStep& step, std::size_t first, std::size_t end)
    {
        for (std::size_t n = first; n < end && n < step.changes.size(); ++n) {
            const ShownChange& change = step.changes[n];
            switch (change.what) {
            case ShownChange::What::Square:
                note("square " + std::to_string(change.place) + " " + ball_pictures::of_square(change.square));
                break;
            case ShownChange::What::Preview:
                note("preview " + std::to_string(change.place) + " "
                     + ball_pictures::of_preview(change.ball).value_or("-"));
                break;
            case ShownChange::What::Score: note("score " + std::to_string(change.score)); break;
            case ShownChange::What::Sound: note("sound " + std::to_string(trace_number(change.sound))); break;
            case ShownChange::What::Rest: note("rest"); break;
            case ShownChange::What::End: break;
            }
        }
    }
    void note_end(const AnimationStep& step)
    {
        if (step.end_shown())
            note("game over");
    }
    void note_cursors()
    {
        std::string cursors;
        for (int square = 0; square < board::kSquares; ++square)
            cursors += std::to_string(trace_number(engine->cursor(square)));
        note("cursors " + cursors);
    }

    void note(const std::string& event) { trace.push_back(std::to_string(now_ms) + " " + event); }

    int now_ms = 0;
    std::vector<std::string> trace;
    AnimationStep last_step;
};

struct Ball {
    int square;
    int colour;
    SpecialKind kind = SpecialKind::None;
};

class AnimationTraceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = std::make_unique<Game>(&host, true, true);
        host.engine = engine.get();
        engine->random_source().set_clock([] { return std::time_t(1000); });
        engine->random_source().seed(1);
        change_model(*engine, [](BoardModel& model) {
            model.squares.fill(Square{});
            model.preview = {Square{1}, Square{3}, Square{5}};
            model.preview_slot = 0;
        });
    }

    void place(const std::vector<Ball>& balls)
    {
        change_model(*engine, [&](BoardModel& model) {
            for (const Ball& ball : balls)
                model.squares[ball.square] = Square{ball.colour, ball.kind};
        });
        engine->recount_balls();
    }

    // Selects a ball, lets it blink for three animation ticks, sends it to
    // `to` and runs both timers for four seconds of game time.
    std::vector<std::string> play_move(int from, int to)
    {
        host.trace.clear();
        host.now_ms = 0;
        click(from);
        run_until(3 * kAnimationInterval);
        click(to);
        run_until(host.now_ms + 4000);
        return host.trace;
    }

    // The two timers as Qt fires them: the one due first, the move timer on a tie.
    void run_until(int end_ms)
    {
        while (true) {
            const int next_move = (host.now_ms / kMoveInterval + 1) * kMoveInterval;
            const int next_animation = (host.now_ms / kAnimationInterval + 1) * kAnimationInterval;
            host.now_ms = std::min(next_move, next_animation);
            if (host.now_ms > end_ms)
                return;
            if (next_move <= next_animation)
                move_tick();
            if (next_animation <= next_move)
                animation_tick();
        }
    }

    // The cursors as the click finds them and as it leaves them.
    void click(int square)
    {
        host.note_cursors();
        host.last_step = {};
        engine->click_square(square);
        host.note_changes(host.last_step, 0, host.last_step.changes.size());
        host.note_cursors();
        host.note_end(host.last_step);
    }
    void move_tick()
    {
        const AnimationStep step = engine->move_step();
        host.note_changes(step, 0, step.changes.size());
        host.note_cursors();
        host.note_end(step);
    }
    // The cursors after the blink and the landing balls, when they step, and
    // after the vanishing balls.
    void animation_tick()
    {
        const AnimationStep step = engine->animation_tick();
        std::size_t from = 0;
        if (step.before_vanishing) {
            host.note_changes(step, 0, *step.before_vanishing);
            host.note_cursors();
            from = *step.before_vanishing;
        }
        host.note_changes(step, from, step.changes.size());
        host.note_cursors();
        host.note_end(step);
    }

    static std::string trace_file(const char* name)
    {
        return std::string(ORBELINE_TEST_SOURCE_DIR "/animation_traces/") + name + ".txt";
    }

    static void expect_trace(const char* name, const std::vector<std::string>& trace)
    {
        if (std::getenv("ORBELINE_WRITE_TRACES") != nullptr) {
            std::ofstream file(trace_file(name), std::ios::binary | std::ios::trunc);
            for (const std::string& line : trace)
                file << line << '\n';
            ASSERT_TRUE(file.good()) << trace_file(name);
            return;
        }
        std::ifstream file(trace_file(name), std::ios::binary);
        ASSERT_TRUE(file.is_open()) << trace_file(name);
        std::vector<std::string> expected;
        for (std::string line; std::getline(file, line);)
            if (!line.empty())
                expected.push_back(line);
        const auto line_of = [](const std::vector<std::string>& lines, std::size_t n) {
            return n < lines.size() ? lines[n] : std::string();
        };
        for (std::size_t line = 0; line < std::max(expected.size(), trace.size()); ++line)
            ASSERT_EQ(line_of(trace, line), line_of(expected, line))
                << name << ": line " << line + 1 << " of the trace differs";
    }

    TracingHost host;
    std::unique_ptr<Game> engine;
};

TEST_F(AnimationTraceTest, AMoveThatScoresNothingDropsThreeBalls)
{
    place({{0, 1}, {10, 2}, {11, 2}, {40, 4}});
    const std::vector<std::string> trace = play_move(0, 80);
    EXPECT_EQ(engine->model().count_balls(), 7);
    expect_trace("no_row", trace);
}

TEST_F(AnimationTraceTest, AMoveThatCompletesARowScoresIt)
{
    place({{0, 1}, {72, 1}, {73, 1}, {74, 1}, {75, 1}, {30, 6}});
    const std::vector<std::string> trace = play_move(0, 76);
    EXPECT_EQ(engine->model().count_balls(), 1);
    expect_trace("row", trace);
}

// A nearly full board with four reds in a row: the move leaves three empty
// squares, and a red ball the drop puts beside the reds completes the row.
TEST_F(AnimationTraceTest, ADropThatCompletesARowScoresIt)
{
    std::vector<Ball> balls = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
    for (int square = 6; square < board::kLastSquare; ++square)
        balls.push_back({square, (board::row_of(square) * 3 + board::column_of(square)) % 7 + 1});
    place(balls);
    change_model(*engine, [](BoardModel& model) { model.preview.fill(Square{1}); });
    const std::vector<std::string> trace = play_move(79, 80);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "680 square 1 red0004"), trace.end());
    EXPECT_EQ(engine->model().score, 3);
    expect_trace("drop_completes_row", trace);
}

TEST_F(AnimationTraceTest, DynamiteCompletesARowAndBlowsAwayItsColour)
{
    place({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {40, 8, SpecialKind::Dynamite}, {60, 1}, {70, 1}, {50, 3}});
    const std::vector<std::string> trace = play_move(40, 4);
    EXPECT_EQ(engine->model().count_balls(), 1);
    expect_trace("dynamite", trace);
}

TEST_F(AnimationTraceTest, AJokerCompletesARowOfAnyColour)
{
    place({{0, 2}, {1, 2}, {2, 2}, {3, 2}, {40, 8, SpecialKind::Joker}, {60, 5}});
    const std::vector<std::string> trace = play_move(40, 4);
    EXPECT_EQ(engine->model().count_balls(), 1);
    expect_trace("joker", trace);
}

}  // namespace
