#include "support/PlayFixture.h"
#include "support/RulesFixture.h"

#include <algorithm>

namespace {

using enum SpecialKind;

class DropTest : public RulesFixture {
protected:
    // The preview as (colour, kind) pairs, slot 0 dropping next.
    void set_preview(const std::vector<std::pair<int, SpecialKind>>& balls)
    {
        for (std::size_t slot = 0; slot < balls.size(); ++slot)
            model.preview[slot] = Square{balls[slot].first, balls[slot].second};
        model.preview_slot = 0;
    }
};

TEST_F(DropTest, BallsPerDropFollowModeCountAndDebt)
{
    // The expected number is a base plus the debt. The base is 3, but 2 in regular mode at 49
    // balls: {true, 49, 1} gives 2 + 1 = 3, while {false, 60, 3} gives 3 + 3 = 6.
    const struct {
        bool regular;
        int balls;
        int extra;
        int dropped;
    } cases[] = {
        {true, 0, 0, 3},  {true, 48, 0, 3}, {true, 49, 0, 2},  {false, 49, 0, 3},
        {true, 10, 2, 5}, {true, 49, 1, 3}, {false, 60, 3, 6},
    };
    for (const auto& c : cases) {
        clear_board();
        fill_rowless(c.balls);
        model.ball_count = c.balls;
        model.regular_mode = c.regular;
        model.extra_balls = c.extra;
        // Selected beforehand so that the check for an empty selection below can tell whether the
        // drop cleared it.
        model.selected = 80;
        const MoveOutcome outcome = rules.drop_new_balls();
        EXPECT_EQ(static_cast<int>(outcome.drops.size()), c.dropped)
            << c.regular << " " << c.balls << "+" << c.extra << " score " << model.score;
        EXPECT_EQ(model.count_balls(), c.balls + c.dropped);
        EXPECT_EQ(model.extra_balls, 0);
        EXPECT_EQ(model.selected, std::nullopt);
        EXPECT_EQ(outcome.drop_sounds, 1);
        // Each landed ball leaves one seed in the outcome, which is what lets a record repeat the
        // drop.
        EXPECT_EQ(outcome.seeds.size(), outcome.drops.size());
    }
}

TEST_F(DropTest, ExtraBallsArePaidOnceAndKeptByAMoveThatScores)
{
    model.extra_balls = 2;
    for (int square : {36, 37, 38, 39, 10})
        put(square, 2);
    model.ball_count = 5;
    const MoveOutcome scoring = rules.move(10, 40);
    EXPECT_TRUE(scoring.scored());
    EXPECT_TRUE(scoring.drops.empty());
    EXPECT_EQ(model.extra_balls, 2);  // the move completed a row: nothing drops
    EXPECT_EQ(model.count_balls(), 0);

    EXPECT_EQ(rules.drop_new_balls().drops.size(), 5u);
    EXPECT_EQ(rules.drop_new_balls().drops.size(), 3u);
}

TEST_F(DropTest, PreviewDropsLeftMiddleRightAndRefillsInPlace)
{
    set_preview({{1, None}, {2, None}, {3, None}});
    const MoveOutcome outcome = rules.drop(3);
    ASSERT_EQ(outcome.drops.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) {
        const DroppedBall& dropped = outcome.drops[static_cast<std::size_t>(slot)];
        EXPECT_EQ(dropped.preview_slot, slot);
        EXPECT_EQ(dropped.ball.colour, slot + 1);
        EXPECT_EQ(model.squares[dropped.square].colour, slot + 1);
        EXPECT_EQ(model.preview[slot], dropped.next);
        EXPECT_GE(dropped.next.colour, 1);
    }
    EXPECT_EQ(model.preview_slot, 0);
}

TEST_F(DropTest, PreviewHoldsOneSpecialAtATime)
{
    const auto refills_with = [this](bool regular, std::vector<std::pair<int, SpecialKind>> preview) {
        int specials = 0;
        for (now = 0; now < 300; ++now) {
            clear_board();
            model.regular_mode = regular;
            set_preview(preview);
            rules.drop(1);
            if (model.preview[0].kind != SpecialKind::None)
                ++specials;
        }
        return specials;
    };
    const int regular = refills_with(true, {{1, None}, {2, None}, {3, None}});
    const int difficult = refills_with(false, {{1, None}, {2, None}, {3, None}});
    EXPECT_GT(regular, 0);
    EXPECT_GT(difficult, 0);
    EXPECT_GT(regular, difficult);  // 1 in 12 against 1 in 25
    EXPECT_EQ(refills_with(true, {{1, None}, {8, Joker}, {3, None}}), 0);
    EXPECT_EQ(refills_with(true, {{8, Dynamite}, {2, None}, {3, None}}),
              0);  // the special that just dropped still counts
}

TEST_F(DropTest, NewSpecialIsDynamiteWhenTheBallCountIsAMultipleOfFive)
{
    const auto special_after = [this](int balls) {
        for (now = 0; now < 300; ++now) {
            clear_board();
            fill_rowless(balls);
            set_preview({{1, None}, {2, None}, {3, None}});
            rules.drop(1);
            if (model.preview[0].kind != SpecialKind::None)
                return model.preview[0].kind;
        }
        return None;
    };
    EXPECT_EQ(special_after(4), Dynamite);
    EXPECT_EQ(special_after(5), Joker);
    EXPECT_EQ(special_after(9), Dynamite);
}

TEST_F(DropTest, SpecialLandsWhereItCompletesNoRowIfItCan)
{
    const std::set<int> reds = {0, 1, 2, 3, 36, 37, 38, 39};
    const struct {
        std::set<int> empty;
        bool row_expected;
    } cases[] = {{{4, 80}, false}, {{4, 40}, true}};
    for (const auto& c : cases) {
        for (now = 0; now < 20; ++now) {
            clear_board();
            for (int red : reds)
                put(red, 1);
            fill_rowless(81, c.empty);
            set_preview({{8, Joker}, {2, None}, {3, None}});
            const MoveOutcome outcome = rules.drop(1);
            ASSERT_EQ(outcome.drops.size(), 1u);
            EXPECT_EQ(outcome.drops[0].row.has_value(), c.row_expected) << now;
            if (!c.row_expected) {
                EXPECT_EQ(outcome.drops[0].square, 80) << now;
                EXPECT_EQ(model.squares[80].kind, Joker) << now;
                for (int red : reds)
                    EXPECT_EQ(model.squares[red].colour, 1) << now;  // never overwritten
            }
            EXPECT_EQ(model.ball_count, model.count_balls()) << now;
        }
    }
}

TEST_F(DropTest, DroppedBallThatCompletesARowIsScoredOnce)
{
    for (int gap : {5, 0}) {
        for (now = 0; now < 50; ++now) {
            clear_board();
            for (int red = 1; red <= 4; ++red)
                put(red, 1);
            put(gap == 5 ? 0 : 5, 2);  // the row is five, no more
            fill_rowless(81, {gap, 1, 2, 3, 4, 80});
            set_preview({{1, None}, {2, None}, {3, None}});
            const MoveOutcome outcome = rules.drop(1);
            ASSERT_EQ(outcome.drops.size(), 1u);
            if (outcome.drops[0].square != gap)
                continue;
            ASSERT_TRUE(outcome.drops[0].row) << gap;
            EXPECT_EQ(model.score, 3) << gap;
            EXPECT_TRUE(outcome.rows_once_landed.empty()) << gap;
            for (int square : {gap, 1, 2, 3, 4})
                EXPECT_FALSE(model.squares[square].holds_ball()) << gap << ": " << square;
            break;
        }
        EXPECT_LT(now, 50) << "no seed dropped the ball on " << gap;
    }
}

// A board whose last squares the drop fills: the game is over and the balls
// not dropped are owed; but a row the new balls complete gives its squares
// back, and the drop and the game go on.
TEST_F(DropTest, AFullBoardEndsTheGameUnlessTheNewBallsCompleteARow)
{
    fill_rowless(81, {79, 80});
    set_preview({{2, None}, {3, None}, {4, None}});
    MoveOutcome outcome = rules.drop(3);
    EXPECT_TRUE(outcome.game_over);
    EXPECT_EQ(outcome.drops.size(), 1u);
    EXPECT_EQ(outcome.owed_to_new_game, 1);
    EXPECT_EQ(outcome.seeds.size(), 2u);  // the drop that found the board full took its seed too

    clear_board();
    for (int red = 1; red <= 4; ++red)
        put(red, 1);
    fill_rowless(81, {0, 5});
    set_preview({{1, None}, {2, None}, {3, None}});
    outcome = rules.drop(2);
    ASSERT_EQ(outcome.drops.size(), 2u);
    EXPECT_TRUE(outcome.drops[0].row);
    EXPECT_FALSE(outcome.game_over);
    EXPECT_EQ(model.score, 3);
    EXPECT_EQ(model.count_balls(), 81 - 2 + 2 - 5);
}

class GameEndTest : public PlayFixture {
protected:
    // Animation ticks until the host is told of the end; how many it took.
    int settle_the_end()
    {
        int ticks = 0;
        for (; host.games_over == 0 && ticks < 100; ++ticks)
            engine->animation_tick();
        return ticks;
    }

    // Whether every square shows the ball its model holds, or none, at rest.
    bool board_at_rest() const
    {
        for (int square = 0; square < board::kSquares; ++square) {
            const ShownSquare& shown = engine->shown().square(square);
            if (shown.landing_or_vanishing() || shown.ball != engine->model().squares[square])
                return false;
        }
        return true;
    }

    // Difficult mode, 79 balls and no row: square 79 free, square 78 free
    // once the ball on 80 has moved to 79. The drop of that move puts one
    // ball on 78 or 80 and ends the game with its second.
    void one_move_from_the_end()
    {
        change_model(*engine, [&](BoardModel& model) { model.regular_mode = false; });
        fill_rowless(78, {79, 80});
        put(80, 5);
        change_model(*engine, [&](BoardModel& model) { model.ball_count = 79; });
    }
};

// The player sees the last ball land before the end is told: the game-over
// window opens over a board at rest. The board takes no click meanwhile.
TEST_F(GameEndTest, TheEndIsToldOnceTheLastBallHasLanded)
{
    one_move_from_the_end();
    bool at_rest_when_told = false;
    host.at_game_over = [&] { at_rest_when_told = board_at_rest(); };
    click(80);
    click(79);
    ticks_until_arrival();
    ASSERT_TRUE(engine->game_over_pending());
    const int landed = engine->model().squares[78].holds_ball() ? 78 : 80;
    EXPECT_EQ(picture(landed).substr(picture(landed).size() - 4), "0000");
    click(0);
    EXPECT_EQ(engine->model().selected, std::nullopt);
    std::vector<std::string> frames;
    while (host.games_over == 0 && frames.size() < 10) {
        engine->animation_tick();
        frames.push_back(picture(landed).substr(picture(landed).size() - 4));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"0001", "0002", "0003", "0004", "0005"}));
    EXPECT_EQ(host.games_over, 1);
    EXPECT_TRUE(at_rest_when_told);
    for (int tick = 0; tick < 10; ++tick)
        engine->animation_tick();
    EXPECT_EQ(host.games_over, 1);  // told once
}

// New Game while the last ball still lands: the board comes to rest at
// once and the end is told then, once. Nothing can be taken back meanwhile.
TEST_F(GameEndTest, NewGameWhileTheLastBallLandsShowsTheEndAtOnce)
{
    one_move_from_the_end();
    click(80);
    click(79);
    ticks_until_arrival();
    engine->animation_tick();
    ASSERT_EQ(host.games_over, 0);
    EXPECT_FALSE(engine->has_move_to_take_back());
    engine->end_game();
    EXPECT_EQ(host.games_over, 1);
    EXPECT_TRUE(board_at_rest());
    EXPECT_EQ(engine->board_before_end().squares[80].colour, 5);  // the game before the move that ended it
    settle_the_end();
    engine->end_game();
    EXPECT_EQ(host.games_over, 1);
}

// A drop that completes rows and then fills the board: the rows vanish frame
// by frame, and the new balls land, before the end is told; the board then
// shows the finished game.
TEST_F(GameEndTest, RowsOfTheLastDropVanishBeforeTheEndIsTold)
{
    bool found = false;
    for (now = 1; now < 200 && !found; ++now) {
        engine->end_game();
        finish_game_over();
        host.games_over = 0;
        engine->owe_to_new_game(120);
        engine->start_new_game();
        found = engine->game_over_pending() && engine->shown().busy();
    }
    ASSERT_TRUE(found) << "no clock value made a row in the drop that filled the board";
    bool at_rest_when_told = false;
    host.at_game_over = [&] { at_rest_when_told = board_at_rest(); };
    EXPECT_GE(settle_the_end(), 5);  // four vanishing frames and the empty square at least
    EXPECT_EQ(host.games_over, 1);
    EXPECT_TRUE(at_rest_when_told);
}

TEST_F(GameEndTest, DifficultGameEndsAt79BallsAndTheNewBoardGetsFour)
{
    change_model(*engine, [&](BoardModel& model) { model.regular_mode = false; });
    fill_rowless(78, {79, 80});
    put(80, 5);
    change_model(*engine, [&](BoardModel& model) { model.ball_count = 79; });
    set_score(120);
    int balls_at_game_over = -1;
    host.at_game_over = [&] { balls_at_game_over = count_balls(); };
    click(80);
    click(79);
    EXPECT_EQ(host.games_over, 0);  // not before the ball has arrived
    ticks_until_arrival();
    EXPECT_TRUE(engine->game_over_pending());
    settle_the_end();
    EXPECT_EQ(host.games_over, 1);
    EXPECT_EQ(balls_at_game_over, 80);  // the finished game is still shown
    EXPECT_EQ(engine->board_before_end().score, 120);
    EXPECT_TRUE(engine->board_before_end().squares[80].holds_ball());  // the game before the move that ended it
    finish_game_over();
    EXPECT_EQ(count_balls(), 4);
    EXPECT_EQ(score(), 0);
}

TEST_F(GameEndTest, RestartTakesBackAMoveStillTravelling)
{
    put(10, 3);
    click(10);
    click(50);
    ASSERT_TRUE(engine->shown().travelling());

    engine->end_game();
    EXPECT_EQ(host.games_over, 1);
    EXPECT_EQ(engine->board_before_end().squares[10].colour, 3);
    EXPECT_TRUE(engine->record().steps.empty());
    finish_game_over();
    EXPECT_FALSE(engine->shown().busy());
    EXPECT_EQ(engine->model().selected, std::nullopt);
    EXPECT_EQ(engine->model().extra_balls, 0);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(count_balls(), 3);
    EXPECT_EQ(host.sounds.back(), Sound::Drop);

    int ball = 0;
    while (!engine->model().squares[ball].holds_ball())
        ++ball;
    settle();
    click(ball);
    EXPECT_EQ(engine->model().selected, ball);
}

TEST_F(GameEndTest, MirrorShiftsRowsForAnOddCountAndColumnsForAnEven)
{
    const struct {
        int ball_count;
        std::vector<std::pair<int, int>> moves;  // from, to
    } cases[] = {
        {3, {{0, 45}, {10, 55}, {50, 5}, {80, 35}}},
        {4, {{0, 5}, {10, 15}, {14, 9}, {80, 75}}},
    };
    for (const auto& c : cases) {
        change_model(*engine, [](BoardModel& model) { model.squares.fill(Square{}); });
        int colour = 1;
        for (const auto& [from, to] : c.moves)
            put(from, colour++);
        put(c.moves.front().first, 8, Dynamite);
        change_model(*engine, [&](BoardModel& model) { model.ball_count = c.ball_count; });
        engine->mirror_board();
        colour = 1;
        for (const auto& [from, to] : c.moves) {
            const int expected = from == c.moves.front().first ? 8 : colour;
            EXPECT_EQ(engine->model().squares[to].colour, expected) << c.ball_count << ": " << from << " to " << to;
            EXPECT_FALSE(engine->model().squares[from].holds_ball()) << c.ball_count << ": " << from;
            ++colour;
        }
        EXPECT_EQ(engine->model().squares[c.moves.front().second].kind, Dynamite);
        EXPECT_EQ(picture(c.moves.front().second), "dynamit0005");
        EXPECT_FALSE(engine->record().moves_alone());
    }
}

TEST_F(GameEndTest, MirrorTakesOffRowsThroughTheMiddleLine)
{
    for (int square = 4; square <= 40; square += 9)
        put(square, 6);  // a column of five that no check has seen yet
    put(10, 4);
    click(10);
    change_model(*engine, [&](BoardModel& model) { model.ball_count = 6; });
    engine->mirror_board();
    EXPECT_EQ(score(), 3);  // once, though the column runs through every square of the middle line
    EXPECT_EQ(engine->model().selected, std::nullopt);
    for (int square = 4; square <= 40; square += 9)
        EXPECT_EQ(picture(square), "black0004") << square;
    settle();
    EXPECT_EQ(count_balls(), 1);
}

}  // namespace
