#pragma once

#include "engine/BoardModel.h"

#include <cstdint>
#include <optional>
#include <vector>

// A ball taken off the board by a row: `marked` is the ball as its row found
// it, `ball` as it vanishes (a ball in a row with a dynamite bar becomes a
// blast).
struct VanishingBall {
    int square = 0;
    Square marked;
    Square ball;
};

// The rows through one square, taken off together, and what they scored.
struct RowRemoval {
    std::vector<VanishingBall> balls;  // the rows' balls, then the square they meet at, then the balls blown away
    int points = 0;
    int score = 0;  // the score once they count
};

// One new ball from the preview, and the row it completed where it landed.
struct DroppedBall {
    int square = 0;
    Square ball;
    int preview_slot = 0;  // the slot it came from, which got `next` in its place
    Square next;
    std::optional<RowRemoval> row;
};

// Rows that balls still landing complete once the board has filled: they
// go before the balls that drop on their squares afterwards.
struct RowsWhenFull {
    std::size_t drops_before = 0;  // how many of the outcome's new balls dropped before them
    RowRemoval removal;
};

// What a move did, all of it known the moment it is made: the route, the row
// it completed or else the new balls and their rows, the rows those balls
// complete once they have landed, and whether the game ended. A new board is
// an outcome without a route.
struct MoveOutcome {
    std::vector<int> route;  // the squares the ball passes, from where it starts to where it stops
    std::optional<RowRemoval> row;
    std::vector<DroppedBall> drops;
    std::vector<std::int64_t> seeds;  // one for each ball the drop went for, in order
    int drop_sounds = 0;              // the sounds of new balls, once they have dropped
    std::vector<RowsWhenFull> rows_when_full;
    std::vector<RowRemoval> rows_once_landed;
    bool game_over = false;
    int owed_to_new_game = 0;  // balls the drop still owed when the game ended

    bool scored() const { return row.has_value(); }
};
