#pragma once

#include "engine/AnimationStep.h"
#include "engine/Sound.h"

// What the game tells, and asks of, the window that shows it: once for each
// click, tick or command, what the animation changed; the window then draws
// the game as Game::shown has it, sounds and opens dialogs.
class GameHost {
public:
    virtual ~GameHost() = default;

    // What the player sees may have changed, `step` says what and in which
    // order (the squares, the preview, the score, the sounds, the rest and
    // the end); told once, before the sounds, rest and end below.
    virtual void game_changed(const AnimationStep& step) = 0;
    // Which cursor each square shows (Game::cursor), or whether a move can be
    // taken back or made again, may have changed: a click, a selection, a
    // move set off or over, the board at rest, undo, redo, a new game.
    virtual void controls_changed() = 0;

    virtual void play_sound_effect(Sound sound) = 0;
    // The selected ball has no route to this square: the move does not happen.
    virtual void move_refused(int square) = 0;

    // The game is over, and the board at rest: the balls of its last drop
    // have landed and its rows have vanished. Once the player has seen it,
    // the host calls Game::start_new_game; never from inside this call.
    virtual void game_ended() = 0;
    // A move is over and the board at rest: the new balls have dropped, or
    // the row the move scored has vanished; also a new game once it stands.
    virtual void board_at_rest() = 0;
};
