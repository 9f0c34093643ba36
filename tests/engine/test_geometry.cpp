/*
 * Checks, for each of the eight directions, which square lies next to the middle square and to two
 * opposite corners, and that a step over an edge gives no square.
 */
#include "engine/BoardGeometry.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using board::Direction;

// From the middle every direction has a neighbour; from a corner only those
// that stay on the board.
TEST(BoardGeometryTest, EachDirectionLeadsToItsNeighbourAndNeverOffTheBoard)
{
    const int middle = board::square_at(4, 4);
    // An empty optional means the step leaves the board. UpRight is empty from both corners: from
    // the top left it crosses the top edge, from the bottom right the right edge.
    const struct {
        Direction direction;
        std::optional<int> from_middle;
        std::optional<int> from_top_left;
        std::optional<int> from_bottom_right;
    } cases[] = {
        {Direction::Up, board::square_at(3, 4), std::nullopt, board::square_at(7, 8)},
        {Direction::Down, board::square_at(5, 4), board::square_at(1, 0), std::nullopt},
        {Direction::Left, board::square_at(4, 3), std::nullopt, board::square_at(8, 7)},
        {Direction::Right, board::square_at(4, 5), board::square_at(0, 1), std::nullopt},
        {Direction::UpLeft, board::square_at(3, 3), std::nullopt, board::square_at(7, 7)},
        {Direction::UpRight, board::square_at(3, 5), std::nullopt, std::nullopt},
        {Direction::DownLeft, board::square_at(5, 3), std::nullopt, std::nullopt},
        {Direction::DownRight, board::square_at(5, 5), board::square_at(1, 1), std::nullopt},
    };
    for (const auto& c : cases) {
        // The direction's number goes into the failure message, since one loop body serves all the
        // rows.
        const int index = static_cast<int>(c.direction);
        EXPECT_EQ(board::neighbour(middle, c.direction), c.from_middle) << index;
        EXPECT_EQ(board::neighbour(0, c.direction), c.from_top_left) << index;
        EXPECT_EQ(board::neighbour(board::kLastSquare, c.direction), c.from_bottom_right) << index;
    }
}

}  // namespace
