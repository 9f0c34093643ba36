#pragma once

#include "engine/GameHost.h"

#include <optional>

// The host of a game played again from its record: nothing is drawn or
// heard, every picture counts as there, and the host remembers what the
// replay has to know: a refused move, the end of the game.
class ReplayHost : public GameHost {
public:
    void square_changed(int) override {}
    void preview_changed(int) override {}
    void score_changed(int) override {}
    void cursors_changed() override {}
    bool picture_available(const QString&) override { return true; }
    void play_sound_effect(int) override {}
    void move_refused(int field) override { refused = field; }
    void wait_vanish_frame() override {}
    void game_ended() override { ended = true; }
    void board_at_rest() override {}

    std::optional<int> refused;
    bool ended = false;
};
