#pragma once

#include "engine/Game.h"
#include "engine/GameHost.h"
#include "engine/GameMode.h"
#include "scores/GameStatistics.h"
#include "scores/HallOfFameReplays.h"
#include "scores/KeptGames.h"
#include "scores/LocalTable.h"
#include "session/BackgroundSave.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

class Settings;
class SessionView;
namespace platform {
class ResourceModule;
}

// A game as the player plays it, without a window: the rules on their two
// animation timers, the sounds, the save after every move and at the close,
// the end of a game and the local hall of fame. What it shows, and what it
// asks of the player, goes through its view.
class GameSession : public QObject, public GameHost {
    Q_OBJECT
public:
    GameSession(Settings& settings, SessionView& view);
    ~GameSession() override;

    // The library the sounds come from.
    void set_library(std::shared_ptr<const platform::ResourceModule> library);
    // What a save cut short at the last run still had to write and could
    // not, told before the game starts.
    void tell_unfinished_save(const BackgroundSave::Failures& failures);
    // Reads the hall of fame, brings back the game saved at the last close
    // (or drops the first three balls) and starts the timers.
    void start();
    // The last save: timers off, a game whose end is on screen entered under
    // the name typed so far, everything written. Runs once.
    void shutdown();
    bool shut_down() const { return shut_down_; }
    // The desktop session is about to end: everything is saved, and the game goes on.
    void save_for_logout();
    // Returns once the save after the last move has reached the disk. Every
    // other save waits for it first, so saves never overtake each other.
    void wait_for_saves();

    const Game& game() const { return game_; }
    // For the developer's tools and the tests, which set up boards.
    Game& game() { return game_; }
    const local_table::Tables& hall_of_fame() const { return hall_of_fame_; }
    // What the hall of fame keeps of each entry's game, for the highscores
    // window; each replay is read when the window asks for it.
    KeptGames kept_games();
    // The replay kept with an entry of the selected table (the game's mode)
    // or of the other, at that rank (1-9), read now; nothing when the entry
    // has none, or its file is not the entry's game (which is told).
    std::optional<HallOfFameReplays::KeptReplay> replay_of_entry(bool selected_table, int rank);
    std::optional<HallOfFameReplays::KeptReplay> replay_for(GameMode mode, int rank);
    const Settings& settings() const { return settings_; }
    // What the finished games of each mode add up to.
    const GameStatistics& statistics() const { return statistics_; }
    // Every count back to nothing, written at once.
    void reset_statistics();
    // Where the statistics are kept.
    static QString statistics_file();

    // What the player does.
    void click_square(int square);
    void click_preview();
    void drop_selection();
    // The game in progress ends as at game over, and a new one begins.
    void new_game();
    // Takes back the last move that stands; a move still under way first
    // comes to rest.
    void undo();
    bool can_undo() const { return game_.has_move_to_take_back(); }
    // Makes the last move taken back again; a move still under way first
    // comes to rest.
    void redo();
    bool can_redo() const { return game_.has_move_to_make_again(); }
    // The confirmed change of mode: the game in progress ends as at game
    // over and is entered in the table of the mode it was played in; the two
    // tables then trade places.
    void change_mode();
    // 1 Normal, 2 Fast, 3 Lightning; any other speed keeps the intervals.
    void set_animation_speed(int speed);
    int move_interval() const { return move_timer_.interval(); }
    // Whether both animation timers run.
    bool animating() const { return move_timer_.isActive() && animation_timer_.isActive(); }
    int animation_interval() const { return animation_timer_.interval(); }
    void set_sound_on(bool on);
    void set_autosave(bool on);
    // The animations hold still while a file dialog is open.
    void pause();
    void resume();
    // The timers keep running but their ticks move nothing: the board then
    // moves only when ticked by hand, whatever the speed of the machine.
    void hold_ticks(bool held);

    // The effect's sound from the library (library_names::sound), unless the
    // sound is off; the platform's beep when the library has none.
    void play_sound(Sound sound);

    // The developer controls: eight points, the halves of the board
    // exchanged, the balls counted again (how many).
    void developer_add_points();
    void developer_mirror();
    int developer_count_balls();

    // The end of a game, once its game-over window is closed: the score
    // enters the hall of fame under the name the player gives, when it
    // makes the table, and the table is shown.
    void enter_hall_of_fame();

signals:
    // What the game shows changed: once after each click, tick or command.
    // The board view draws game().shown() then.
    void shown_changed();

private:
    // GameHost
    void game_changed(const AnimationStep& step) override;
    void controls_changed() override;
    void play_sound_effect(Sound sound) override;
    void move_refused(int square) override;
    void game_ended() override;
    void board_at_rest() override;

    // A record saved with the game, and the game its moves give.
    struct SavedRecord {
        GameRecord record;
        BoardModel replayed;
    };

    void load_hall_of_fame();
    void load_statistics();
    void count_finished_game();
    void save_statistics();
    bool restore_saved_game();
    std::optional<SavedRecord> saved_record_leading_to(const RestingBoard& restored) const;
    GameMode mode_of(bool selected_table) const;
    void report_replay_problems();
    void end_of_game();
    bool record_game_end(const QString& name);
    void save_game_to_settings();
    std::optional<QByteArray> record_to_save() const;
    QByteArray replay_of_game() const;
    void save_all();
    // The settings and the hall of fame to the file, with the game when
    // autosave is on; a failure is told as what was not saved.
    void save_settings(const QString& what_failed);
    BackgroundSave::Failures write_settings();
    void gather_settings();
    void autosave_ended(const BackgroundSave::Failures& failures);
    QString settings_and_game() const;
    void report_save_failures(const QString& settings, const BackgroundSave::Failures& failures);
    static QString part_text(BackgroundSave::Failure::Part part, const QString& settings);

    Settings& settings_;
    SessionView& view_;
    Game game_;
    QTimer move_timer_;
    QTimer animation_timer_;
    std::shared_ptr<const platform::ResourceModule> library_;
    local_table::Tables hall_of_fame_;
    HallOfFameReplays hall_of_fame_replays_;
    bool shut_down_ = false;
    bool ending_game_ = false;
    bool game_end_recorded_ = false;
    bool undo_waiting_ = false;  // asked for while a move was under way
    bool redo_waiting_ = false;  // likewise
    GameStatistics statistics_;
    bool game_counted_ = false;         // the game over now is in the statistics
    bool ending_by_command_ = false;    // New Game or a change of mode ends the game
    bool ended_on_full_board_ = false;  // the game over now ended as the board filled up
    bool statistics_failure_told_ = false;
    bool autosave_failure_told_ = false;
    // Last, so that it ends its save before anything it reports to goes away.
    BackgroundSave autosave_;
};
