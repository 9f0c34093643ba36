#pragma once

#include "engine/Game.h"

// Sets up a position: the change is made on a copy of the game's state,
// which is then handed back whole.
template<typename Change>
void change_model(Game& engine, Change change)
{
    BoardModel model = engine.model();
    change(model);
    engine.set_model(model);
}

inline void set_score(Game& engine, int score)
{
    change_model(engine, [score](BoardModel& model) { model.score = score; });
}

inline void put_ball(Game& engine, int field, int colour, int kind = 0)
{
    change_model(engine, [=](BoardModel& model) { model.squares[field] = Square{colour, kind, false}; });
}
