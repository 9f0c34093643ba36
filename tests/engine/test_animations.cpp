// What the player sees of a move, frame by frame, under the timers' ticks.
#include "support/PlayFixture.h"

namespace {

class AnimationTest : public PlayFixture {
protected:
    // The pictures a square shows over `ticks` animation ticks.
    std::vector<std::string> pictures_over_ticks(int square, int ticks)
    {
        std::vector<std::string> pictures;
        for (int tick = 0; tick < ticks; ++tick) {
            engine->animation_tick();
            pictures.push_back(picture(square));
        }
        return pictures;
    }

    // Moves a ball from `from` to `to` and lets it arrive.
    void move(int from, int to)
    {
        click(from);
        click(to);
        ticks_until_arrival();
    }

    // The squares a drop of the last move put balls on.
    std::vector<int> dropped_squares() const
    {
        std::vector<int> squares;
        for (int square = 0; square < board::kSquares; ++square)
            if (engine->shown().square(square).landing_or_vanishing())
                squares.push_back(square);
        return squares;
    }
};

TEST_F(AnimationTest, SelectedBallBlinksThroughFramesSixToTenAndBack)
{
    put(20, 4);
    click(20);
    EXPECT_EQ(pictures_over_ticks(20, 7),
              std::vector<std::string>(
                  {"yellow0006", "yellow0007", "yellow0008", "yellow0009", "yellow0010", "yellow0006", "yellow0007"}));
    put(3, 8, SpecialKind::Dynamite);
    click(3);
    EXPECT_EQ(pictures_over_ticks(3, 5).back(), "dynamit0010");
}

TEST_F(AnimationTest, NewBallsGrowToRestInFiveTicksAndALandingSelectionWaits)
{
    put(40, 6);
    set_preview(8, SpecialKind::Dynamite);
    move(40, 41);
    const std::vector<int> dropped = dropped_squares();
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_EQ(picture(dropped[0]), "dynamit0000");
    click(dropped[1]);  // selected while it lands: it blinks only once it rests
    EXPECT_EQ(pictures_over_ticks(dropped[1], 6),
              std::vector<std::string>(
                  {"dynamit0001", "dynamit0002", "dynamit0003", "dynamit0004", "dynamit0005", "dynamit0006"}));
    EXPECT_EQ(picture(dropped[0]), "dynamit0005");
}

TEST_F(AnimationTest, BallsVanishFrameByFrameASpecialInOneFrameFewer)
{
    for (int square : {0, 1, 2})
        put(square, 7);
    put(3, 8, SpecialKind::Joker);
    put(13, 7);
    move(13, 4);
    EXPECT_EQ(picture(0), "purple0004");
    EXPECT_EQ(picture(3), "joker0003");
    EXPECT_EQ(pictures_over_ticks(0, 5),
              std::vector<std::string>({"purple0003", "purple0002", "purple0001", "purple0000", "empty"}));
    EXPECT_EQ(picture(3), "empty");
    EXPECT_FALSE(engine->shown().busy());
}

TEST_F(AnimationTest, DynamiteInTheRowShowsItsOwnFrameThenTheBlast)
{
    for (int square : {0, 1, 2})
        put(square, 1);
    put(3, 8, SpecialKind::Dynamite);
    put(13, 1);
    put(60, 1);
    move(13, 4);
    EXPECT_EQ(picture(3), "dynamit0003");
    EXPECT_EQ(picture(60), "dynamit0013");
    EXPECT_EQ(pictures_over_ticks(3, 4),
              std::vector<std::string>({"dynamit0012", "dynamit0014", "dynamit0015", "empty"}));
}

// While a row vanishes, the animation timer shows its frames alone: the new
// balls of the same drop stop growing until it is gone.
TEST_F(AnimationTest, ABallThatLandsInARowVanishesAndTheOthersWaitForIt)
{
    board_where_every_drop_scores(6);
    move(58, 59);
    std::vector<int> vanishing;
    std::vector<int> landing;
    for (int square = 0; square < board::kSquares; ++square) {
        if (picture(square) == "red0004")
            vanishing.push_back(square);
        if (picture(square) == "black0000")
            landing.push_back(square);
    }
    ASSERT_EQ(vanishing.size(), 5u);
    ASSERT_EQ(landing.size(), 2u);
    engine->animation_tick();
    EXPECT_EQ(picture(landing[0]), "black0001");  // the tick that starts the vanish steps them once
    for (int tick = 0; tick < 4; ++tick)
        engine->animation_tick();
    EXPECT_EQ(picture(landing[0]), "black0001");
    for (int square : vanishing)
        EXPECT_EQ(picture(square), "empty") << square;
    engine->animation_tick();
    EXPECT_EQ(picture(landing[0]), "black0002");
    settle();
    for (int square : vanishing)
        EXPECT_FALSE(engine->model().squares[square].holds_ball()) << square;
}

// Balls owed to a new board fill it; the rows its landing balls then
// complete free squares for the balls still owed. Once the animation has run,
// every square shows the ball it holds, whether the game ended or went on.
TEST_F(AnimationTest, BallsOnSquaresFreedWhenTheBoardWasFullShowOnceTheRowsHaveVanished)
{
    int games_ended = 0;
    int games_going_on = 0;
    for (const int owed : {74, 77, 80, 120}) {
        for (now = 1; now <= 25; ++now) {
            engine->end_game();
            finish_game_over();
            engine->owe_to_new_game(owed);
            engine->start_new_game();
            for (int tick = 0; tick < 400 && !engine->settled(); ++tick)
                engine->animation_tick();
            (engine->game_over_pending() ? games_ended : games_going_on) += 1;
            for (int square = 0; square < board::kSquares; ++square)
                ASSERT_EQ(engine->shown().square(square).ball, engine->model().squares[square])
                    << owed << " owed, clock " << now << ", square " << square;
        }
    }
    EXPECT_GT(games_ended, 0);
    EXPECT_GT(games_going_on, 0);
}

TEST_F(AnimationTest, VanishEndsEvenWhenTheLibraryLacksItsFrames)
{
    for (int square : {0, 1, 2, 3, 13})
        put(square, 5);
    host.library_empty = true;
    move(13, 4);
    settle();
    EXPECT_FALSE(engine->shown().busy());
    for (int square : {0, 1, 2, 3, 4})
        EXPECT_TRUE(engine->shown().square(square).empty()) << square;
}

TEST_F(AnimationTest, CursorsFollowSelectionReachAndBusy)
{
    for (int ball : {0, 4, 6, 14})
        put(ball, 1);
    // Square 5 is shut in by the balls on 4, 6 and 14; square 9 is open.
    click(0);
    EXPECT_FALSE(engine->model().squares[5].reachable);
    EXPECT_TRUE(engine->model().squares[9].reachable);
    EXPECT_TRUE(engine->model().squares[80].reachable);
    EXPECT_FALSE(engine->model().squares[0].reachable);
    EXPECT_EQ(engine->cursor(9), Cursor::Pick);
    EXPECT_EQ(engine->cursor(5), Cursor::Refuse);
    EXPECT_EQ(engine->cursor(4), Cursor::Plain);

    change_model(*engine, [&](BoardModel& model) { model.selected.reset(); });
    EXPECT_EQ(engine->cursor(4), Cursor::Pick);
    EXPECT_EQ(engine->cursor(9), Cursor::Plain);

    click(4);
    click(40);
    EXPECT_EQ(engine->cursor(6), Cursor::Plain);  // while the ball travels
}

}  // namespace
