/*
 * Turns a square into its one-character form and back, by colour digit or by the letter of a
 * special's kind.
 */
#include "engine/BallCharacters.h"

namespace ball_characters {
namespace {
constexpr char kSpecials[] = "JJDQB";  // by kind; a special without a kind shows the joker
constexpr int kSpecialCode = 8;
}  // namespace

char of(const Square& square)
{
    if (square.colour != kSpecialCode)
        return static_cast<char>('0' + square.colour);
    return square.kind >= 0 && square.kind <= 4 ? kSpecials[square.kind] : 'J';
}

Square square_of(char character)
{
    Square square;
    if (character >= '0' && character <= '7') {
        square.colour = character - '0';
        return square;
    }
    square.colour = kSpecialCode;
    // Any other character leaves kind at 0: 'X' gives a special that of() writes as 'J'.
    for (int kind = 1; kind <= 4; ++kind)
        if (kSpecials[kind] == character)
            square.kind = kind;
    return square;
}

}  // namespace ball_characters
