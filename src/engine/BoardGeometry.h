#pragma once

#include <optional>

// The board by name: nine columns and nine rows of squares, numbered row by
// row from the top left. Every other place asks these names.
namespace board {

inline constexpr int kColumns = 9;
inline constexpr int kRows = 9;
inline constexpr int kSquares = kColumns * kRows;
inline constexpr int kLastSquare = kSquares - 1;
inline constexpr int kMiddleRow = kRows / 2;
inline constexpr int kMiddleColumn = kColumns / 2;

constexpr int row_of(int square)
{
    return square / kColumns;
}
constexpr int column_of(int square)
{
    return square % kColumns;
}
constexpr int square_at(int row, int column)
{
    return row * kColumns + column;
}

// The square `rows` down and `columns` to the right (negative: up, left), or
// none when that lies off the board: lines never wrap around an edge.
constexpr std::optional<int> offset(int square, int rows, int columns)
{
    const int row = row_of(square) + rows;
    const int column = column_of(square) + columns;
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return std::nullopt;
    return square_at(row, column);
}

// The eight directions from a square: up, down, left and right, the steps of
// a route, and the four diagonals, along which rows run too.
enum class Direction { Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight };
// The steps of a route, in the order a route search tries them.
inline constexpr Direction kSteps[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

// The rows and the columns one step in each direction goes, up and left
// negative, in the order of the directions.
struct Offset {
    int rows;
    int columns;
};
inline constexpr Offset kOffsets[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};

constexpr int rows_of(Direction direction)
{
    return kOffsets[static_cast<int>(direction)].rows;
}
constexpr int columns_of(Direction direction)
{
    return kOffsets[static_cast<int>(direction)].columns;
}

constexpr std::optional<int> neighbour(int square, Direction direction)
{
    return offset(square, rows_of(direction), columns_of(direction));
}

}  // namespace board
