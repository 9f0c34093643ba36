#pragma once

#include "engine/RandomSource.h"
#include "engine/Stack.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>

class EngineHost;
class QWidget;
class TMyImage;
class lcd;

// The game engine: the board, the preview, the score, the selection and the
// animations of appearing and vanishing balls.
class Spielklasse {
public:
    static constexpr int Kaestchen = 80;  // last square index
    static constexpr int square_size = 40;
    static constexpr int board_top = 50;
    static constexpr int drop_ring_size = 20;
    static constexpr int highest_code = 89;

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

    // Reach of the selected ball and the cursors that show it.
    void clear_reach();
    void mark_reach(int field);
    void update_cursors();
    void update_cursor(TMyImage* square);

    bool check_rows(int field);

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

    bool vanishing_ = false;
};
