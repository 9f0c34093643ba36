#pragma once

#include "engine/GameHost.h"

#include <optional>
#include <string_view>

// A host that draws and sounds nothing: every picture counts as there, and
// it remembers a refused move and the end of the game.
class SilentHost : public GameHost {
public:
    void square_changed(int) override {}
    void preview_changed(int) override {}
    void score_changed(int) override {}
    void cursors_changed() override {}
    bool picture_available(std::string_view) override { return true; }
    void play_sound_effect(Sound) override {}
    void move_refused(int square) override { refused = square; }
    void game_ended() override { ended = true; }
    void board_at_rest() override {}

    std::optional<int> refused;
    bool ended = false;
};
