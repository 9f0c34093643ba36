#pragma once

#include "engine/Sound.h"

#include <string_view>

// What the game tells, and asks of, the window that shows it. The animation
// reports here what the player sees and hears as it plays; the window draws,
// sounds and opens dialogs.
class GameHost {
public:
    virtual ~GameHost() = default;

    // A square of the board, a slot of the preview or the score changed.
    virtual void square_changed(int square) = 0;
    virtual void preview_changed(int slot) = 0;
    virtual void score_changed(int score) = 0;
    // Which cursor each square shows may have changed (Game::cursor).
    virtual void cursors_changed() = 0;

    // Whether the graphics library holds this picture; a missing one is
    // reported to the player, and the square then keeps what it shows.
    virtual bool picture_available(std::string_view name) = 0;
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
