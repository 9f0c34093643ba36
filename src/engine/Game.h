#pragma once

#include "engine/BoardModel.h"
#include "engine/RandomSource.h"
#include "protocol/GameRecord.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>

class GameHost;

// The rules of the game over its board model: selecting and moving a ball,
// rows and their points, jokers and dynamite, new balls from the preview,
// the animations of appearing and vanishing balls, and the end of a game.
// Every change is reported to the host, which draws it.
class Game : private BoardModel {
public:
    using BoardModel::kDropRingSize;
    using BoardModel::kPreviewSlots;
    static constexpr int kHighestCode = 89;
    static constexpr int kNoRoute = 10000;

    // One step on the board: vertical 'u', 'd' or 'n', horizontal 'l', 'r' or 'n'.
    struct Direction {
        char vertical;
        char horizontal;
    };
    using LineCounts = std::array<int, 8>;  // balls per colour; index 0 never forms a row

    // An empty board; the preview gets three colours from the random source.
    Game(GameHost* host, bool regular, bool sound);

    // Pictures: every change of a square's code goes through set_picture,
    // which refuses a code whose picture the library lacks.
    bool set_picture(int field, int code);
    void show_preview(int code, int kind);
    void mark_vanishing(int field);
    void set_score(int value);

    // One tick of the animation timer: the blink, the appearing and the
    // vanishing balls, in that order.
    void animation_tick();
    void blink_selected();
    void advance_appearing();
    void advance_vanishing();

    // Selecting and moving.
    void click_square(int field);
    void click_preview();
    void find_route(int target);
    void route_step();
    void move_step();
    void clear_reachable();
    void mark_reachable(int p);
    void update_cursors();
    // 1 the plain hand, 2 the hand that picks, 3 the hand that says no.
    int cursor_number(int field) const;

    // Rows and scoring.
    bool check_rows(int field);
    bool would_complete_row(int field);
    void add_points(int n);
    void blow_up_color(int color);
    int neighbour_code(int p, char vertical_direction, char horizontal_direction) const;
    static int neighbour_field(int p, char vertical_direction, char horizontal_direction);
    static bool same_color(int code, int reference);
    bool is_special(int field) const;
    std::pair<int, int> joker_colors(int field, Direction a, Direction b) const;

    // New balls, the end of a game and a new one.
    void drop_new_balls();
    void drop_ball();
    void place_ball(int field, int color);
    int count_balls() const;
    int choose_special() const;
    // Ends the game unless a ball still appearing completes a row (then
    // false). The host is told; the board keeps the finished game until
    // start_new_game.
    bool end_game();
    // The first game of a run: three balls on the empty board.
    void start_first_game();
    // A new board with three balls; then the new balls that the move which
    // ended the game still owed.
    void start_new_game();
    // The balls the next new game drops after its first three.
    void owe_to_new_game(int balls) { drops_after_new_game_ = balls; }
    bool game_over_pending() const { return game_over_pending_; }
    // No move, vanish or appearing ball under way: every square at rest.
    bool settled() const;
    // Ends a move and a vanish under way at once: the ball goes back to the
    // square it left, vanishing squares are empty, clicks are taken again.
    void end_move_and_vanish();

    // The game as it stands once nothing moves: a ball under way back on the
    // square it left, vanishing balls gone (their points counted), every
    // code at rest. This is what is saved; the live board is not changed.
    RestingBoard resting_board() const;
    // While a game is over: the game as it stood before the move or the
    // command that ended it.
    const RestingBoard& board_before_end() const { return board_before_end_; }
    // A game kept at rest comes back: its squares, its score and the balls it owes.
    void restore(const RestingBoard& game);

    // The game as data: how it began, the seed of every drop, the moves, and
    // the board and score as they rest now.
    protocol::GameRecord record() const;
    // A game changed by anything but its moves can no longer be replayed.
    void mark_not_replayable() { record_.replayable = false; }
    // A restored game goes on with the record that leads to it: `replayed`
    // is the game that record gives, whose preview and ball count it takes.
    void continue_record(const protocol::GameRecord& record, const BoardModel& replayed);

    // Developer controls.
    void mirror_board();
    // The count of balls the drops go by, made true again; it is the count.
    int recount_balls();

    // The picture a board code shows; nothing for code 89, which shows none.
    static std::optional<QString> picture_name(int code, int kind);
    // The picture a preview slot shows; nothing for a code above 8.
    static std::optional<QString> preview_picture_name(int code, int kind);
    static int rest_code(int code);

    void set_regular_mode(bool regular) { regular_mode = regular; }

    // The game as it stands this moment, animations included.
    const BoardModel& model() const { return *this; }
    // Puts the game into a position at once, without the rules or the host
    // seeing a change: tests and benchmarks set up their positions this way.
    void set_model(const BoardModel& model) { static_cast<BoardModel&>(*this) = model; }
    bool sound_on() const { return sound_on_; }
    void set_sound_on(bool on) { sound_on_ = on; }
    // The one generator every random choice of the game draws from.
    RandomSource& random_source() { return random_; }

private:
    // Tells the host once a move, a vanish or a new board has come to rest.
    void report_if_at_rest();
    void finish_appearing(int field);
    void forget_drop(int field);
    void step_vanishing_frame();
    void select(int field);
    void rest_selected();
    LineCounts count_line(int field, Direction first, Direction second) const;
    void walk_line(int field, Direction towards, Direction first, Direction second, LineCounts& counts) const;
    static bool has_row(const LineCounts& counts);
    int mark_line(int field, Direction towards, const LineCounts& counts, bool& dynamite);
    void drop_balls(int n);
    void begin_record(int owed_balls);
    void seed_for_drop();
    int draw_empty_square();
    int square_for_special(int drawn);
    void refill_preview_slot();
    void exchange_squares(int a, int b);
    bool moving() const { return move_start_ && selected && !route.empty(); }
    void return_ball_to_start();
    // Gives the square a code even when the library lacks its picture.
    void force_picture(int field, int code);

    GameHost* host_;
    bool sound_on_ = true;
    RandomSource random_;
    protocol::GameRecord record_;
    bool vanishing_ = false;
    bool game_over_pending_ = false;
    std::optional<int> drops_after_new_game_;
    std::optional<int> move_start_;  // the square the move under way left
    RestingBoard before_move_;       // the game when the move under way began
    RestingBoard board_before_end_;
};
