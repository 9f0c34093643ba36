#pragma once

#include "engine/Game.h"

// Twenty new balls landing at once: a new board that drops the three of
// every game and the seventeen the game before owed, the busiest animation
// tick a game can have. rewind() drops them anew, so that every tick has the
// same work to do.
struct AppearingBalls {
    static constexpr int kOwed = 17;

    explicit AppearingBalls(Game& engine) : engine(engine)
    {
        engine.random_source().set_clock([] { return std::time_t(7); });
        rewind();
    }

    void rewind()
    {
        engine.owe_to_new_game(kOwed);
        engine.start_new_game();
    }

    Game& engine;
};
