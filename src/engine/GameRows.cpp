// Rows of five or more through one square, their removal and their points.
#include "engine/Game.h"

#include "engine/GameHost.h"
#include "engine/LibraryNames.h"
#include "platform/Assert.h"

namespace {
using Direction = Game::Direction;

struct Line {
    Direction first;
    Direction second;
    bool diagonal;
};

// The four lines through a square, in the order they are examined.
constexpr Line kLines[] = {
    {{'u', 'n'}, {'d', 'n'}, false},
    {{'n', 'l'}, {'n', 'r'}, false},
    {{'u', 'l'}, {'d', 'r'}, true},
    {{'u', 'r'}, {'d', 'l'}, true},
};
constexpr int kRowLength = 5;

// The rows and columns one step in a direction moves.
int rows_of(char vertical_direction)
{
    return vertical_direction == 'u' ? -1 : vertical_direction == 'd' ? 1 : 0;
}

int columns_of(char horizontal_direction)
{
    return horizontal_direction == 'l' ? -1 : horizontal_direction == 'r' ? 1 : 0;
}
constexpr int kPointsPerExtraBall = 50;
}  // namespace

int Game::neighbour_code(int p, char vertical_direction, char horizontal_direction) const
{
    platform::assertion(vertical_direction == 'u' || vertical_direction == 'd' || vertical_direction == 'n',
                        "(vertical_direction=='u')||(vertical_direction=='d')||(vertical_direction=='n')", "spiel",
                        219);
    platform::assertion(horizontal_direction == 'l' || horizontal_direction == 'r' || horizontal_direction == 'n',
                        "(horizontal_direction=='l')||(horizontal_direction=='r')||(horizontal_direction=='n')",
                        "spiel", 220);
    const std::optional<int> neighbour
        = board::offset(p, rows_of(vertical_direction), columns_of(horizontal_direction));
    return neighbour ? squares[*neighbour].code : 0;
}

int Game::neighbour_field(int p, char vertical_direction, char horizontal_direction)
{
    return p + rows_of(vertical_direction) * board::kColumns + columns_of(horizontal_direction);
}

// A special matches every colour, and every colour matches a special.
bool Game::same_color(int code, int reference)
{
    if (code == 0)
        return false;
    return code % 8 == reference % 8 || code % 8 == 0 || reference % 8 == 0;
}

bool Game::is_special(int field) const
{
    const int code = squares[field].code;
    return code != 0 && code % 8 == 0;
}

// The colours of the nearest plain balls on either side of a special.
std::pair<int, int> Game::joker_colors(int field, Direction a, Direction b) const
{
    const auto nearest_colour = [this, field](Direction d) {
        int p = field;
        while (neighbour_code(p, d.vertical, d.horizontal) != 0) {
            p = neighbour_field(p, d.vertical, d.horizontal);
            if (!is_special(p))
                return squares[p].code % 8;
        }
        return 0;
    };
    return {nearest_colour(a), nearest_colour(b)};
}

Game::LineCounts Game::count_line(int field, Direction first, Direction second) const
{
    LineCounts counts{};
    if (is_special(field))
        counts.fill(1);
    else
        counts[squares[field].code % 8] = 1;
    walk_line(field, first, first, second, counts);
    walk_line(field, second, first, second, counts);
    return counts;
}

// Counts the balls that continue the line from `field` towards one side. A
// special counts for the colours on both sides of it but never becomes the
// reference, so the line goes on past it only in the colour before it.
void Game::walk_line(int field, Direction towards, Direction first, Direction second, LineCounts& counts) const
{
    int p = field;
    int reference = squares[field].code;
    while (same_color(neighbour_code(p, towards.vertical, towards.horizontal), reference)) {
        p = neighbour_field(p, towards.vertical, towards.horizontal);
        if (is_special(p)) {
            const auto [a, b] = joker_colors(p, second, first);
            ++counts[a];
            if (b != a)
                ++counts[b];
        } else {
            ++counts[squares[p].code % 8];
            reference = squares[p].code;
        }
    }
}

bool Game::has_row(const LineCounts& counts)
{
    for (int colour = library_names::kFirstColour; colour <= library_names::kLastColour; ++colour)
        if (counts[colour] >= kRowLength)
            return true;
    return false;
}

bool Game::check_rows(int field)
{
    if (squares[field].code == 0)
        return false;
    rest_selected();
    int removed = 0;
    bool diagonal = false;
    bool dynamite = false;
    std::array<bool, 8> colours_to_blow{};
    for (const Line& line : kLines) {
        const LineCounts counts = count_line(field, line.first, line.second);
        if (has_row(counts)) {
            const int marked
                = mark_line(field, line.first, counts, dynamite) + mark_line(field, line.second, counts, dynamite);
            removed += marked;
            diagonal = diagonal || (line.diagonal && marked > 0);
        }
        if (dynamite)
            for (int colour = library_names::kFirstColour; colour <= library_names::kLastColour; ++colour)
                if (counts[colour] >= kRowLength)
                    colours_to_blow[colour] = true;
    }
    if (removed == 0)
        return false;
    ball_count -= removed + 1;
    add_points(diagonal ? removed + 1 : removed);
    mark_vanishing(field);
    if (dynamite)
        for (int colour = library_names::kFirstColour; colour <= library_names::kLastColour; ++colour)
            if (colours_to_blow[colour])
                blow_up_color(colour);
    selected.reset();
    host_->play_sound_effect(2);
    return true;
}

// Starts the vanish of the row's balls on one side of `field`: those of a
// colour that has a row in this line, and the specials between them. A ball
// in a row with a dynamite bar becomes a blast ball once its first vanish
// picture is chosen.
int Game::mark_line(int field, Direction towards, const LineCounts& counts, bool& dynamite)
{
    int p = field;
    int reference = squares[field].code;
    int marked = 0;
    for (;;) {
        const int code = neighbour_code(p, towards.vertical, towards.horizontal);
        if (!same_color(code, reference) || (counts[code % 8] < kRowLength && code % 8 != 0))
            return marked;
        p = neighbour_field(p, towards.vertical, towards.horizontal);
        mark_vanishing(p);
        if (!is_special(p))
            reference = squares[p].code;
        ++marked;
        if (squares[p].kind == 2 || squares[field].kind == 2) {
            squares[p].kind = 4;
            dynamite = true;
        }
    }
}

bool Game::would_complete_row(int field)
{
    Square& square = squares[field];
    const int code = square.code;
    square.code = 8;
    bool row = false;
    for (const Line& line : kLines)
        row = row || has_row(count_line(field, line.first, line.second));
    square.code = code;
    return row;
}

// A row of n balls scores 3, plus 2 + 3 + ... + (n - 3) from five balls on.
// Every multiple of 50 that the score reaches owes extra balls to the next drop.
void Game::add_points(int n)
{
    const int points = n >= 4 ? 2 + (n - 3) * (n - 2) / 2 : 3;
    const int old = score;
    if (old % kPointsPerExtraBall >= (old + points) % kPointsPerExtraBall)
        extra_balls += old / kPointsPerExtraBall + 1;
    set_score(old + points);
}

// Every resting ball of the colour elsewhere on the board is blown away. Blown
// balls earn nothing.
void Game::blow_up_color(int color)
{
    for (int field = 0; field <= board::kLastSquare; ++field) {
        Square& square = squares[field];
        if (square.code != color)
            continue;
        square.code = 8;
        square.kind = 4;
        mark_vanishing(field);
        --ball_count;
    }
}
