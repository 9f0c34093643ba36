#pragma once

#include "engine/Game.h"
#include "support/ModelChange.h"
#include "support/RecordingHost.h"

#include <gtest/gtest.h>
#include <memory>

// The engine over its model alone: no window, no graphics library.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = std::make_unique<Game>(&host, true, true);
        host.engine = engine.get();
        host.shown.fill(QStringLiteral("empty"));
    }

    // The picture the square shows: that of the last code it was given one for.
    QString picture(int field) const { return host.shown[field]; }

    void put(int field, int code, int kind = 0)
    {
        change_model(*engine, [&](BoardModel& model) { model.squares[field].kind = kind; });
        ASSERT_TRUE(engine->set_picture(field, code));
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
