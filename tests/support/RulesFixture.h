#pragma once

#include "engine/GameRules.h"

#include <ctime>
#include <gtest/gtest.h>
#include <set>
#include <vector>

// The rules over a board model alone: no animation, no host. Every drop
// seeds the generator with `now`, which stands still unless the test moves it.
class RulesFixture : public ::testing::Test {
public:
    struct Ball {
        int square;
        int colour;
        SpecialKind kind = SpecialKind::None;
    };

protected:
    RulesFixture() { model.preview = {Square{1}, Square{2}, Square{3}}; }

    void put(int square, int colour, SpecialKind kind = SpecialKind::None)
    {
        model.squares[square] = Square{colour, kind};
    }

    void place(const std::vector<Ball>& balls)
    {
        for (const Ball& ball : balls)
            put(ball.square, ball.colour, ball.kind);
        model.ball_count = model.count_balls();
    }

    void clear_board()
    {
        model.squares.fill(Square{});
        model.score = 0;
        model.extra_balls = 0;
        model.ball_count = 0;
    }

    // The rows through one square, taken off.
    std::optional<RowRemoval> take_rows(int square)
    {
        std::vector<RowRemoval> removals = rules.take_rows_through({square});
        if (removals.empty())
            return std::nullopt;
        return removals.front();
    }

    static std::set<int> squares_of(const RowRemoval& removal)
    {
        std::set<int> squares;
        for (const VanishingBall& ball : removal.balls)
            squares.insert(ball.square);
        return squares;
    }

    // Colour for a square such that no two neighbours in any of the four
    // lines share a colour: a board filled this way holds no row.
    static int rowless_colour(int square) { return (board::row_of(square) * 3 + board::column_of(square)) % 7 + 1; }

    void fill_rowless(int count, const std::set<int>& keep_empty = {})
    {
        for (int square = 0; square < board::kSquares && count > 0; ++square) {
            if (keep_empty.count(square) || model.squares[square].holds_ball())
                continue;
            put(square, rowless_colour(square));
            --count;
        }
        model.ball_count = model.count_balls();
    }

    BoardModel model;
    RandomSource random;
    std::time_t now = 1000;
    GameRules rules{model, random, [this] { return static_cast<std::int64_t>(now); }};
};
