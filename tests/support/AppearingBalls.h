#pragma once

#include "engine/Game.h"
#include "support/ModelChange.h"

// Twenty dropped balls appearing at once, every third square: the busiest
// animation tick a game can have. rewind() puts them back to their first
// frame, so that every tick has the same work to do.
struct AppearingBalls {
    static int square(int i) { return 3 * i; }
    static int first_frame(int i) { return 49 + i % 7; }

    explicit AppearingBalls(Game& engine) : engine(engine)
    {
        change_model(engine, [](BoardModel& model) {
            for (int i = 1; i <= Game::kDropRingSize; ++i)
                model.drop_ring[i] = square(i);
        });
        for (int i = 1; i <= Game::kDropRingSize; ++i)
            engine.set_picture(square(i), first_frame(i));
    }

    void rewind()
    {
        change_model(engine, [](BoardModel& model) {
            for (int i = 1; i <= Game::kDropRingSize; ++i)
                model.squares[square(i)].code = first_frame(i);
        });
    }

    Game& engine;
};
