#include "support/PlayFixture.h"

#include <functional>

namespace {

class MoveTest : public PlayFixture {
protected:
    // Moves the selected ball with move ticks until it arrives; the number of ticks taken.
    int ticks_until_arrival()
    {
        int ticks = 0;
        while (engine->model().busy && ticks < 100) {
            engine->move_step();
            ++ticks;
        }
        return ticks;
    }

    // Rows 0, 2, 4 and 6 hold four reds and a gap in column 4, every other
    // square a colour that forms no row; a green ball stands in the gap of
    // row 6 with square 59 free beside it, and the preview is all red. Once the
    // green ball moves there, every free square completes a red row, so the
    // first new ball makes a row wherever it lands.
    void board_where_every_drop_scores()
    {
        for (int field = 0; field <= 80; ++field) {
            const int row = field / 9;
            const int column = field % 9;
            const bool gapped_row = row % 2 == 0 && row <= 6;
            int code = (row * 3 + column) % 6 + 2;
            if (gapped_row && column < 4)
                code = 1;
            if (gapped_row && column == 4)
                code = 0;
            put(field, code);
        }
        put(58, 2);
        put(59, 0);
        change_model(*engine, [&](BoardModel& model) { model.preview_slot = 0; });
        for (int slot = 0; slot < 3; ++slot)
            engine->show_preview(1, 0);
    }

    std::vector<int> column_then_row(int from_row_start)
    {
        std::vector<int> route;
        for (int f = 0; f <= 72; f += 9)
            route.push_back(f);
        for (int f = from_row_start; f <= 80; ++f)
            route.push_back(f);
        return route;
    }
};

TEST_F(MoveTest, RoutesAreShortestAndPreferUpDownLeftRight)
{
    const struct {
        int start;
        int target;
        std::vector<int> route;
    } cases[] = {
        {40, 50, {40, 49, 50}},
        {40, 30, {40, 31, 30}},
        {40, 41, {40, 41}},
        {0, 80, column_then_row(73)},
    };
    for (const auto& c : cases) {
        put(c.start, 2);
        click(c.start);
        click(c.target);
        EXPECT_EQ(path_contents(), c.route) << c.start << " to " << c.target;
        EXPECT_TRUE(engine->model().busy);
        change_model(*engine, [&](BoardModel& model) {
            model.route.clear();
            model.busy = false;
            model.selected.reset();
        });
        put(c.start, 0);
    }
}

TEST_F(MoveTest, RouteGoesAroundBalls)
{
    // A wall in column 4 with one gap at the bottom.
    for (int row = 0; row < 8; ++row)
        put(9 * row + 4, 6);
    put(3, 1);
    click(3);
    click(5);
    const std::vector<int> route = path_contents();
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.front(), 3);
    EXPECT_EQ(route.back(), 5);
    EXPECT_EQ(route.size(), 19u);  // down 8 rows, across 2 columns, up 8 rows, plus the start
    for (std::size_t k = 1; k < route.size(); ++k) {
        const int step = std::abs(route[k] - route[k - 1]);
        EXPECT_TRUE(step == 1 || step == 9) << route[k - 1] << " to " << route[k];
        EXPECT_EQ(engine->model().squares[route[k]].code, 0);
    }
}

TEST_F(MoveTest, EnclosedDestinationSoundsAnErrorShowsItsSquareAndKeepsTheSelection)
{
    for (int wall : {1, 9, 11, 19})
        put(wall, 3);
    put(60, 5);
    click(60);
    click(10);
    EXPECT_EQ(host.sounds, std::vector<int>{3});
    EXPECT_EQ(host.refused, std::vector<int>{10});
    EXPECT_TRUE(engine->model().route.empty());
    EXPECT_FALSE(engine->model().busy);
    EXPECT_EQ(engine->model().selected, 60);
    engine->blink_selected();
    EXPECT_EQ(picture(60), "lblue0006");
}

TEST_F(MoveTest, BallTravelsOneSquarePerTickWithItsKind)
{
    put(40, 8, 2);
    click(40);
    click(43);
    EXPECT_EQ(ticks_until_arrival(), 4);  // three squares after the start, one tick more
    const int start = engine->model().squares[40].code;
    EXPECT_TRUE(start == 0 || start >= 49) << start;  // empty, or a new ball appearing there
    EXPECT_EQ(engine->model().squares[43].kind, 2);
    EXPECT_EQ(picture(43), "dynamit0005");
    EXPECT_EQ(engine->model().selected, std::nullopt);
    EXPECT_EQ(engine->count_balls(), 4);  // the ball and three new ones
    EXPECT_EQ(host.sounds.back(), 1);
}

TEST_F(MoveTest, FirstTickRedrawsTheBallWhereItStands)
{
    put(40, 4);
    click(40);
    click(41);
    engine->move_step();
    EXPECT_EQ(engine->model().selected, 40);
    EXPECT_NE(engine->model().squares[40].code, 0);
    EXPECT_TRUE(engine->model().busy);
    engine->move_step();
    EXPECT_FALSE(engine->model().busy);
    EXPECT_EQ(engine->model().squares[41].code % 8, 4);
}

TEST_F(MoveTest, SwitchingTheSelectionRestsTheOldBall)
{
    put(10, 3);
    put(70, 5);
    click(10);
    engine->blink_selected();
    engine->blink_selected();
    click(70);
    EXPECT_EQ(engine->model().squares[10].code, 3);
    EXPECT_EQ(picture(10), "blue0005");
    EXPECT_EQ(engine->model().selected, 70);
    EXPECT_TRUE(engine->model().squares[71].reachable);

    engine->blink_selected();
    click(70);  // the selected ball again: its blink starts over
    EXPECT_EQ(engine->model().squares[70].code, 5);
}

TEST_F(MoveTest, ClicksThatDoNothing)
{
    put(20, 1);
    put(21, 2);

    click(30);  // an empty square with nothing selected
    EXPECT_EQ(engine->model().selected, std::nullopt);

    engine->click_preview();
    EXPECT_EQ(engine->model().selected, std::nullopt);

    click(20);
    click(40);
    ASSERT_TRUE(engine->model().busy);
    click(21);  // while the ball moves
    EXPECT_EQ(engine->model().selected, 20);
    EXPECT_EQ(path_contents().front(), 20);

    change_model(*engine, [&](BoardModel& model) {
        model.route.clear();
        model.busy = false;
    });
    engine->mark_vanishing(21);
    click(20);  // while a ball vanishes
    EXPECT_TRUE(engine->model().busy);
    EXPECT_EQ(engine->model().selected, 20);
}

// The window saves the game when a move leaves the board at rest: right after
// the drop of a move without a row, but only once a row has vanished.
TEST_F(MoveTest, TheBoardRestsOnceAtTheEndOfEveryMove)
{
    const struct {
        const char* why;
        std::function<void()> board;
        int from;
        int to;
        int on_arrival;
        int after_the_animations;
    } cases[] = {
        {"no row: the new balls have dropped", [this] { put(40, 2); }, 40, 43, 1, 1},
        {"a row of five: once it has vanished",
         [this] {
             for (int field : {0, 1, 2, 3, 13})
                 put(field, 1);
         },
         13, 4, 0, 1},
        {"a new ball that completes a row: once that row has vanished", [this] { board_where_every_drop_scores(); }, 58,
         59, 0, 1},
        {"no route: no move",
         [this] {
             for (int wall : {1, 9, 11, 19})
                 put(wall, 3);
             put(60, 5);
         },
         60, 10, 0, 0},
    };
    for (const auto& c : cases) {
        for (int field = 0; field < board::kSquares; ++field)
            put(field, 0);
        change_model(*engine, [&](BoardModel& model) {
            model.selected.reset();
            model.drop_ring.fill(0);
        });
        c.board();
        host.rests = 0;
        click(c.from);
        click(c.to);
        ticks_until_arrival();
        EXPECT_EQ(host.rests, c.on_arrival) << c.why;
        settle();
        EXPECT_EQ(host.rests, c.after_the_animations) << c.why;
        EXPECT_FALSE(engine->model().busy) << c.why;
    }
}

}  // namespace
