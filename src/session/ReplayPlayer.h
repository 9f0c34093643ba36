#pragma once

#include "engine/GameHost.h"
#include "engine/GameRecord.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

class Game;
class ReplayView;

// A recorded game played again for the eye, move by move, on its own game:
// the ball is selected, moved and its rows and drop run on the two
// animation timers, as the player saw them; then a short pause and the next
// move. At Lightning a move takes three frames: at rest, selected, done.
// The generator takes the record's seeds in their order. A game that was
// taken back is watched as its moves that stand. Nothing of the game in
// progress, the settings or the hall of fame is touched.
class ReplayPlayer : public QObject, private GameHost {
    Q_OBJECT
public:
    // How a speed plays a move: the timers' intervals, the animation ticks
    // of rest after a move and of the selected ball's blinking before it
    // sets off, and whether the move, its rows and its drop then show at
    // once rather than on the ticks.
    struct Pace {
        int move_ms;
        int animation_ms;
        int rest_ticks;
        int selected_ticks;
        bool move_at_once;
    };
    // 1 Normal and 2 Fast on the game's own intervals, 3 Lightning a frame
    // of the screen for each tick.
    static Pace pace_of(int speed);

    // The game stands at its first drop, paused. `speed` is the player's
    // choice, 1 Normal, 2 Fast, 3 Lightning; any other starts at Normal.
    // The view draws from game() once the player is made.
    ReplayPlayer(const GameRecord& record, int speed, ReplayView& view);
    ~ReplayPlayer() override;

    // Why the record cannot be watched, as a sentence for the player; empty
    // when it can. A refused record has nothing to play.
    const QString& refusal() const { return refusal_; }
    bool watchable() const { return refusal_.isEmpty(); }

    // The game as it is shown; it is built anew at a step back.
    const Game& game() const { return *game_; }
    // The moves played to their end, of all the moves that stand.
    int moves_played() const { return moves_played_; }
    int move_count() const { return static_cast<int>(moves_.size()); }
    // A move is selected or under way.
    bool move_under_way() const { return phase_ == Phase::Selected || phase_ == Phase::Moving; }
    // Every move is played, or the game is over.
    bool finished() const { return phase_ == Phase::Finished; }
    bool paused() const { return paused_; }
    // Whether the timers run: not paused and not finished.
    bool running() const { return !paused_ && !finished(); }

    void pause();
    void resume();
    void toggle_pause();
    // The move under way ends at once; at rest the next move is played at once.
    void step_forward();
    // Back to the game one move before the last one played to its end; a
    // move under way is dropped.
    void step_back();
    // The game after `moves` moves (0 the start, move_count() the end),
    // shown at once; a move under way is dropped or played to its end.
    // Playing goes on from there unless paused.
    void go_to(int moves);
    void go_to_start() { go_to(0); }
    void go_to_end() { go_to(move_count()); }

    // 1 Normal, 2 Fast, 3 Lightning.
    int speed() const { return speed_; }
    void faster();
    void slower();
    int move_interval() const { return move_timer_.interval(); }
    int animation_interval() const { return animation_timer_.interval(); }

    // What each timer does on its tick; nothing while not running.
    void move_tick();
    void animation_tick();

signals:
    // What the watched game shows changed, while it is watched (not while
    // it is built or played on unseen): the board view draws game().shown().
    void shown_changed();

private:
    enum class Phase { Resting, Selected, Moving, Finished };

    // GameHost
    void game_changed(const AnimationStep& step) override;
    void controls_changed() override {}
    void play_sound_effect(Sound sound) override;
    void move_refused(int) override {}
    void game_ended() override {}
    void board_at_rest() override {}

    static QString refusal_of(const GameRecord& record);
    void build(int moves);
    void play_quietly_to(int moves);
    void start_game();
    void select_next();
    void set_off();
    void play_to_rest();
    void end_move();
    void set_speed(int speed);
    void update_timers();

    GameRecord record_;
    std::vector<RecordedStep> moves_;
    std::vector<std::int64_t> seeds_;  // every seed of the record, in the order the drops take them
    qsizetype seeds_taken_ = 0;
    ReplayView& view_;
    std::unique_ptr<Game> game_;
    QString refusal_;
    bool quiet_ = false;  // while a game is built anew, nothing is shown or heard
    Phase phase_ = Phase::Resting;
    int ticks_left_ = 0;
    int moves_played_ = 0;
    bool paused_ = true;
    int speed_ = 1;
    Pace pace_{};
    QTimer move_timer_;
    QTimer animation_timer_;
};
