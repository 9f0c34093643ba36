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

constexpr int row_of(int field)
{
    return field / kColumns;
}
constexpr int column_of(int field)
{
    return field % kColumns;
}
constexpr int square_at(int row, int column)
{
    return row * kColumns + column;
}

// The square `rows` down and `columns` to the right (negative: up, left), or
// none when that lies off the board: lines never wrap around an edge.
constexpr std::optional<int> offset(int field, int rows, int columns)
{
    const int row = row_of(field) + rows;
    const int column = column_of(field) + columns;
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return std::nullopt;
    return square_at(row, column);
}

// The four steps of a route, in the order a route search tries them.
enum class Step { Up, Down, Left, Right };
inline constexpr Step kSteps[] = {Step::Up, Step::Down, Step::Left, Step::Right};

constexpr std::optional<int> neighbour(int field, Step step)
{
    switch (step) {
    case Step::Up: return offset(field, -1, 0);
    case Step::Down: return offset(field, 1, 0);
    case Step::Left: return offset(field, 0, -1);
    case Step::Right: return offset(field, 0, 1);
    }
    return std::nullopt;
}

}  // namespace board
