#pragma once

#include "engine/BoardGeometry.h"
#include "engine/BoardModel.h"
#include "engine/MoveOutcome.h"
#include "engine/RandomSource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The rules of the game over a board model, with no timers, frames or host:
// a move changes the model to where the move leaves it and returns what
// happened. Every random choice draws from the one generator, which each drop
// first seeds with the next seed from `next_seed`.
class GameRules {
public:
    static constexpr int kNoRoute = 10000;
    using SeedSupply = std::function<std::int64_t()>;

    using Direction = board::Direction;
    using LineCounts = std::array<int, 8>;  // balls per colour, specials at 0; index 0 never forms a row

    GameRules(BoardModel& model, RandomSource& random, SeedSupply next_seed);

    // The shortest route over empty squares, from `from` to `to` both
    // included; empty when there is none.
    std::vector<int> route(int from, int to) const;
    // Marks every empty square the ball on `from` can reach.
    void mark_reachable(int from);
    void clear_reachable();

    // Moves the ball on `from` to the empty square `to`. No route: nothing
    // changes and the outcome's route is empty.
    MoveOutcome move(int from, int to);
    // An empty board with three new balls, then the balls the game before owed.
    MoveOutcome new_board(int owed_balls);
    // Three new balls on the board as it is: the first game of a run.
    MoveOutcome first_balls();
    // The new balls after a move that completed no row: three, two on a
    // crowded board in regular mode, plus every extra ball the score has earned.
    MoveOutcome drop_new_balls();
    // This many new balls.
    MoveOutcome drop(int balls);

    // The rows through each of the squares, in turn, taken off.
    std::vector<RowRemoval> take_rows_through(const std::vector<int>& squares);
    bool would_complete_row(int square) const;
    // Points for a row of n balls; every multiple of 50 the score reaches
    // owes extra balls to the next drop.
    void add_points(int n);
    int count_balls() const;
    // The board shifted by half, as the developer controls shift it: the
    // squares of the line that stays in the middle, whose rows go next.
    std::vector<int> mirror_board();

    static int points_for(int balls);

private:
    std::array<int, board::kSquares> distances_to(int to) const;
    // Rows through `square`, marked; nothing when it is in none. Marked balls
    // hold their squares until the drop under way is over.
    std::optional<RowRemoval> take_rows(int square);

    int neighbour_colour(int p, Direction towards) const;
    static int neighbour_square(int p, Direction towards);
    static bool same_colour(int colour, int reference);
    bool is_special(int square) const;
    std::pair<int, int> joker_colours(int square, Direction a, Direction b) const;
    LineCounts count_line(int square, Direction first, Direction second) const;
    void walk_line(int square, Direction towards, Direction first, Direction second, LineCounts& counts) const;
    static bool has_row(const LineCounts& counts);
    int mark_line(int square, Direction towards, const LineCounts& counts, bool& dynamite, RowRemoval& removal);
    void mark_vanishing(int square, const Square& marked, RowRemoval& removal);
    void blow_up_colour(int colour, RowRemoval& removal);
    bool occupied(int square) const;

    void add_new_balls(MoveOutcome& outcome);
    void finish_drop(MoveOutcome& outcome);
    void drop_balls(int n, MoveOutcome& outcome);
    bool drop_ball(MoveOutcome& outcome);
    bool game_ends(MoveOutcome& outcome);
    int draw_empty_square();
    int square_for_special(int drawn);
    void refill_preview_slot();
    SpecialKind choose_special() const;
    void clear_vanishing();
    void settle_landed_balls(MoveOutcome& outcome);

    BoardModel& model_;
    RandomSource& random_;
    SeedSupply next_seed_;
    // While an outcome is worked out: the balls taken off that still hold
    // their squares until the drop is over, and the new balls still landing.
    std::vector<int> vanishing_;
    std::vector<int> landing_;
    bool game_over_ = false;
};
