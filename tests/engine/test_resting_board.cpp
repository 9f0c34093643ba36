#include "support/PlayFixture.h"

#include <functional>

namespace {

// What is saved is the board at rest: at every moment of a move, the board
// before it or the board once it has dropped its balls or removed its row,
// never a ball part-way along its route.
class RestingBoardTest : public PlayFixture {
protected:
    // The kind and rest code of every square, the score and the balls owed.
    static std::vector<int> flat(const RestingBoard& board)
    {
        std::vector<int> values{board.score, board.extra_balls};
        for (const Square& square : board.squares) {
            values.push_back(square.kind);
            values.push_back(square.code);
        }
        return values;
    }

    std::vector<int> now() const { return flat(engine->resting_board()); }

    void move(int from, int to)
    {
        click(from);
        click(to);
        ASSERT_TRUE(engine->model().busy);
    }
};

TEST_F(RestingBoardTest, AMoveUnderWayIsSavedAsTheBoardBeforeIt)
{
    put(0, 3);
    put(40, 8, 2);  // a dynamite bar the route passes by
    put(41, 5);
    change_model(*engine, [&](BoardModel& model) { model.extra_balls = 2; });
    const std::vector<int> before = now();
    move(0, 80);  // down column 0, then along the bottom row: 17 ticks
    int ticks = 0;
    while (engine->model().busy && !engine->model().route.empty() && engine->model().route.count() > 1) {
        engine->move_step();
        engine->blink_selected();  // the ball blinks on its way
        ++ticks;
        EXPECT_EQ(now(), before) << "tick " << ticks;
    }
    EXPECT_GT(ticks, 10);
    engine->move_step();
    EXPECT_FALSE(engine->model().busy);
    EXPECT_EQ(engine->model().squares[80].code % 8, 3);
    EXPECT_EQ(engine->count_balls(), 3 + 3 + 2);  // three new balls and the two owed
    const RestingBoard after = engine->resting_board();
    EXPECT_EQ(after.squares[0].code, 0);
    EXPECT_EQ(after.squares[80].code, 3);
    EXPECT_EQ(after.extra_balls, 0);
}

TEST_F(RestingBoardTest, EndingAMoveUnderWayPutsTheBallBackWhereItStarted)
{
    for (int stop_after : {0, 1, 5, 16}) {
        for (int field = 0; field < board::kSquares; ++field)
            put(field, 0);
        change_model(*engine, [&](BoardModel& model) { model.selected.reset(); });
        put(0, 8, 3);
        const std::vector<int> before = now();
        move(0, 80);
        for (int tick = 0; tick < stop_after; ++tick)
            engine->move_step();
        engine->end_move_and_vanish();
        EXPECT_EQ(now(), before) << "after " << stop_after << " ticks";
        EXPECT_EQ(picture(0), "quest0005") << "after " << stop_after << " ticks";
        EXPECT_EQ(engine->count_balls(), 1) << "after " << stop_after << " ticks";
        EXPECT_FALSE(engine->model().busy);
        for (int tick = 0; tick < 3; ++tick)
            engine->move_step();
        EXPECT_EQ(engine->model().squares[0].code % 8, 0) << "the ball stays where it is";
    }
}

// Points are counted when the row is found; the balls go a few frames later.
TEST_F(RestingBoardTest, AVanishingRowIsSavedAsGoneWithItsPointsCounted)
{
    for (int field : {0, 1, 2, 3})
        put(field, 1);
    put(22, 1);
    move(22, 4);
    while (engine->model().busy && !engine->model().route.empty())
        engine->move_step();
    ASSERT_FALSE(engine->model().vanishing_squares.empty());
    const std::vector<int> while_vanishing = now();
    EXPECT_EQ(while_vanishing[0], 3);  // the points of a row of five
    settle();
    EXPECT_TRUE(engine->model().vanishing_squares.empty());
    EXPECT_EQ(now(), while_vanishing);
    EXPECT_EQ(engine->count_balls(), 0);
}

TEST_F(RestingBoardTest, AGameEndedByItsLastMoveKeepsTheBoardBeforeThatMove)
{
    const struct {
        const char* why;
        std::function<void()> end;
    } cases[] = {
        {"the move fills the board",
         [this] {
             move(78, 79);
             while (engine->model().busy)
                 engine->move_step();
         }},
        {"New Game in the middle of the move",
         [this] {
             move(78, 79);
             engine->move_step();
             engine->end_game();
         }},
    };
    for (const auto& c : cases) {
        engine->start_new_game();
        for (int field = 0; field < board::kSquares; ++field)
            put(field, field < 79 ? rowless_colour(field) : 0);
        engine->set_score(120);
        settle();
        const std::vector<int> before = now();
        c.end();
        ASSERT_TRUE(engine->game_over_pending()) << c.why;
        EXPECT_EQ(flat(engine->board_before_end()), before) << c.why;
    }
}

}  // namespace
