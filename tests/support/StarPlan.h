#pragma once

#include "engine/BoardGeometry.h"
#include "engine/BoardModel.h"
#include "engine/LibraryNames.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace high_scorer {

// Where one ball of the game lands, and its colour.
struct Placement {
    int square = 0;
    int colour = 0;
};

// The squares a shuttle ball goes back and forth between, the one move the
// player makes; whichever it leaves is the one square the board keeps free.
inline constexpr int kShuttleHome = board::square_at(0, 1);
inline constexpr int kShuttleAway = board::square_at(0, 2);
inline constexpr int kMiddle = board::square_at(board::kMiddleRow, board::kMiddleColumn);

// The star: the middle row, the middle column and both diagonals, four whole
// lines that meet in the middle square.
inline bool in_star(int square)
{
    const int row = board::row_of(square);
    const int column = board::column_of(square);
    return row == board::kMiddleRow || column == board::kMiddleColumn || row == column
        || row + column == board::kRows - 1;
}

// Where every ball of a game lands, in the order they drop. First the
// shuttle, then every square off the star but the shuttle's other one, in
// colours that make no row; then stars of one colour for ever: the 32 outer
// squares, the middle last. No five outer balls of the star meet in a line
// while the middle is free, so the middle alone completes its four lines.
class StarPlan {
public:
    static constexpr int kStarSquares = 33;

    // `start` is the game before its first drop: its preview holds the
    // colours of the first three balls, which no seed chooses.
    explicit StarPlan(const BoardModel& start)
    {
        const std::array<int, BoardModel::kPreviewSlots> first = first_colours(start);
        // No ball off the star has its colour, so only the middle completes a row of it.
        while (std::find(first.begin(), first.end(), star_colour_) != first.end())
            ++star_colour_;
        plan_off_the_star(first);
        for (int square = 0; square < board::kSquares; ++square)
            if (in_star(square) && square != kMiddle)
                star_order_.push_back(square);
        star_order_.push_back(kMiddle);
    }

    // The square and colour of the game's ball number `ball`, counted from 0.
    Placement placement(int ball) const
    {
        if (ball < static_cast<int>(around_.size()))
            return around_[static_cast<std::size_t>(ball)];
        const int of_star = (ball - static_cast<int>(around_.size())) % kStarSquares;
        return {star_order_[static_cast<std::size_t>(of_star)], star_colour_};
    }

private:
    static constexpr int kRowLength = 5;

    // The colours of the first three balls, in the order they drop.
    static std::array<int, BoardModel::kPreviewSlots> first_colours(const BoardModel& start)
    {
        std::array<int, BoardModel::kPreviewSlots> first{};
        for (int ball = 0; ball < BoardModel::kPreviewSlots; ++ball)
            first[ball] = start.preview[(start.preview_slot + ball) % BoardModel::kPreviewSlots].colour;
        return first;
    }

    // The first balls keep the colours they came with; the others get
    // colours that make no row with them.
    void plan_off_the_star(const std::array<int, BoardModel::kPreviewSlots>& first)
    {
        std::array<int, board::kSquares> colours{};
        for (const int square : squares_off_the_star()) {
            const std::size_t ball = around_.size();
            const int colour = ball < first.size() ? first[ball] : rowless_colour(colours, square);
            colours[square] = colour;
            if (square == kShuttleHome)
                colours[kShuttleAway] = colour;  // the shuttle stands on either square
            around_.push_back({square, colour});
        }
    }

    // The shuttle's first square, then the squares off the star but its
    // other one, in the order of their numbers.
    static std::vector<int> squares_off_the_star()
    {
        std::vector<int> squares{kShuttleHome};
        for (int square = 0; square < board::kSquares; ++square)
            if (!in_star(square) && square != kShuttleHome && square != kShuttleAway)
                squares.push_back(square);
        return squares;
    }

    // The most balls of `colour` in one line through `square`, counting a
    // ball of it there.
    static int longest_line(const std::array<int, board::kSquares>& colours, int square, int colour)
    {
        int longest = 0;
        for (const auto& [rows, columns] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{1, -1}}) {
            int length = 1;
            for (const int sign : {1, -1})
                for (int step = 1;; ++step) {
                    const std::optional<int> next = board::offset(square, sign * step * rows, sign * step * columns);
                    if (!next || colours[*next] != colour)
                        break;
                    ++length;
                }
            longest = std::max(longest, length);
        }
        return longest;
    }

    // A colour other than the star's that makes the shortest line with the
    // balls planned so far; no line of five, which would be a row.
    int rowless_colour(const std::array<int, board::kSquares>& colours, int square) const
    {
        int best = 0;
        int shortest = board::kColumns + 1;
        for (int colour = library_names::kFirstColour; colour <= library_names::kLastColour; ++colour) {
            const int length = longest_line(colours, square, colour);
            if (colour != star_colour_ && length < shortest) {
                best = colour;
                shortest = length;
            }
        }
        if (shortest >= kRowLength)
            throw std::logic_error("the plan finds no colour that makes no row");
        return best;
    }

    std::vector<Placement> around_;  // the shuttle and the squares off the star
    std::vector<int> star_order_;    // the outer squares of the star, then its middle
    int star_colour_ = 1;
};

}  // namespace high_scorer
