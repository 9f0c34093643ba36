/*
 * Converts squares to record characters and back; both directions search one table of specials, so
 * the two stay in step.
 */
#include "engine/BallCharacters.h"

namespace ball_characters {
namespace {
struct KindCharacter {
    SpecialKind kind;
    char character;
};
constexpr KindCharacter kSpecials[] = {
    {SpecialKind::Joker, 'J'}, {SpecialKind::Dynamite, 'D'}, {SpecialKind::Question, 'Q'}, {SpecialKind::Blast, 'B'}};
}  // namespace

// A special without a kind shows the joker.
char of(const Square& square)
{
    // An empty square gives '0' and colour 3 gives '0' + 3, which is '3'.
    if (square.colour != BoardModel::kSpecial)
        return static_cast<char>('0' + square.colour);
    for (const KindCharacter& special : kSpecials)
        if (special.kind == square.kind)
            return special.character;
    return 'J';
}

Square square_of(char character)
{
    Square square;
    if (character >= '0' && character <= '7') {
        square.colour = character - '0';
        return square;
    }
    // A character the table lacks leaves the kind None, and `of` writes such a square as 'J'.
    square.colour = BoardModel::kSpecial;
    for (const KindCharacter& special : kSpecials)
        if (special.character == character)
            square.kind = special.kind;
    return square;
}

}  // namespace ball_characters
