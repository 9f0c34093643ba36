#pragma once

#include "engine/Sound.h"

// What a watched game shows through the window that shows it.
class ReplayView {
public:
    // A square, a preview slot or the score changed.
    virtual void square_changed(int square) = 0;
    virtual void preview_changed(int slot) = 0;
    virtual void score_changed(int score) = 0;
    // A sound effect is due.
    virtual void play_sound(Sound sound) = 0;
    // The player built its game anew (a step back): every place is drawn
    // from ReplayPlayer::game again.
    virtual void game_replaced() = 0;
    // The move number, the pause or the speed changed.
    virtual void position_changed() = 0;

protected:
    ~ReplayView() = default;
};
