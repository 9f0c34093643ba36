#pragma once

#include "engine/GameRecord.h"

#include <array>
#include <string>
#include <vector>

// One moment of a move as the window shows it.
struct ShownFrame {
    int at_ms = 0;                        // from the start of the move
    std::array<std::string, 81> squares;  // the graphics library's picture names
    std::array<std::string, 3> preview;
    int score = 0;
};

// What the window shows while move `number` (1 = the first) of `record` plays at Normal
// speed: one frame per tick that changed something, from the move's start until the board
// is at rest (the game's end shown included).
std::vector<ShownFrame> frames_of_move(const GameRecord& record, int number);
