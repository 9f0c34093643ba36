#pragma once

#include "engine/BallPictures.h"
#include "engine/Game.h"
#include "engine/GameHost.h"

#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A host without a window: it notes what the engine reports, keeps the
// picture each square would show, as a board view does, and takes every
// picture as there unless a test names it missing.
class RecordingHost : public GameHost {
public:
    // A square whose new picture the library lacks keeps the one it shows.
    void game_changed(const AnimationStep& step) override
    {
        ++changes_told;
        for (const ShownChange& change : step.changes) {
            if (change.what != ShownChange::What::Square)
                continue;
            ++squares_changed;
            const std::string name = ball_pictures::of_square(change.square);
            if (picture_available(name))
                shown[static_cast<std::size_t>(change.place)] = name;
        }
    }
    void controls_changed() override { ++cursor_updates; }
    bool picture_available(std::string_view name) const
    {
        return !library_empty && missing.find(std::string(name)) == missing.end();
    }
    void play_sound_effect(Sound sound) override
    {
        if (record_sounds)
            sounds.push_back(sound);
    }
    void game_ended() override
    {
        ++games_over;
        if (at_game_over)
            at_game_over();
    }

    void board_at_rest() override { ++rests; }
    void move_refused(int square) override { refused.push_back(square); }

    const Game* engine = nullptr;
    std::array<std::string, board::kSquares> shown;  // the picture of each square
    std::set<std::string> missing;                   // pictures the library lacks
    bool library_empty = false;                      // it lacks every picture
    bool record_sounds = true;
    std::vector<Sound> sounds;
    int squares_changed = 0;  // squares the steps changed, each change counted
    int changes_told = 0;     // calls of game_changed
    int cursor_updates = 0;
    int games_over = 0;
    std::function<void()> at_game_over;
    int rests = 0;
    std::vector<int> refused;  // squares no route led to
};
