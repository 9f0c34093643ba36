#pragma once

#include "engine/BoardGeometry.h"
#include "engine/Game.h"
#include "engine/GameRecord.h"
#include "engine/GameRules.h"
#include "engine/RandomSource.h"
#include "support/SilentHost.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The longest games the rules allow in practice, for the benchmarks of
// their check.
namespace long_game {

// The longest line of `colour` that a ball of it on `to` would make, the
// ball on `from` having left.
inline int line_made(const BoardModel& model, int from, int to, int colour)
{
    const auto same = [&](std::optional<int> square) {
        return square && *square != from && model.squares[*square].colour == colour;
    };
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

// How near the board is to rows: every five squares in a line that hold
// balls of one colour only count the more, the more balls they hold.
inline int promise(const BoardModel& model)
{
    static constexpr int kWeights[] = {0, 1, 4, 16, 64, 256};
    int total = 0;
    for (const auto& [rows, columns] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, -1}})
        for (int first = 0; first < board::kSquares; ++first) {
            int colour = 0;
            int balls = 0;
            bool open = true;
            for (int step = 0; step < 5 && open; ++step) {
                const std::optional<int> square = board::offset(first, step * rows, step * columns);
                const int here = square ? model.squares[*square].colour : -1;
                open = here == 0 || (here > 0 && here != BoardModel::kSpecial && (colour == 0 || here == colour));
                if (open && here > 0) {
                    colour = here;
                    ++balls;
                }
            }
            if (open)
                total += kWeights[balls];
        }
    return total;
}

// The board after a ball went from one square to another, before any drop.
inline BoardModel moved(const BoardModel& model, int from, int to)
{
    BoardModel after = model;
    after.squares[to].colour = after.squares[from].colour;
    after.squares[from].colour = 0;
    return after;
}

// A long game: a player who makes a row whenever a ball can, and else sends
// a ball where the board comes nearest to rows, on a clock that always seems
// to give the drop that leaves the board nearest to rows with the fewest
// balls, until the game ends, `most_moves` are made or the score reaches
// `enough_points`.
inline GameRecord played(int most_moves, bool regular = true, int enough_points = INT_MAX)
{
    SilentHost host;
    Game game(&host, regular, false);
    std::time_t clock = 1765000000;
    game.random_source().set_clock([&] { return clock; });
    game.start_first_game();
    const auto settle = [&] {
        for (int tick = 0; tick < 400 && !game.settled() && !game.game_over_pending(); ++tick) {
            game.move_step();
            game.animation_tick();
        }
    };
    settle();
    for (int move = 0; move < most_moves && !game.game_over_pending() && game.model().score < enough_points; ++move) {
        std::vector<std::pair<int, std::pair<int, int>>> candidates;  // promise, move
        std::optional<std::pair<int, int>> row;
        for (int from = 0; from < board::kSquares && !row; ++from) {
            const int colour = game.model().squares[from].colour;
            if (colour == 0 || colour == BoardModel::kSpecial)
                continue;
            game.click_square(from);
            for (int to = 0; to < board::kSquares && !row; ++to) {
                if (!game.model().squares[to].reachable)
                    continue;
                if (line_made(game.model(), from, to, colour) >= 5)
                    row = std::pair{from, to};
                else
                    candidates.emplace_back(promise(moved(game.model(), from, to)), std::pair{from, to});
            }
        }
        if (!row && candidates.empty())
            break;
        std::pair<int, int> chosen = row.value_or(std::pair{0, 0});
        if (!row) {
            std::sort(candidates.begin(), candidates.end(), std::greater<>());
            candidates.resize(std::min<std::size_t>(candidates.size(), 6));
            std::optional<long> best;
            // A player after many points looks further for the drop when the board fills up.
            const int span = enough_points < INT_MAX && game.model().count_balls() > 30 ? 400 : 20;
            for (std::time_t seed = clock + 1; seed <= clock + span; ++seed)
                for (const auto& [ignored, trial_move] : candidates) {
                    BoardModel trial = game.model();
                    RandomSource random;
                    GameRules rules(trial, random, [seed] { return static_cast<std::int64_t>(seed); });
                    if (rules.move(trial_move.first, trial_move.second).game_over)
                        continue;
                    const long value = promise(trial) - 4000L * trial.count_balls();
                    if (!best || value > *best) {
                        best = value;
                        chosen = trial_move;
                        clock = seed;
                    }
                }
            if (!best)
                chosen = candidates.front().second;
        }
        game.click_square(chosen.first);
        game.click_square(chosen.second);
        settle();
    }
    return game.record();
}

}  // namespace long_game
