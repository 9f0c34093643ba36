// The rules on their model alone: no window, no pictures.
#include "support/AppearingBalls.h"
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
void BM_FindPathWorstBoard(benchmark::State& state)
{
    Rules rules;
    Game& engine = rules.engine;
    engine.set_picture(55, 3);
    engine.selected = 55;
    for (auto _ : state) {
        engine.find_path(8);
        benchmark::DoNotOptimize(engine.path.count());
    }
}
BENCHMARK(BM_FindPathWorstBoard)->Unit(benchmark::kMicrosecond);

// A check through the centre that finds no row but walks four long lines
// with jokers in them: what every move's end and every drop pays.
void BM_CheckRowsWithoutRow(benchmark::State& state)
{
    Rules rules;
    Game& engine = rules.engine;
    const auto put = [&](int field, int code, int joker_type = 0) {
        engine.squares[field].joker_type = joker_type;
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
        engine.random.set_clock([] { return std::time_t(7); });
        engine.set_picture(0, 3);
        state.ResumeTiming();
        engine.square_clicked(0);
        engine.square_clicked(board::kLastSquare);
        while (engine.busy)
            engine.move_step();
        benchmark::DoNotOptimize(engine.ball_count);
    }
}
BENCHMARK(BM_MoveWithItsDrop)->Unit(benchmark::kMicrosecond);

// One highlight tick while 20 dropped balls appear, without drawing.
void BM_RulesTickTwentyAppearing(benchmark::State& state)
{
    Rules rules;
    AppearingBalls balls(rules.engine);
    for (auto _ : state) {
        balls.rewind();
        rules.engine.highlight_tick();
    }
}
BENCHMARK(BM_RulesTickTwentyAppearing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
