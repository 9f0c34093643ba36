#pragma once

#include "engine/BoardModel.h"

#include <string>

// The balls of a square at rest as one character each, as game records
// write them: '0' empty, '1' to '7' a colour, 'J' a joker, 'D' a dynamite
// bar, 'Q' a question ball, 'B' a blast.
namespace ball_characters {

char of(const Square& square);
Square square_of(char character);

template<typename Squares>
std::string line_of(const Squares& squares)
{
    std::string line;
    for (const Square& square : squares)
        line += of(square);
    return line;
}

}  // namespace ball_characters
