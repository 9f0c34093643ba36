// The rules on their model alone: no window, no pictures.
#include "engine/GameReplay.h"
#include "engine/GameRules.h"
#include "support/AppearingBalls.h"
#include "support/LongGame.h"
#include "support/ModelChange.h"
#include "support/RandomPlayer.h"
#include "support/RecordingHost.h"
#include "support/SilentHost.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

struct Rules {
    Rules() : engine(&host, true, true)
    {
        host.engine = &engine;
        host.record_sounds = false;
    }
    RecordingHost host;
    Game engine;
};

// The route search on its worst board: an empty board with the ball on
// square 55 makes the depth-first search take the most steps (2817, found
// by searching all starts and by hill-climbing over random boards).
void BM_FindRouteWorstBoard(benchmark::State& state)
{
    BoardModel model;
    RandomSource random;
    GameRules rules(model, random, [] { return std::int64_t{7}; });
    model.squares[55] = Square{3};
    for (auto _ : state)
        benchmark::DoNotOptimize(rules.route(55, 8).size());
}
BENCHMARK(BM_FindRouteWorstBoard)->Unit(benchmark::kMicrosecond);

// A check through the centre that finds no row but walks four long lines
// with jokers in them: what every move's end and every drop pays.
void BM_CheckRowsWithoutRow(benchmark::State& state)
{
    BoardModel model;
    RandomSource random;
    GameRules rules(model, random, [] { return std::int64_t{7}; });
    const auto put = [&](int square, int colour, SpecialKind kind = SpecialKind::None) {
        model.squares[square] = Square{colour, kind};
    };
    put(40, 1);
    for (int offset : {9, 1, 10, 8}) {
        put(40 - offset, 8, SpecialKind::Joker);
        put(40 - 2 * offset, 1);
        put(40 + offset, 1);
        put(40 + 2 * offset, 3);
    }
    if (!rules.take_rows_through({40}).empty())
        state.SkipWithError("the board holds a row");
    for (auto _ : state)
        benchmark::DoNotOptimize(rules.take_rows_through({40}).empty());
}
BENCHMARK(BM_CheckRowsWithoutRow)->Unit(benchmark::kMicrosecond);

// The outcome of one move, as the rules work it out the moment it is made:
// the route across a half-full board, the row check where it ends and the
// drop of three new balls with their own checks.
void BM_OneMovesOutcome(benchmark::State& state)
{
    BoardModel start;
    for (int square = 0; square < board::kSquares; square += 2)
        start.squares[square] = Square{(board::row_of(square) * 3 + board::column_of(square)) % 7 + 1};
    start.squares[0] = Square{3};
    start.squares[1] = Square{};
    start.ball_count = start.count_balls();
    BoardModel model;
    RandomSource random;
    GameRules rules(model, random, [] { return std::int64_t{7}; });
    for (auto _ : state) {
        state.PauseTiming();
        model = start;
        state.ResumeTiming();
        benchmark::DoNotOptimize(rules.move(0, 1).drops.size());
    }
}
BENCHMARK(BM_OneMovesOutcome)->Unit(benchmark::kMicrosecond);

// A whole move as the player sees it: select, the outcome, the move ticks
// along the route and the new balls' first frame.
void BM_MoveWithItsDrop(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Rules rules;
        Game& engine = rules.engine;
        engine.random_source().set_clock([] { return std::time_t(7); });
        put_ball(engine, 0, 3);
        state.ResumeTiming();
        engine.click_square(0);
        engine.click_square(board::kLastSquare);
        while (engine.shown().travelling())
            engine.move_step();
        benchmark::DoNotOptimize(engine.model().ball_count);
    }
}
BENCHMARK(BM_MoveWithItsDrop)->Unit(benchmark::kMicrosecond);

// One animation tick while 20 dropped balls appear, without drawing.
void BM_RulesTickTwentyAppearing(benchmark::State& state)
{
    Rules rules;
    AppearingBalls balls(rules.engine);
    for (auto _ : state) {
        state.PauseTiming();
        balls.rewind();
        state.ResumeTiming();
        rules.engine.animation_tick();
    }
}
BENCHMARK(BM_RulesTickTwentyAppearing)->Unit(benchmark::kMicrosecond);

// The check of a recorded game of 500 moves: every move and drop played
// again with the rules alone, and the end compared. The figure per move is
// the counter.
void BM_CheckReplayOfAWholeGame(benchmark::State& state)
{
    const GameRecord game = long_game::played(500);
    if (!GameReplay::check(game).empty())
        state.SkipWithError("the record does not replay");
    for (auto _ : state)
        benchmark::DoNotOptimize(GameReplay::check(game));
    state.counters["moves"] = static_cast<double>(game.steps.size());
    state.counters["per_move_us"]
        = benchmark::Counter(static_cast<double>(game.steps.size()),
                             benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckReplayOfAWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
