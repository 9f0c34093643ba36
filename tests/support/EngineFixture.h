#pragma once

#include "engine/Game.h"
#include "support/ModelChange.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>
#include <memory>

// The game over its model alone: no window, no graphics library.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = std::make_unique<Game>(&host, true, true);
        host.engine = engine.get();
        host.shown.fill("empty");
    }

    // The picture the square shows: the last one the host was told of.
    const std::string& picture(int square) const { return host.shown[square]; }

    void put(int square, int colour, SpecialKind kind = SpecialKind::None)
    {
        change_model(*engine, [&](BoardModel& model) { model.squares[square] = Square{colour, kind}; });
    }

    void set_score(int score)
    {
        change_model(*engine, [&](BoardModel& model) { model.score = score; });
    }

    // The game over, seen by the player: the new board begins, as the window does it.
    void finish_game_over()
    {
        if (engine->game_over_pending())
            engine->start_new_game();
    }

    RecordingHost host;
    std::unique_ptr<Game> engine;
};
