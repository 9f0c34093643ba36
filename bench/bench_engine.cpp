// The rules on their model alone: no window, no pictures.
#include "engine/GameReplay.h"
#include "engine/GameRules.h"
#include "support/AppearingBalls.h"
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
    GameRules rules(model, random, [] { return qint64{7}; });
    model.squares[55] = Square{3, 0, false};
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
    GameRules rules(model, random, [] { return qint64{7}; });
    const auto put = [&](int field, int colour, int kind = 0) { model.squares[field] = Square{colour, kind, false}; };
    put(40, 1);
    for (int offset : {9, 1, 10, 8}) {
        put(40 - offset, 8, 1);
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
    for (int field = 0; field < board::kSquares; field += 2)
        start.squares[field] = Square{(board::row_of(field) * 3 + board::column_of(field)) % 7 + 1, 0, false};
    start.squares[0] = Square{3, 0, false};
    start.squares[1] = Square{};
    start.ball_count = start.count_balls();
    BoardModel model;
    RandomSource random;
    GameRules rules(model, random, [] { return qint64{7}; });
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

// The longest line of `colour` that a ball of it on `to` would make, the
// ball on `from` having left.
int line_made(const BoardModel& model, int from, int to, int colour)
{
    const auto same
        = [&](std::optional<int> field) { return field && *field != from && model.squares[*field].colour == colour; };
    int best = 1;
    for (const auto& [rows, columns] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, -1}}) {
        int length = 1;
        for (int sign : {1, -1})
            for (int step = 1; same(board::offset(to, sign * step * rows, sign * step * columns)); ++step)
                ++length;
        best = std::max(best, length);
    }
    return best;
}

// A long game: a player who sends a ball where it makes the longest line of
// its colour, on a clock that always seems to give the drop that leaves the
// fewest balls, until the game ends or `most_moves` are made.
protocol::GameRecord long_game(int most_moves)
{
    SilentHost host;
    Game game(&host, true, false);
    std::mt19937 dice(5);
    std::time_t clock = 1765000000;
    game.random_source().set_clock([&] { return clock; });
    game.start_first_game();
    const auto settle = [&] {
        for (int tick = 0; tick < 200 && !game.settled() && !game.game_over_pending(); ++tick) {
            game.move_step();
            game.animation_tick();
        }
    };
    settle();
    for (int move = 0; move < most_moves && !game.game_over_pending(); ++move) {
        std::vector<std::pair<int, int>> best_moves;
        int best = 0;
        for (int from = 0; from < board::kSquares; ++from) {
            const int colour = game.model().squares[from].colour;
            if (colour == 0 || colour == BoardModel::kSpecial)
                continue;
            game.click_square(from);
            for (int to = 0; to < board::kSquares; ++to) {
                if (!game.model().squares[to].reachable)
                    continue;
                const int line = line_made(game.model(), from, to, colour);
                if (line > best)
                    best_moves.clear();
                if (line >= best) {
                    best = line;
                    best_moves.emplace_back(from, to);
                }
            }
        }
        if (best_moves.empty())
            break;
        std::shuffle(best_moves.begin(), best_moves.end(), dice);
        best_moves.resize(std::min<std::size_t>(best_moves.size(), 8));
        int fewest = board::kSquares + 1;
        std::pair<int, int> chosen = best_moves.front();
        for (std::time_t seed = clock + 1; seed <= clock + 200; ++seed)
            for (const auto& [from, to] : best_moves) {
                BoardModel trial = game.model();
                RandomSource random;
                GameRules rules(trial, random, [seed] { return static_cast<qint64>(seed); });
                if (rules.move(from, to).game_over || trial.count_balls() >= fewest)
                    continue;
                fewest = trial.count_balls();
                chosen = {from, to};
                clock = seed;
            }
        const auto [from, to] = chosen;
        game.click_square(from);
        game.click_square(to);
        settle();
    }
    return game.record();
}

// The check of a recorded game of 500 moves: every move and drop played
// again with the rules alone, and the end compared. The figure per move is
// the counter.
void BM_CheckReplayOfAWholeGame(benchmark::State& state)
{
    const protocol::GameRecord game = long_game(500);
    if (!GameReplay::check(game).isEmpty())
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
