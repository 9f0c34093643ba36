#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// What a game session shows, and asks of the player, through the window
// that shows it.
class SessionView {
public:
    // The squares' cursors, or whether a move can be taken back or made
    // again, may have changed (GameHost::controls_changed). What the board
    // shows is drawn by the board view itself (GameSession::shown_changed).
    virtual void controls_changed() = 0;
    // The selected ball has no route to this square.
    virtual void move_refused(int square) = 0;

    // The end of a game, in this order: the game-over window, the name for
    // the hall of fame (only when the score enters it), the hall of fame.
    virtual void show_game_over(int score) = 0;
    virtual QString ask_player_name() = 0;
    virtual void show_hall_of_fame() = 0;
    // The hall of fame right after the entry at that rank (1-9) of the
    // selected mode's table was made, marked as the new one; 0 marks none.
    virtual void show_new_entry(int rank) = 0;
    // The name typed so far, or the one the name dialog offers: what a game
    // whose end is cut short is entered under. Empty when there is none.
    virtual QString offered_player_name() const = 0;

    // The game of the last run goes on; true when the player wants to be
    // told so again next time.
    virtual bool tell_game_restored() = 0;
    // What the player expects to be kept and a save could not write: one
    // message for each part of the save that failed, told together.
    struct SaveFailure {
        QString what;
        QString file;
        QString reason;
    };
    virtual void report_save_failures(const std::vector<SaveFailure>& failures) = 0;
    // Replays kept with the hall of fame that are not their entries' games.
    virtual void report_replay_problems(const QStringList& problems) = 0;
    // The statistics file could not be read: which file, and why.
    virtual void report_statistics_problem(const QString& problem) = 0;

protected:
    ~SessionView() = default;
};
