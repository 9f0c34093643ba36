#include "engine/BallCharacters.h"
#include "support/PlayFixture.h"
#include "support/RulesFixture.h"

#include <functional>

namespace {

class RouteTest : public RulesFixture {
protected:
    static std::vector<int> column_then_row(int from_row_start)
    {
        std::vector<int> route;
        for (int f = 0; f <= 72; f += 9)
            route.push_back(f);
        for (int f = from_row_start; f <= 80; ++f)
            route.push_back(f);
        return route;
    }
};

TEST_F(RouteTest, RoutesAreShortestAndPreferUpDownLeftRight)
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
        clear_board();
        put(c.start, 2);
        EXPECT_EQ(rules.route(c.start, c.target), c.route) << c.start << " to " << c.target;
    }
}

TEST_F(RouteTest, RouteGoesAroundBalls)
{
    // A wall in column 4 with one gap at the bottom.
    for (int row = 0; row < 8; ++row)
        put(9 * row + 4, 6);
    put(3, 1);
    const std::vector<int> route = rules.route(3, 5);
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.front(), 3);
    EXPECT_EQ(route.back(), 5);
    EXPECT_EQ(route.size(), 19u);  // down 8 rows, across 2 columns, up 8 rows, plus the start
    for (std::size_t k = 1; k < route.size(); ++k) {
        const int step = std::abs(route[k] - route[k - 1]);
        EXPECT_TRUE(step == 1 || step == 9) << route[k - 1] << " to " << route[k];
        EXPECT_FALSE(model.squares[route[k]].holds_ball());
    }
}

TEST_F(RouteTest, AMoveWithoutARouteChangesNothing)
{
    for (int wall : {1, 9, 11, 19})
        put(wall, 3);
    put(60, 5);
    const BoardModel before = model;
    const MoveOutcome outcome = rules.move(60, 10);
    EXPECT_TRUE(outcome.route.empty());
    EXPECT_TRUE(outcome.seeds.empty());
    EXPECT_EQ(model.squares, before.squares);
}

using MoveTest = PlayFixture;

TEST_F(MoveTest, EnclosedDestinationSoundsAnErrorShowsItsSquareAndKeepsTheSelection)
{
    for (int wall : {1, 9, 11, 19})
        put(wall, 3);
    put(60, 5);
    click(60);
    click(10);
    EXPECT_EQ(host.sounds, std::vector<Sound>{Sound::Refusal});
    EXPECT_EQ(host.refused, std::vector<int>{10});
    EXPECT_FALSE(engine->shown().busy());
    EXPECT_EQ(engine->model().selected, 60);
    EXPECT_TRUE(engine->record().steps.empty());
    engine->animation_tick();
    EXPECT_EQ(picture(60), "lblue0006");
}

// The whole move is in the model the moment it is made; the ball then
// travels one square per move tick, with its kind.
TEST_F(MoveTest, TheOutcomeIsThereAtOnceAndTheBallTravelsOneSquarePerTick)
{
    put(40, 8, SpecialKind::Dynamite);
    click(40);
    click(43);
    EXPECT_EQ(engine->model().squares[43], (Square{8, SpecialKind::Dynamite}));
    EXPECT_FALSE(engine->model().squares[40].holds_ball() && engine->model().squares[40].kind == SpecialKind::Dynamite);
    EXPECT_EQ(count_balls(), 4);  // the ball and three new ones
    EXPECT_EQ(picture(40), "dynamit0005");
    EXPECT_EQ(picture(43), "empty");
    EXPECT_EQ(ticks_until_arrival(), 4);  // three squares after the start, one tick more
    EXPECT_EQ(picture(43), "dynamit0005");
    EXPECT_EQ(engine->model().selected, std::nullopt);
    EXPECT_EQ(host.sounds.back(), Sound::Drop);
}

TEST_F(MoveTest, FirstTickRedrawsTheBallWhereItStands)
{
    put(40, 4);
    click(40);
    click(41);
    engine->move_step();
    EXPECT_EQ(picture(40), "yellow0005");
    EXPECT_TRUE(engine->shown().busy());
    engine->move_step();
    EXPECT_FALSE(engine->shown().travelling());
    EXPECT_EQ(picture(41), "yellow0005");
}

TEST_F(MoveTest, SwitchingTheSelectionRestsTheOldBall)
{
    put(10, 3);
    put(70, 5);
    click(10);
    engine->animation_tick();
    engine->animation_tick();
    EXPECT_EQ(picture(10), "blue0007");
    click(70);
    EXPECT_EQ(picture(10), "blue0005");
    EXPECT_EQ(engine->model().selected, 70);
    EXPECT_TRUE(engine->model().squares[71].reachable);

    engine->animation_tick();
    click(70);  // the selected ball again: its blink starts over
    EXPECT_EQ(picture(70), "lblue0005");
}

TEST_F(MoveTest, ClicksThatDoNothing)
{
    put(20, 1);
    put(21, 2);
    for (int square : {0, 1, 2, 3})
        put(square, 4);
    put(13, 4);

    click(30);  // an empty square with nothing selected
    EXPECT_EQ(engine->model().selected, std::nullopt);

    engine->click_preview();
    EXPECT_EQ(engine->model().selected, std::nullopt);

    click(20);
    click(40);
    ASSERT_TRUE(engine->shown().travelling());
    click(21);                                     // while the ball moves
    EXPECT_EQ(engine->record().steps.size(), 0u);  // the move under way is not made until it arrives
    ticks_until_arrival();
    EXPECT_EQ(engine->model().selected, std::nullopt);

    settle();
    click(13);
    click(4);  // a row of five: it vanishes
    ticks_until_arrival();
    ASSERT_TRUE(engine->shown().busy());
    click(21);  // while a row vanishes
    EXPECT_EQ(engine->model().selected, std::nullopt);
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
             for (int square : {0, 1, 2, 3, 13})
                 put(square, 1);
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
        change_model(*engine, [&](BoardModel& model) {
            model.squares.fill(Square{});
            model.selected.reset();
        });
        c.board();
        host.rests = 0;
        click(c.from);
        click(c.to);
        ticks_until_arrival();
        EXPECT_EQ(host.rests, c.on_arrival) << c.why;
        settle();
        EXPECT_EQ(host.rests, c.after_the_animations) << c.why;
        EXPECT_FALSE(engine->shown().busy()) << c.why;
    }
}

}  // namespace

namespace {

// Escape takes back the selection, and nothing else; a ball on its way stays selected.
TEST_F(MoveTest, DroppingTheSelectionChangesNothingElse)
{
    put(10, 3);
    put(70, 5);
    click(10);
    engine->animation_tick();
    ASSERT_EQ(picture(10), "blue0006");
    const std::string before = ball_characters::line_of(engine->resting_board().squares);
    engine->drop_selection();
    EXPECT_EQ(engine->model().selected, std::nullopt);
    EXPECT_EQ(picture(10), "blue0005");
    EXPECT_EQ(ball_characters::line_of(engine->resting_board().squares), before);
    for (int square = 0; square < board::kSquares; ++square)
        EXPECT_FALSE(engine->model().squares[square].reachable) << square;
    engine->animation_tick();
    EXPECT_EQ(picture(10), "blue0005");  // no longer blinks
    EXPECT_EQ(engine->cursor(10), Cursor::Pick);

    click(70);
    click(71);
    engine->drop_selection();
    EXPECT_TRUE(engine->shown().travelling());
    ticks_until_arrival();
    EXPECT_EQ(picture(71), "lblue0005");
}

}  // namespace
