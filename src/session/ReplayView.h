#pragma once

#include "engine/Sound.h"

// What a watched game shows through the window that shows it.
class ReplayView {
public:
    // What the game shows goes to the board view straight from
    // ReplayPlayer::shown_changed. A sound effect is due.
    virtual void play_sound(Sound sound) = 0;
    // The player built its game anew (a step back): every place is drawn
    // from ReplayPlayer::game again.
    virtual void game_replaced() = 0;
    // The move number, the pause or the speed changed.
    virtual void position_changed() = 0;

protected:
    ~ReplayView() = default;
};
