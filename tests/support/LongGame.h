#pragma once

#include "engine/BoardGeometry.h"
#include "engine/Game.h"
#include "engine/GameRules.h"
#include "engine/RandomSource.h"
#include "protocol/GameRecord.h"
#include "support/SilentHost.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <random>
#include <utility>
#include <vector>

// The longest games the rules allow in practice, for the benchmarks of
// their check.
namespace long_game {

// The longest line of `colour` that a ball of it on `to` would make, the
// ball on `from` having left.
inline int line_made(const BoardModel& model, int from, int to, int colour)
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
inline protocol::GameRecord played(int most_moves)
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

}  // namespace long_game
