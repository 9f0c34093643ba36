#pragma once

#include "engine/BoardGeometry.h"
#include "engine/BoardModel.h"
#include "engine/Game.h"
#include "engine/GameRecord.h"
#include "engine/GameRules.h"
#include "engine/MoveOutcome.h"
#include "engine/RandomSource.h"
#include "support/SilentHost.h"
#include "support/StarPlan.h"

#include <ctime>
#include <stdexcept>

// Regular games played to thousands of points by the rules, on a clock the
// player sets: each seed lands its ball where a StarPlan wants it and gives
// the preview the colour the plan wants three balls later. Every star scores
// 467 points and owes the next drop more balls; those balls lay the next
// stars, since a full board frees the star just taken off.
namespace high_scorer {

inline constexpr std::int64_t kFirstSeed = 1765000000;
// Any landing square and colour comes within a few thousand seeds.
inline constexpr std::int64_t kMostSeedsTried = std::int64_t{1} << 24;
// The longest drop of a game to 10,000 points is over in far fewer ticks.
inline constexpr int kMostTicks = 1000000;

// The board the next ball lands on: a board with one free square left frees
// the balls this drop took off, which on this plan's boards are the star's.
inline BoardModel board_for_next_ball(const BoardModel& now)
{
    BoardModel board = now;
    if (board.count_balls() >= board::kSquares - 1)
        for (int square = 0; square < board::kSquares; ++square)
            if (in_star(square))
                board.squares[square] = Square{};
    return board;
}

// The first seed from `from` on that lands the next ball on `square` and
// refills its preview slot with a ball of `next_colour`, tried on a copy of
// the board.
inline std::int64_t seed_for(const BoardModel& now, std::int64_t from, int square, int next_colour)
{
    const BoardModel before = board_for_next_ball(now);
    for (std::int64_t seed = from; seed < from + kMostSeedsTried; ++seed) {
        BoardModel trial = before;
        RandomSource random;
        GameRules rules(trial, random, [seed] { return seed; });
        const MoveOutcome outcome = rules.drop(1);
        if (!outcome.drops.empty() && outcome.drops.front().square == square
            && outcome.drops.front().next == Square{next_colour})
            return seed;
    }
    throw std::logic_error("no seed lands the ball where the plan wants it");
}

// Ticks until the move and its drop are over, as a patient player waits.
inline void settle(Game& game)
{
    for (int tick = 0; !game.settled() && !game.game_over_pending(); ++tick) {
        if (tick == kMostTicks)
            throw std::logic_error("the board never comes to rest");
        game.move_step();
        game.animation_tick();
    }
}

// A regular game whose score has reached at least `points`: the record of
// every move the shuttle made and the seeds of every drop.
inline GameRecord played_to(int points)
{
    SilentHost host;
    Game game(&host, true, false);
    const StarPlan plan(game.model());
    int ball = 0;
    std::int64_t seed = kFirstSeed;
    game.random_source().set_clock([&] {
        seed = seed_for(game.model(), seed, plan.placement(ball).square, plan.placement(ball + 3).colour);
        ++ball;
        return static_cast<std::time_t>(seed);
    });
    game.start_first_game();
    settle(game);
    while (game.model().score < points && !game.game_over_pending()) {
        const bool at_home = game.model().squares[kShuttleHome].holds_ball();
        game.click_square(at_home ? kShuttleHome : kShuttleAway);
        game.click_square(at_home ? kShuttleAway : kShuttleHome);
        settle(game);
    }
    return game.record();
}

}  // namespace high_scorer
