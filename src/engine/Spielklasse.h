#pragma once

#include "engine/RandomSource.h"
#include "engine/Stack.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <utility>

class EngineHost;
class QWidget;
class TMyImage;
class lcd;

// The game engine: the board, the preview, the score, the selection, moves,
// rows, new balls and the animations of appearing and vanishing balls.
class Spielklasse {
public:
    static constexpr int Kaestchen = 80;  // last square index
    static constexpr int square_size = 40;
    static constexpr int board_top = 50;
    static constexpr int drop_ring_size = 20;
    static constexpr int highest_code = 89;
    static constexpr int no_route = 10000;

    // One step on the board: vertical 'u', 'd' or 'n', horizontal 'l', 'r' or 'n'.
    struct Direction {
        char vertical;
        char horizontal;
    };
    using LineCounts = std::array<int, 8>;  // balls per colour; index 0 never forms a row

    Spielklasse(EngineHost* owner, int width, int height);
    ~Spielklasse();
    Spielklasse(const Spielklasse&) = delete;
    Spielklasse& operator=(const Spielklasse&) = delete;

    // Creates board square n on `parent` at its place on the board, empty.
    void create_board_square(int n, QWidget* parent);

    // Pictures.
    bool set_picture(int field, int color);
    void show_next(int color, int joker_type);
    void mark_for_removal(int field);

    // Highlight timer steps.
    void blink_selected();
    void advance_appearing();
    void advance_vanishing();

    // Selecting and moving.
    void square_clicked(TMyImage* square);
    void find_path(int target);
    void path_step();
    void move_step();
    void clear_reach();
    void mark_reach(int p);
    void update_cursors();
    void update_cursor(TMyImage* square);

    // Rows and scoring.
    bool check_rows(int field);
    bool would_complete_row(int field);
    void add_points(int n);
    void blow_color(int color);
    int neighbour_code(int p, char vertical_direction, char horizontal_direction) const;
    static int next_field(int p, char vertical_direction, char horizontal_direction);
    static bool same_color(int code, int reference);
    bool is_special(int field) const;
    std::pair<int, int> joker_colors(int field, Direction a, Direction b) const;

    // New balls and new games.
    void drop_new_balls();
    void drop_ball();
    void place_ball(int field, int color);
    int count_balls() const;
    int choose_special() const;
    bool restart_game();
    // Ends a move and a vanish under way at once: the ball stays where it is,
    // vanishing squares are empty, clicks are taken again.
    void end_move_and_vanish();

    // Developer controls.
    void mirror_board();

    // The picture a code shows; nothing for code 89, which shows no picture.
    static std::optional<QString> picture_name(int color, int joker_type);
    static int rest_code(int color);

    std::unique_ptr<Stack<int>> path;
    std::array<TMyImage*, 81> squares{};
    std::array<TMyImage*, 3> next_squares{};
    int ball_count = 0;
    int columns = 0;
    int rows = 0;
    int next_slot = 0;
    int extra_balls = 0;
    int drop_ring_pos = 0;
    std::array<int, drop_ring_size + 1> drop_ring{};  // entries 1..20; 0 marks a free entry
    std::array<int, 3> next_colors{};
    Stack<int> removal_list;
    TMyImage* selected = nullptr;
    bool busy = false;
    bool sound_on = false;
    bool regular_mode = true;
    std::array<int, 81> distance{};
    std::unique_ptr<lcd> score_display;
    EngineHost* owner = nullptr;
    RandomSource random;

private:
    void create_preview_square(int slot);
    void finish_appearing(int field);
    void forget_drop(int field);
    void step_vanishing_frame();
    int cursor_number(const TMyImage* square) const;
    void select(TMyImage* square);
    void rest_selected();
    LineCounts count_line(int field, Direction first, Direction second) const;
    void walk_line(int field, Direction towards, Direction first, Direction second, LineCounts& counts) const;
    bool has_row(const LineCounts& counts) const;
    int mark_line(int field, Direction towards, const LineCounts& counts, bool& dynamite);
    int draw_empty_square();
    int square_for_special(int drawn);
    void refill_preview_slot();
    void exchange_squares(int a, int b);

    bool vanishing_ = false;
};
