#pragma once

#include "support/EngineFixture.h"

#include <set>
#include <vector>

// The game with its random generator under the test's control: the clock
// it reseeds from stands still unless the test moves it.
class PlayFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine->random_source().set_clock([this] { return now; });
        engine->random_source().seed(1);
    }

    void click(int square) { engine->click_square(square); }

    // Colour for a square such that no two neighbours in any of the four
    // lines share a colour: a board filled this way holds no row.
    static int rowless_colour(int square) { return (board::row_of(square) * 3 + board::column_of(square)) % 7 + 1; }

    // Fills the board in index order with rowless colours, leaving `keep_empty` free.
    void fill_rowless(int count, const std::set<int>& keep_empty = {})
    {
        change_model(*engine, [&](BoardModel& model) {
            for (int square = 0; square < board::kSquares && count > 0; ++square) {
                if (keep_empty.count(square) || model.squares[square].holds_ball())
                    continue;
                model.squares[square] = Square{rowless_colour(square)};
                --count;
            }
        });
    }

    void set_preview(int colour, SpecialKind kind = SpecialKind::None)
    {
        change_model(*engine, [&](BoardModel& model) {
            model.preview.fill(Square{colour, kind});
            model.preview_slot = 0;
        });
    }

    // Rows 0, 2, 4 and 6 hold four reds and a gap in column 4, every other
    // square a colour that forms no row; a green ball stands in the gap of
    // row 6 with square 59 free beside it, and the first ball of the preview
    // is red. Once the green ball moves there, every free square completes a
    // red row, so the red ball makes a row wherever it lands.
    void board_where_every_drop_scores(int second_colour = 1)
    {
        change_model(*engine, [second_colour](BoardModel& model) {
            for (int square = 0; square <= 80; ++square) {
                const int row = square / 9;
                const int column = square % 9;
                const bool gapped_row = row % 2 == 0 && row <= 6;
                int colour = (row * 3 + column) % 6 + 2;
                if (gapped_row && column < 4)
                    colour = 1;
                if (gapped_row && column == 4)
                    colour = 0;
                model.squares[square] = Square{colour};
            }
            model.squares[58] = Square{2};
            model.squares[59] = Square{};
            model.preview = {Square{1}, Square{second_colour}, Square{second_colour}};
            model.preview_slot = 0;
        });
    }

    // Runs both timers, the move timer first, until nothing moves any more.
    void settle()
    {
        for (int tick = 0; tick < 200 && !engine->settled() && !engine->game_over_pending(); ++tick) {
            engine->move_step();
            engine->animation_tick();
        }
    }

    // Move ticks until the travelling ball has arrived; the number taken.
    int ticks_until_arrival()
    {
        int ticks = 0;
        while (engine->shown().travelling() && ticks < 100) {
            engine->move_step();
            ++ticks;
        }
        return ticks;
    }

    int score() const { return engine->model().score; }
    int count_balls() const { return engine->model().count_balls(); }

    std::time_t now = 1000;
};
