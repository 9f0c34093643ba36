#pragma once

#include "engine/Game.h"

// Twenty dropped balls appearing at once, every third square: the busiest
// highlight tick a game can have. rewind() puts them back to their first
// frame, so that every tick has the same work to do.
struct AppearingBalls {
    static int square(int i) { return 3 * i; }
    static int first_frame(int i) { return 49 + i % 7; }

    explicit AppearingBalls(Game& engine) : engine(engine)
    {
        for (int i = 1; i <= Game::kDropRingSize; ++i) {
            engine.drop_ring[i] = square(i);
            engine.set_picture(square(i), first_frame(i));
        }
    }

    void rewind()
    {
        for (int i = 1; i <= Game::kDropRingSize; ++i)
            engine.squares[square(i)].color = first_frame(i);
    }

    Game& engine;
};
