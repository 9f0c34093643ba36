#pragma once

#include "engine/AnimationStep.h"
#include "engine/MoveOutcome.h"
#include "engine/ShownSquare.h"

#include <array>
#include <optional>
#include <vector>

// What the player sees and hears of a game, played from the outcomes of its
// moves on the two timers' ticks: the selected ball blinking, the ball
// stepping along its route, new balls landing, rows vanishing, the score and
// the preview as they change, and the sounds. The rules have settled every
// move before any of it shows; nothing here changes the game.
//
// A value the caller steps: what each square, the preview and the score
// show after a tick is a function of the outcomes handed in and the ticks
// since. Every call notes what it changed; the ticks return it, and
// take_step hands over what the other calls noted.
class BoardAnimation {
public:
    // Every place shows the game at rest at once; only the places that change
    // are reported, or all of them.
    void show_board(const BoardModel& model, bool report_all);
    void show_score(int score);
    // The three next balls: those that change, or all of them.
    void show_preview(const BoardModel& model, bool report_all = true);
    // The selected ball blinks; the one selected before comes to rest.
    void set_selection(std::optional<int> selected);

    // The ball sets off along the outcome's route; at its end the rest of the
    // outcome shows.
    void begin_move(MoveOutcome outcome);
    // An empty board, then the outcome's new balls.
    void show_new_board(const MoveOutcome& outcome);
    // New balls on the board as it stands, with no sound.
    void show_first_balls(const MoveOutcome& outcome);
    // Rows taken off by other means than a move.
    void show_removal(const RowRemoval& removal);

    // The move timer steps the travelling ball; the animation timer steps
    // the blink, the landing balls and the vanishing ones. While balls vanish,
    // their frames are all the animation timer shows.
    AnimationStep move_tick();
    AnimationStep animation_tick();
    // What the calls since the last tick or take_step changed.
    AnimationStep take_step();
    // Ends everything under way at once, showing `model`; an end of the game
    // still waiting for the board to come to rest is reported now.
    void finish(const BoardModel& model);

    bool travelling() const { return move_.has_value(); }
    // The game is over, and its last balls still land or vanish: the host
    // hears of the end once they are done.
    bool end_to_report() const { return end_to_report_; }
    // A ball travelling, balls vanishing, or rows waiting for their balls to
    // land: the board takes no clicks.
    bool busy() const { return travelling() || !vanishing_.empty() || !rows_once_landed_.empty(); }
    // Nothing moves, blinks, lands or vanishes.
    bool settled() const;
    const ShownSquare& square(int square) const { return squares_[static_cast<std::size_t>(square)]; }
    const Square& preview(int slot) const { return preview_[static_cast<std::size_t>(slot)]; }
    int score() const { return score_; }

private:
    struct Landing {
        int square;
        Square ball;
        int frame;
    };
    struct Vanishing {
        int square;
        ShownSquare shown;
    };

    void note(ShownChange change);
    void show(int square, const ShownSquare& shown);
    void show_preview_slot(int slot, const Square& ball);
    void arrive();
    void show_drops(const MoveOutcome& outcome, bool report_rest);
    void show_game_over();
    void report_end_at_rest();
    void mark(const VanishingBall& ball);
    void forget_landing(int square);
    void blink();
    void advance_landing();
    void step_vanishing();
    void stop_everything();

    AnimationStep step_;
    std::array<ShownSquare, board::kSquares> squares_{};
    std::array<Square, BoardModel::kPreviewSlots> preview_{};
    int score_ = 0;
    std::optional<int> selected_;
    std::optional<MoveOutcome> move_;
    std::size_t route_step_ = 0;
    int ball_at_ = 0;
    std::vector<Landing> landing_;
    std::vector<Vanishing> vanishing_;
    std::vector<RowRemoval> rows_once_landed_;
    bool vanish_running_ = false;
    bool game_over_ = false;
    bool end_to_report_ = false;
};
