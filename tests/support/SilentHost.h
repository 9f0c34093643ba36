#pragma once

#include "engine/GameHost.h"

#include <optional>

// A host that draws and sounds nothing: it remembers a refused move and the end of the game.
class SilentHost : public GameHost {
public:
    void game_changed(const AnimationStep&) override {}
    void controls_changed() override {}
    void play_sound_effect(Sound) override {}
    void move_refused(int square) override { refused = square; }
    void game_ended() override { ended = true; }
    void board_at_rest() override {}

    std::optional<int> refused;
    bool ended = false;
};
