#pragma once

#include "board/BoardView.h"
#include "engine/Game.h"
#include "engine/GameHost.h"
#include "media/Theme.h"
#include "platform/ResourceModule.h"

#include <memory>

// An engine drawn by a real board view in a real library's pictures, without
// the rest of the main window: what the view tests and the benchmarks need.
class ViewHost : public GameHost {
public:
    explicit ViewHost(std::shared_ptr<platform::ResourceModule> library)
        : theme(std::move(library)), view(&window), engine(this, true, true)
    {
        view.show_game(&engine, &theme);
    }

    void game_changed(const AnimationStep&) override { view.game_changed(); }
    void controls_changed() override { view.controls_changed(); }
    void play_sound_effect(Sound) override {}
    void move_refused(int square) override { view.move_refused(square); }
    void game_ended() override {}
    void board_at_rest() override {}

    media::Theme theme;
    QWidget window;
    BoardView view;
    Game engine;
};
