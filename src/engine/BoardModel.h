#pragma once

#include "engine/BoardGeometry.h"
#include "engine/Stack.h"

#include <array>
#include <optional>

// One square of the board or of the preview: what it shows and of what kind.
struct Square {
    int code = 0;            // 0..89: 0 empty, code mod 8 the colour, code div 8 the frame group
    int kind = 0;            // special kind: 0 none, 1 joker, 2 dynamite bar, 3 question ball, 4 blast
    bool reachable = false;  // an empty square the selected ball can reach
};

// A game as it can be kept between runs: every square at rest, the score and
// the balls owed.
struct RestingBoard {
    std::array<Square, board::kSquares> squares{};
    int score = 0;
    int extra_balls = 0;
};

// The state of a game as plain values: the board, the preview, the score,
// the selection, the move under way and the balls appearing and vanishing.
struct BoardModel {
    static constexpr int kPreviewSlots = 3;
    static constexpr int kDropRingSize = 20;

    std::array<Square, board::kSquares> squares{};
    std::array<Square, kPreviewSlots> preview{};  // the next balls; `preview_slot` drops first
    int preview_slot = 0;
    int score = 0;
    int extra_balls = 0;  // owed to the next drop
    int ball_count = 0;
    std::optional<int> selected;  // the selected square; during a move, the ball's square
    Stack<int> route;             // the route, next square on top
    std::array<int, board::kSquares> distance{};
    std::array<int, kDropRingSize + 1> drop_ring{};  // entries 1..20; 0 marks a free entry
    int drop_ring_pos = 0;
    Stack<int> vanishing_squares;  // squares vanishing
    bool busy = false;             // a move or a vanish is under way
    bool regular_mode = true;
};
