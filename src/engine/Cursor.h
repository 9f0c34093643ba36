#pragma once

#include <array>

// The hand a square of the board shows: the plain one, the one that picks (a
// ball to select, a square the selected ball can reach), the one that says no.
enum class Cursor { Plain, Pick, Refuse };

inline constexpr std::array<Cursor, 3> kEveryCursor = {Cursor::Plain, Cursor::Pick, Cursor::Refuse};
