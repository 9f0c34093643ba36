#include "support/PlayFixture.h"

#include <functional>

namespace {

// What is saved is the board at rest: at every moment of a move, the board
// before it or the board once it has dropped its balls or removed its row,
// never a ball part-way along its route.
class RestingBoardTest : public PlayFixture {
protected:
    std::vector<int> now() const { return flat(engine->resting_board()); }

    // The kind and colour of every square, the score and the balls owed.
    static std::vector<int> flat(const RestingBoard& board)
    {
        std::vector<int> values{board.score, board.extra_balls};
        for (const Square& square : board.squares) {
            values.push_back(static_cast<int>(square.kind));
            values.push_back(square.colour);
        }
        return values;
    }

    void move(int from, int to)
    {
        click(from);
        click(to);
        ASSERT_TRUE(engine->shown().travelling());
    }
};

TEST_F(RestingBoardTest, AMoveUnderWayIsSavedAsTheBoardBeforeIt)
{
    put(0, 3);
    put(40, 8, SpecialKind::Dynamite);  // a dynamite bar the route passes by
    put(41, 5);
    change_model(*engine, [&](BoardModel& model) { model.extra_balls = 2; });
    const std::vector<int> before = now();
    move(0, 80);  // down column 0, then along the bottom row: 17 squares
    int ticks = 0;
    while (ticks < 16) {
        engine->move_step();
        engine->animation_tick();  // the ball blinks on its way
        ++ticks;
        EXPECT_EQ(now(), before) << "tick " << ticks;
        EXPECT_TRUE(engine->record().steps.empty()) << "tick " << ticks;
    }
    engine->move_step();
    ASSERT_FALSE(engine->shown().travelling());
    EXPECT_EQ(count_balls(), 3 + 3 + 2);  // three new balls and the two owed
    const RestingBoard after = engine->resting_board();
    EXPECT_FALSE(after.squares[0].holds_ball() && after.squares[0].colour == 3 && engine->record().steps.empty());
    EXPECT_EQ(after.squares[80].colour, 3);
    EXPECT_EQ(after.extra_balls, 0);
    EXPECT_EQ(engine->record().steps.size(), 1u);
}

TEST_F(RestingBoardTest, EndingAMoveUnderWayPutsTheBallBackWhereItStarted)
{
    for (int stop_after : {0, 1, 5, 16}) {
        change_model(*engine, [&](BoardModel& model) {
            model.squares.fill(Square{});
            model.selected.reset();
        });
        put(0, 8, SpecialKind::Question);
        const std::vector<int> before = now();
        move(0, 80);
        for (int tick = 0; tick < stop_after; ++tick)
            engine->move_step();
        engine->come_to_rest();
        EXPECT_EQ(now(), before) << "after " << stop_after << " ticks";
        EXPECT_EQ(flat(engine->model().resting()), before) << "after " << stop_after << " ticks";
        EXPECT_EQ(picture(0), "quest0005") << "after " << stop_after << " ticks";
        EXPECT_EQ(count_balls(), 1) << "after " << stop_after << " ticks";
        EXPECT_TRUE(engine->record().steps.empty());
        EXPECT_FALSE(engine->shown().busy());
        for (int tick = 0; tick < 3; ++tick)
            engine->move_step();
        EXPECT_EQ(picture(0), "quest0005") << "the ball stays where it is";
    }
}

// Points are counted when the row is found; the balls go a few frames later.
TEST_F(RestingBoardTest, AVanishingRowIsSavedAsGoneWithItsPointsCounted)
{
    for (int square : {0, 1, 2, 3})
        put(square, 1);
    put(22, 1);
    move(22, 4);
    ticks_until_arrival();
    ASSERT_TRUE(engine->shown().busy());
    const std::vector<int> while_vanishing = now();
    EXPECT_EQ(while_vanishing[0], 3);  // the points of a row of five
    settle();
    EXPECT_FALSE(engine->shown().busy());
    EXPECT_EQ(now(), while_vanishing);
    EXPECT_EQ(count_balls(), 0);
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
             ticks_until_arrival();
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
        change_model(*engine, [](BoardModel& model) {
            for (int square = 0; square < board::kSquares; ++square)
                model.squares[square] = Square{square < 79 ? rowless_colour(square) : 0};
            model.score = 120;
        });
        settle();
        const std::vector<int> before = now();
        c.end();
        ASSERT_TRUE(engine->game_over_pending()) << c.why;
        EXPECT_EQ(flat(engine->board_before_end()), before) << c.why;
    }
}

}  // namespace
