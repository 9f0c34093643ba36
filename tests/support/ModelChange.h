#pragma once

#include "engine/Game.h"
#include "engine/GameRecord.h"
#include "engine/GameReplay.h"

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

inline void put_ball(Game& engine, int square, int colour, SpecialKind kind = SpecialKind::None)
{
    change_model(engine, [=](BoardModel& model) { model.squares[square] = Square{colour, kind}; });
}

// The game goes on from the end of a recorded game, as a restored game with
// its record does: its record stays one that replays.
inline void take_up_recorded_game(Game& engine, const GameRecord& record)
{
    GameReplay replay(record);
    while (replay.play_next()) {}
    engine.restore(replay.resting_board());
    engine.continue_record(record, replay.model());
}
