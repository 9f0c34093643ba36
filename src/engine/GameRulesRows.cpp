// Rows of five or more through one square, their removal and their points.
#include "engine/GameRules.h"

#include "engine/LibraryNames.h"

#include <algorithm>

namespace {
using Direction = GameRules::Direction;

struct Line {
    Direction first;
    Direction second;
    bool diagonal;
};

// The four lines through a square, in the order they are examined.
constexpr Line kLines[] = {
    {Direction::Up, Direction::Down, false},
    {Direction::Left, Direction::Right, false},
    {Direction::UpLeft, Direction::DownRight, true},
    {Direction::UpRight, Direction::DownLeft, true},
};
constexpr int kRowLength = 5;
constexpr int kPointsPerExtraBall = 50;
}  // namespace

int GameRules::neighbour_colour(int p, Direction towards) const
{
    const std::optional<int> neighbour = board::neighbour(p, towards);
    return neighbour ? model_.squares[*neighbour].colour : 0;
}

int GameRules::neighbour_square(int p, Direction towards)
{
    return p + board::rows_of(towards) * board::kColumns + board::columns_of(towards);
}

// A special matches every colour, and every colour matches a special.
bool GameRules::same_colour(int colour, int reference)
{
    if (colour == 0)
        return false;
    return colour % 8 == reference % 8 || colour % 8 == 0 || reference % 8 == 0;
}

bool GameRules::is_special(int square) const
{
    return model_.squares[square].colour == BoardModel::kSpecial;
}

// The colours of the nearest plain balls on either side of a special.
std::pair<int, int> GameRules::joker_colours(int square, Direction a, Direction b) const
{
    const auto nearest_colour = [this, square](Direction d) {
        int p = square;
        while (neighbour_colour(p, d) != 0) {
            p = neighbour_square(p, d);
            if (!is_special(p))
                return model_.squares[p].colour;
        }
        return 0;
    };
    return {nearest_colour(a), nearest_colour(b)};
}

GameRules::LineCounts GameRules::count_line(int square, Direction first, Direction second) const
{
    LineCounts counts{};
    if (is_special(square))
        counts.fill(1);
    else
        counts[model_.squares[square].colour % 8] = 1;
    walk_line(square, first, first, second, counts);
    walk_line(square, second, first, second, counts);
    return counts;
}

// Counts the balls that continue the line from `square` towards one side. A
// special counts for the colours on both sides of it but never becomes the
// reference, so the line goes on past it only in the colour before it.
void GameRules::walk_line(int square, Direction towards, Direction first, Direction second, LineCounts& counts) const
{
    int p = square;
    int reference = model_.squares[square].colour;
    while (same_colour(neighbour_colour(p, towards), reference)) {
        p = neighbour_square(p, towards);
        if (is_special(p)) {
            const auto [a, b] = joker_colours(p, second, first);
            ++counts[a];
            if (b != a)
                ++counts[b];
        } else {
            ++counts[model_.squares[p].colour];
            reference = model_.squares[p].colour;
        }
    }
}

bool GameRules::has_row(const LineCounts& counts)
{
    for (int colour = library_names::kFirstColour; colour <= library_names::kLastColour; ++colour)
        if (counts[colour] >= kRowLength)
            return true;
    return false;
}

std::optional<RowRemoval> GameRules::take_rows(int square)
{
    if (!model_.squares[square].holds_ball())
        return std::nullopt;
    RowRemoval removal;
    int removed = 0;
    bool diagonal = false;
    bool dynamite = false;
    std::array<bool, 8> colours_to_blow{};
    for (const Line& line : kLines) {
        const LineCounts counts = count_line(square, line.first, line.second);
        if (has_row(counts)) {
            const int marked = mark_line(square, line.first, counts, dynamite, removal)
                + mark_line(square, line.second, counts, dynamite, removal);
            removed += marked;
            diagonal = diagonal || (line.diagonal && marked > 0);
        }
        if (dynamite)
            for (int colour = library_names::kFirstColour; colour <= library_names::kLastColour; ++colour)
                if (counts[colour] >= kRowLength)
                    colours_to_blow[colour] = true;
    }
    if (removed == 0)
        return std::nullopt;
    model_.ball_count -= removed + 1;
    const int before = model_.score;
    add_points(diagonal ? removed + 1 : removed);
    removal.points = model_.score - before;
    mark_vanishing(square, model_.squares[square], removal);
    for (int colour = library_names::kFirstColour; colour <= library_names::kLastColour; ++colour)
        if (colours_to_blow[colour])
            blow_up_colour(colour, removal);
    removal.score = model_.score;
    model_.selected.reset();
    return removal;
}

std::vector<RowRemoval> GameRules::take_rows_through(const std::vector<int>& squares)
{
    std::vector<RowRemoval> removals;
    for (const int square : squares) {
        if (std::find(vanishing_.begin(), vanishing_.end(), square) != vanishing_.end())
            continue;  // taken off with a row through a square before it
        if (std::optional<RowRemoval> removal = take_rows(square))
            removals.push_back(std::move(*removal));
    }
    clear_vanishing();
    return removals;
}

// Marks the row's balls on one side of `square`: those of a colour that has a
// row in this line, and the specials between them. A ball in a row with a
// dynamite bar becomes a blast ball once it is marked.
int GameRules::mark_line(int square, Direction towards, const LineCounts& counts, bool& dynamite, RowRemoval& removal)
{
    int p = square;
    int reference = model_.squares[square].colour;
    int marked = 0;
    for (;;) {
        const int colour = neighbour_colour(p, towards);
        if (!same_colour(colour, reference) || (counts[colour % 8] < kRowLength && colour % 8 != 0))
            return marked;
        p = neighbour_square(p, towards);
        const Square found = model_.squares[p];
        if (!is_special(p))
            reference = found.colour;
        ++marked;
        if (found.kind == SpecialKind::Dynamite || model_.squares[square].kind == SpecialKind::Dynamite) {
            model_.squares[p].kind = SpecialKind::Blast;
            dynamite = true;
        }
        mark_vanishing(p, found, removal);
    }
}

// A marked ball holds its square until the move's drop is over, and stops landing.
void GameRules::mark_vanishing(int square, const Square& marked, RowRemoval& removal)
{
    removal.balls.push_back({square, marked, model_.squares[square]});
    vanishing_.push_back(square);
    landing_.erase(std::remove(landing_.begin(), landing_.end(), square), landing_.end());
}

bool GameRules::would_complete_row(int square) const
{
    BoardModel& model = model_;
    const int colour = model.squares[square].colour;
    model.squares[square].colour = BoardModel::kSpecial;
    bool row = false;
    for (const Line& line : kLines)
        row = row || has_row(count_line(square, line.first, line.second));
    model.squares[square].colour = colour;
    return row;
}

// A row of n balls scores 3, plus 2 + 3 + ... + (n - 3) from five balls on.
int GameRules::points_for(int balls)
{
    return balls >= 4 ? 2 + (balls - 3) * (balls - 2) / 2 : 3;
}

// Every multiple of 50 that the score reaches owes extra balls to the next drop.
void GameRules::add_points(int n)
{
    const int points = points_for(n);
    const int old = model_.score;
    if (old % kPointsPerExtraBall >= (old + points) % kPointsPerExtraBall)
        model_.extra_balls += old / kPointsPerExtraBall + 1;
    model_.score = old + points;
}

// Every ball of the colour at rest elsewhere on the board is blown away:
// not one still landing or already taken off. Blown balls earn nothing.
void GameRules::blow_up_colour(int colour, RowRemoval& removal)
{
    for (int square = 0; square <= board::kLastSquare; ++square) {
        Square& ball = model_.squares[square];
        if (ball.colour != colour || !occupied(square))
            continue;
        ball = Square{BoardModel::kSpecial, SpecialKind::Blast};
        mark_vanishing(square, ball, removal);
        --model_.ball_count;
    }
}

// A ball at rest: not landing and not taken off.
bool GameRules::occupied(int square) const
{
    return std::find(landing_.begin(), landing_.end(), square) == landing_.end()
        && std::find(vanishing_.begin(), vanishing_.end(), square) == vanishing_.end();
}
