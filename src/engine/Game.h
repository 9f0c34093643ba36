#pragma once

#include "engine/BoardAnimation.h"
#include "engine/BoardModel.h"
#include "engine/Cursor.h"
#include "engine/GameRecord.h"
#include "engine/GameRules.h"
#include "engine/RandomSource.h"

#include <cstdint>
#include <optional>
#include <vector>

class GameHost;

// A game as it is played: the rules over its model, the record of its
// seeds and moves, and the animation that shows each move's outcome. A click
// that makes a move settles the whole move at once; after each click, tick
// or command the host is told once what the animation changed, and draws
// the game as shown() has it.
class Game {
public:
    // An empty board; the preview gets three colours from the random source.
    Game(GameHost* host, bool regular, bool sound);

    // A click on a ball selects it; a click on an empty square it can reach
    // moves it there. Clicks wait while a ball travels or balls vanish.
    void click_square(int square);
    // A click on the preview changes nothing but the cursors.
    void click_preview();
    // The selected ball is no longer selected; nothing else changes. A ball
    // on its way stays selected.
    void drop_selection();
    // The ticks of the move timer and of the animation timer: the host is
    // told what they changed, which they return too.
    AnimationStep move_step();
    AnimationStep animation_tick();
    // The hand the square shows.
    Cursor cursor(int square) const;

    // The first game of a run: three balls on the empty board.
    void start_first_game();
    // A new board with three balls; then the new balls that the move which
    // ended the game before still owed.
    void start_new_game();
    // The balls the next new game drops after its first three.
    void owe_to_new_game(int balls) { drops_after_new_game_ = balls; }
    // Ends the game at once (a new game asked for, a change of mode). A move
    // still travelling is taken back first, and balls still landing or
    // vanishing come to rest. The host is told.
    void end_game();
    // The game is over: from the moment its last move's ball arrives (the
    // host is told once the balls that move dropped have landed and its rows
    // have vanished); the board keeps the finished game until start_new_game.
    bool game_over_pending() const { return game_over_pending_; }
    // Nothing moves, blinks, lands or vanishes.
    bool settled() const { return animation_.settled(); }
    // Ends what the animation still shows at once: a ball still travelling
    // goes back to the square it left, as if its move had not been made; an
    // end waiting for its last balls is told to the host now.
    void come_to_rest();

    // Takes back the last move that stands: board, preview, score and owed
    // balls as they were before it, which the record played again without
    // that move gives. The moves made again take the seeds the game already
    // took for those drops. A move waits for its animation to end: while a
    // ball travels or balls vanish, undo does nothing.
    bool has_move_to_take_back() const;
    bool undo();
    // Makes the last move taken back again, at once, with the seeds it took:
    // the same balls fall on the same squares. Any other move forgets the
    // moves taken back; the same move made by hand counts as made again.
    // Waits, as undo does, while a ball travels or balls vanish.
    bool has_move_to_make_again() const;
    bool redo();

    // The game as it stands once nothing moves: during a ball's travel, the
    // game before that move. This is what is saved.
    RestingBoard resting_board() const;
    // While a game is over: the game as it stood before the move or the
    // command that ended it.
    const RestingBoard& board_before_end() const { return board_before_end_; }
    // A game kept at rest comes back: its squares, its score and the balls
    // it owes. Its record begins from it, with the preview and the generator
    // as they stand.
    void restore(const RestingBoard& game);

    // The game as data: how it began, the seeds of every drop, the moves and
    // the developer controls' changes, and the board and score at rest
    // (those of resting_board).
    GameRecord record() const;
    // A restored game goes on with the record that leads to it: `replayed`
    // is the game that record gives, whose preview and ball count it takes.
    void continue_record(const GameRecord& record, const BoardModel& replayed);

    // Developer controls: points for a row of `balls`; the board shifted by
    // half; the count of balls the drops go by made true again. The record
    // takes each change as a step, and the moves taken back are no longer
    // made again.
    void add_points(int balls);
    void mirror_board();
    int recount_balls();

    void set_regular_mode(bool regular) { model_.regular_mode = regular; }
    // The game as the rules leave it, every move complete.
    const BoardModel& model() const { return model_; }
    // What the player sees this moment.
    const BoardAnimation& shown() const { return animation_; }
    // What the last move made did, to be told in words; no route before the
    // first, nor once that move is taken back.
    const MoveOutcome& last_move() const { return last_move_; }
    // Puts the game into a position at once, at rest, without the rules
    // seeing a change, and forgets the moves taken back; the host is told
    // what to draw. Tests and benchmarks set up their positions this way
    // (and restore the position when its record matters).
    void set_model(const BoardModel& model);
    bool sound_on() const { return sound_on_; }
    void set_sound_on(bool on) { sound_on_ = on; }
    // The one generator every random choice of the game draws from.
    RandomSource& random_source() { return random_; }

private:
    // The game before the move whose ball is still on its way: a move that
    // has not arrived when the game must rest is forgotten, not taken back.
    struct BeforeTravel {
        BoardModel model;
        std::uint32_t generator = 0;
        std::size_t steps = 0;
        std::vector<std::int64_t> seeds_to_reuse;
        int standing_moves = 0;
        std::vector<RecordedStep> to_make_again;
    };
    // A move whose outcome ended the game, until the end is shown.
    struct Ending {
        RestingBoard board_before;
        int owed = 0;
    };

    void report(const AnimationStep& step, bool controls_changed);
    void report_changes(ShownChange::What last);
    void select(int square);
    bool make_move(int from, int to);
    std::int64_t next_seed();
    void end_shown();
    bool undo_by_replay();
    void take_travel_back();
    void begin_record(int owed_balls);
    void record_change(const RecordedStep& change);

    GameHost* host_;
    bool sound_on_ = true;
    RandomSource random_;
    BoardModel model_;
    GameRules rules_;
    BoardAnimation animation_;
    GameRecord record_;
    bool game_over_pending_ = false;
    std::optional<int> drops_after_new_game_;
    std::optional<Ending> ending_;
    std::vector<std::int64_t> seeds_to_reuse_;  // seeds of taken-back drops, for the drops made again
    int standing_moves_ = 0;                    // moves of the record not taken back
    // The moves taken back that redo makes again, the next one last.
    std::vector<RecordedStep> to_make_again_;
    BeforeTravel before_travel_;  // before the last move
    RestingBoard board_before_end_;
    MoveOutcome last_move_;
};
