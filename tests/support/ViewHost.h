#pragma once

#include "engine/Game.h"
#include "engine/GameHost.h"
#include "main/BoardView.h"
#include "media/Theme.h"
#include "platform/ResourceModule.h"
#include "protocol/CoreText.h"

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

    void square_changed(int square) override { view.square_changed(square); }
    void preview_changed(int slot) override { view.preview_changed(slot); }
    void score_changed(int score) override { view.score_changed(score); }
    void cursors_changed() override { view.cursors_changed(); }
    bool picture_available(std::string_view name) override { return theme.require(core_text::to_qt(name), &view); }
    void play_sound_effect(Sound) override {}
    void move_refused(int square) override { view.move_refused(square); }
    void game_ended() override {}
    void board_at_rest() override {}

    media::Theme theme;
    QWidget window;
    BoardView view;
    Game engine;
};
