#pragma once

#include "engine/MoveOutcome.h"
#include "engine/ShownSquare.h"

#include <QString>
#include <vector>

// The board in words, in the player's language, for screen readers: what a
// square holds and where, the score, the next balls, and what a move did.
// Rows and columns count from 1 at the top left.
namespace board_names {

// "red ball, row 3, column 5", "empty, row 1, column 1".
QString square(const ShownSquare& shown, int square);
// "red", "joker": a ball of the preview or a new one.
QString ball(const Square& ball);
// "Score: 120".
QString score(int value);
// "Next: red, blue, green", the balls in the order they drop.
QString next_balls(const std::vector<Square>& in_drop_order);
// The rows a move took off with their points, or the new balls and where
// they landed with the rows they made, and the end of the game.
QString move(const MoveOutcome& outcome);
// "No route to row 3, column 5."
QString refused(int square);

}  // namespace board_names
