#pragma once

#include "support/EngineFixture.h"

#include <set>
#include <vector>

// The engine with its random generator under the test's control: the clock
// it reseeds from stands still unless the test moves it.
class PlayFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine->random_source().set_clock([this] { return now; });
        engine->random_source().seed(1);
    }

    void click(int field) { engine->click_square(field); }

    // Colour for a square such that no two neighbours in any of the four
    // lines share a colour: a board filled this way holds no row.
    static int rowless_colour(int field) { return (board::row_of(field) * 3 + board::column_of(field)) % 7 + 1; }

    // Fills the board in index order with rowless colours, leaving `keep_empty` free.
    void fill_rowless(int count, const std::set<int>& keep_empty = {})
    {
        for (int field = 0; field < board::kSquares && count > 0; ++field) {
            if (keep_empty.count(field) || engine->model().squares[field].code != 0)
                continue;
            put(field, rowless_colour(field));
            --count;
        }
    }

    // Runs animation ticks until no ball appears or vanishes any more.
    void settle()
    {
        for (int tick = 0; tick < 12; ++tick)
            engine->animation_tick();
    }

    std::set<int> vanishing() const
    {
        std::set<int> fields;
        for (int k = 1; k <= engine->model().vanishing_squares.count(); ++k)
            fields.insert(engine->model().vanishing_squares.at(k));
        return fields;
    }

    std::vector<int> path_contents() const
    {
        std::vector<int> fields;
        for (int k = 1; k <= engine->model().route.count(); ++k)
            fields.push_back(engine->model().route.at(k));
        return fields;
    }

    int score() const { return engine->model().score; }

    std::time_t now = 1000;
};
