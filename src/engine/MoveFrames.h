#pragma once

#include "engine/GameRecord.h"

#include <array>
#include <string>
#include <vector>

class Game;

struct ShownFrame {
    int at_ms = 0;                        // from the start of the move
    std::array<std::string, 81> squares;  // the graphics library's picture names
    std::array<std::string, 3> preview;
    int score = 0;
};

// The intervals of the move timer and of the animation timer.
struct TimerIntervals {
    int move_ms = 0;
    int animation_ms = 0;
};
// Those of the Normal speed.
inline constexpr TimerIntervals kNormalIntervals{85, 150};

// What the window shows of `game` now, as a frame at `at_ms`.
ShownFrame shown_frame(const Game& game, int at_ms);

// What the window shows while move `number` (1 = the first) of `record` plays at Normal
// speed: the board at rest as the move begins (at 0 ms), then one frame per tick that changed
// something, until the board is at rest (the game's end shown included). Nothing for a move the
// record has not, or a record that does not replay to its points.
std::vector<ShownFrame> frames_of_move(const GameRecord& record, int number);

// The same for the move from `from` to `to` on `game` as it stands at rest, at the given
// intervals: the ball is selected at 0 ms, blinks for three ticks of the animation timer,
// sets off at the next tick of either timer, and both timers tick on, the move timer first
// when they fall together. Nothing when the move is refused or the game takes no click.
std::vector<ShownFrame> frames_of_play(Game& game, int from, int to, TimerIntervals intervals = kNormalIntervals);
