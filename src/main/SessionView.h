#pragma once

#include <QString>

// What a game session shows, and asks of the player, through the window
// that shows it.
class SessionView {
public:
    // A square, a preview slot, the score or the squares' cursors changed.
    virtual void square_changed(int square) = 0;
    virtual void preview_changed(int slot) = 0;
    virtual void score_changed(int score) = 0;
    virtual void cursors_changed() = 0;
    // The selected ball has no route to this square.
    virtual void move_refused(int square) = 0;
    // Whether the library holds this picture; a missing one is reported to the player.
    virtual bool picture_available(const QString& name) = 0;

    // The end of a game, in this order: the game-over window, the name for
    // the hall of fame (only when the score enters it), the hall of fame.
    virtual void show_game_over(int score) = 0;
    virtual QString ask_player_name() = 0;
    virtual void show_hall_of_fame() = 0;
    // The name typed so far, or the one the name dialog offers: what a game
    // whose end is cut short is entered under. Empty when there is none.
    virtual QString offered_player_name() const = 0;

    // The game of the last run goes on; true when the player wants to be
    // told so again next time.
    virtual bool tell_game_restored() = 0;
    // Something the player expects to be kept was not saved.
    virtual void report_save_failure(const QString& what, const QString& reason) = 0;

protected:
    ~SessionView() = default;
};
