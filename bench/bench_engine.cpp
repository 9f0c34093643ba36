// The rules on their model alone: no window, no pictures.
#include "engine/GameReplay.h"
#include "support/AppearingBalls.h"
#include "support/ModelChange.h"
#include "support/RandomPlayer.h"
#include "support/RecordingHost.h"

#include <benchmark/benchmark.h>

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
    Rules rules;
    Game& engine = rules.engine;
    engine.set_picture(55, 3);
    change_model(engine, [&](BoardModel& model) { model.selected = 55; });
    for (auto _ : state) {
        engine.find_route(8);
        benchmark::DoNotOptimize(engine.model().route.count());
    }
}
BENCHMARK(BM_FindRouteWorstBoard)->Unit(benchmark::kMicrosecond);

// A check through the centre that finds no row but walks four long lines
// with jokers in them: what every move's end and every drop pays.
void BM_CheckRowsWithoutRow(benchmark::State& state)
{
    Rules rules;
    Game& engine = rules.engine;
    const auto put = [&](int field, int code, int kind = 0) {
        change_model(engine, [&](BoardModel& model) { model.squares[field].kind = kind; });
        engine.set_picture(field, code);
    };
    put(40, 1);
    for (int offset : {9, 1, 10, 8}) {
        put(40 - offset, 8, 1);
        put(40 - 2 * offset, 1);
        put(40 + offset, 1);
        put(40 + 2 * offset, 3);
    }
    if (engine.check_rows(40))
        state.SkipWithError("the board holds a row");
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.check_rows(40));
}
BENCHMARK(BM_CheckRowsWithoutRow)->Unit(benchmark::kMicrosecond);

// A whole move: select, route, the move ticks, the arrival's row check and
// the drop of three new balls with their own checks.
void BM_MoveWithItsDrop(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Rules rules;
        Game& engine = rules.engine;
        engine.random_source().set_clock([] { return std::time_t(7); });
        engine.set_picture(0, 3);
        state.ResumeTiming();
        engine.click_square(0);
        engine.click_square(board::kLastSquare);
        while (engine.model().busy)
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
        balls.rewind();
        rules.engine.animation_tick();
    }
}
BENCHMARK(BM_RulesTickTwentyAppearing)->Unit(benchmark::kMicrosecond);

// The check of a recorded game: every move and drop played again with the
// rules, to the end of each animation, and the end compared. The figure per
// move is the counter.
void BM_CheckReplayOfAWholeGame(benchmark::State& state)
{
    protocol::GameRecord longest;
    for (unsigned seed = 1; seed <= 50; ++seed) {
        RandomPlayer player(true, seed);
        player.play(1000);
        if (player.game().record().steps.size() > longest.steps.size())
            longest = player.game().record();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(GameReplay::check(longest));
    state.counters["moves"] = static_cast<double>(longest.steps.size());
    state.counters["per_move_us"]
        = benchmark::Counter(static_cast<double>(longest.steps.size()),
                             benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckReplayOfAWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
