#pragma once

#include "engine/Game.h"

// Sets up a position: the change is made on a copy of the engine's state,
// which is then handed back whole.
template<typename Change>
void change_model(Game& engine, Change change)
{
    BoardModel model = engine.model();
    change(model);
    engine.set_model(model);
}
