#pragma once

#include "engine/BoardGeometry.h"

#include <array>
#include <optional>

// What a special ball is. A plain ball, and an empty square, are of none.
// A blast is a ball that a row with a dynamite bar takes off.
enum class SpecialKind { None, Joker, Dynamite, Question, Blast };

// One square of the board or one slot of the preview: the ball it holds.
struct Square {
    int colour = 0;  // 0 empty, 1..7 a colour, 8 a special
    SpecialKind kind = SpecialKind::None;
    bool reachable = false;  // an empty square the selected ball can reach

    bool holds_ball() const { return colour != 0; }
    bool operator==(const Square&) const = default;
};

// A game as it can be kept between runs: every square, the score and the
// balls owed.
struct RestingBoard {
    std::array<Square, board::kSquares> squares{};
    int score = 0;
    int extra_balls = 0;

    bool operator==(const RestingBoard&) const = default;
};

// The state of a game as plain values, always at rest: the outcome of a move
// is here at once, whatever the animation still shows.
struct BoardModel {
    static constexpr int kPreviewSlots = 3;
    static constexpr int kSpecial = 8;  // the colour of jokers, dynamite bars and question balls

    std::array<Square, board::kSquares> squares{};
    std::array<Square, kPreviewSlots> preview{};  // the next balls; `preview_slot` drops first
    int preview_slot = 0;
    int score = 0;
    int extra_balls = 0;  // owed to the next drop
    int ball_count = 0;
    std::optional<int> selected;  // the selected square
    bool regular_mode = true;

    RestingBoard resting() const { return {squares, score, extra_balls}; }
    int count_balls() const
    {
        int count = 0;
        for (const Square& square : squares)
            count += square.holds_ball() ? 1 : 0;
        return count;
    }
};
