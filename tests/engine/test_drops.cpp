#include "support/PlayFixture.h"

#include <algorithm>

namespace {

class DropTest : public PlayFixture {
protected:
    void clear_board()
    {
        for (int field = 0; field <= 80; ++field)
            put(field, 0);
        change_model(*engine, [&](BoardModel& model) {
            model.drop_ring.fill(0);
            model.drop_ring_pos = 0;
            model.ball_count = 0;
        });
        engine->set_score(0);
    }

    // Puts the given codes (1..7, or 8 with a special kind) into the preview, slot 0 dropping next.
    void set_preview(std::vector<std::pair<int, int>> balls)
    {
        change_model(*engine, [&](BoardModel& model) { model.preview_slot = 0; });
        for (const auto& [code, kind] : balls)
            engine->show_preview(code, kind);
    }

    std::set<int> occupied() const
    {
        std::set<int> fields;
        for (int field = 0; field <= 80; ++field)
            if (engine->model().squares[field].code != 0)
                fields.insert(field);
        return fields;
    }

    // The square that one drop filled.
    int dropped_square(const std::set<int>& before) const
    {
        for (int field : occupied())
            if (!before.count(field))
                return field;
        return -1;
    }
};

TEST_F(DropTest, BallsPerDropFollowModeCountAndDebt)
{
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
        change_model(*engine, [&](BoardModel& model) {
            model.ball_count = c.balls;
            model.regular_mode = c.regular;
            model.extra_balls = c.extra;
        });
        put(80, 5);
        change_model(*engine, [&](BoardModel& model) { model.selected = 80; });
        const int before = engine->count_balls();
        host.sounds.clear();
        engine->drop_new_balls();
        EXPECT_EQ(engine->count_balls() - before, c.dropped)
            << c.regular << " " << c.balls << "+" << c.extra << " score " << score();
        EXPECT_EQ(engine->model().extra_balls, 0);
        EXPECT_EQ(engine->model().selected, std::nullopt);
        EXPECT_EQ(host.sounds, std::vector<int>{1});
    }
}

TEST_F(DropTest, ExtraBallsArePaidOnceAndKeptByAMoveThatScores)
{
    change_model(*engine, [&](BoardModel& model) { model.extra_balls = 2; });
    put(36, 2);
    put(37, 2);
    put(38, 2);
    put(39, 2);
    put(10, 2);
    click(10);
    click(40);
    while (!engine->model().route.empty())
        engine->move_step();
    EXPECT_EQ(engine->model().extra_balls, 2);  // the move completed a row: nothing drops
    EXPECT_EQ(engine->count_balls(), 5);        // the row is still vanishing
    engine->advance_vanishing();

    const int before = engine->count_balls();
    engine->drop_new_balls();
    EXPECT_EQ(engine->count_balls() - before, 5);
    engine->drop_new_balls();
    EXPECT_EQ(engine->count_balls() - before, 8);
}

TEST_F(DropTest, PreviewDropsLeftMiddleRightAndRefillsInPlace)
{
    set_preview({{1, 0}, {2, 0}, {3, 0}});
    for (int slot = 0; slot < 3; ++slot) {
        const std::array<Square, 3> preview = engine->model().preview;
        const std::set<int> before = occupied();
        engine->drop_ball();
        const int field = dropped_square(before);
        ASSERT_GE(field, 0);
        EXPECT_EQ(engine->model().squares[field].code, slot + 1 + 48) << slot;  // first appear frame of its colour
        EXPECT_EQ(engine->model().preview_slot, (slot + 1) % 3);
        for (int other = 0; other < 3; ++other) {
            if (other != slot) {
                EXPECT_EQ(engine->model().preview[other].code, preview[other].code) << slot;
            }
        }
        EXPECT_GE(engine->model().preview[slot].code, 1);
    }
}

TEST_F(DropTest, PreviewHoldsOneSpecialAtATime)
{
    const auto refills_with = [this](bool regular, std::vector<std::pair<int, int>> preview) {
        int specials = 0;
        for (now = 0; now < 300; ++now) {
            clear_board();
            change_model(*engine, [&](BoardModel& model) { model.regular_mode = regular; });
            set_preview(preview);
            engine->drop_ball();
            if (engine->model().preview[0].kind != 0)
                ++specials;
        }
        return specials;
    };
    const int regular = refills_with(true, {{1, 0}, {2, 0}, {3, 0}});
    const int difficult = refills_with(false, {{1, 0}, {2, 0}, {3, 0}});
    EXPECT_GT(regular, 0);
    EXPECT_GT(difficult, 0);
    EXPECT_GT(regular, difficult);  // 1 in 12 against 1 in 25
    EXPECT_EQ(refills_with(true, {{1, 0}, {8, 1}, {3, 0}}), 0);
    EXPECT_EQ(refills_with(true, {{8, 2}, {2, 0}, {3, 0}}), 0);  // the special that just dropped still counts
}

TEST_F(DropTest, NewSpecialIsDynamiteWhenTheBallCountIsAMultipleOfFive)
{
    const auto special_after = [this](int balls) {
        for (now = 0; now < 300; ++now) {
            clear_board();
            fill_rowless(balls);
            set_preview({{1, 0}, {2, 0}, {3, 0}});
            engine->drop_ball();
            if (engine->model().preview[0].kind != 0)
                return engine->model().preview[0].kind;
        }
        return 0;
    };
    EXPECT_EQ(special_after(4), 2);
    EXPECT_EQ(special_after(5), 1);
    EXPECT_EQ(special_after(9), 2);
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
            std::set<int> keep = c.empty;
            fill_rowless(81, keep);
            for (int red : reds)
                ASSERT_EQ(engine->model().squares[red].code, 1);
            set_preview({{8, 1}, {2, 0}, {3, 0}});
            engine->drop_ball();
            EXPECT_EQ(!engine->model().vanishing_squares.empty(), c.row_expected) << now;
            if (!c.row_expected) {
                EXPECT_EQ(engine->model().squares[80].kind, 1) << now;
                for (int red : reds)
                    EXPECT_EQ(engine->model().squares[red].code, 1) << now;  // never overwritten
            }
            engine->advance_vanishing();
            EXPECT_EQ(engine->model().ball_count, engine->count_balls()) << now;
        }
    }
}

TEST_F(DropTest, DroppedBallThatCompletesARowIsScoredOnce)
{
    for (int field : {5, 0}) {
        clear_board();
        for (int red = 1; red <= 4; ++red)
            put(red, 1);
        set_preview({{1, 0}, {2, 0}, {3, 0}});
        engine->place_ball(field, 1);
        settle();
        EXPECT_EQ(score(), 3) << field;
        EXPECT_EQ(engine->count_balls(), 0) << field;
        EXPECT_FALSE(engine->model().busy);
    }
}

// A ball that is moved or selected away while it still appears ends its
// appear animation: its old square never grows into a phantom joker, and the
// ball itself comes to rest.
TEST_F(DropTest, AppearingBallThatIsMovedOrSelectedAwayEndsItsAnimation)
{
    set_preview({{2, 0}, {2, 0}, {2, 0}});
    engine->place_ball(20, 3);
    engine->advance_appearing();
    click(20);
    click(23);
    while (!engine->model().route.empty())
        engine->move_step();
    settle();
    EXPECT_EQ(engine->model().squares[23].code, 3);
    for (int field = 0; field <= 80; ++field)
        EXPECT_NE(engine->model().squares[field].code, 8) << field;

    clear_board();
    engine->place_ball(40, 5);
    put(60, 1);
    click(40);
    click(60);
    engine->advance_appearing();
    EXPECT_EQ(engine->model().squares[40].code, 5);
    EXPECT_TRUE(
        std::all_of(engine->model().drop_ring.begin(), engine->model().drop_ring.end(), [](int f) { return f == 0; }));
}

TEST_F(DropTest, DifficultGameEndsAt79BallsAndTheNewBoardGetsFour)
{
    change_model(*engine, [&](BoardModel& model) { model.regular_mode = false; });
    fill_rowless(79);
    change_model(*engine, [&](BoardModel& model) { model.ball_count = 79; });
    engine->set_score(120);
    int balls_at_game_over = -1;
    host.at_game_over = [&] { balls_at_game_over = engine->count_balls(); };
    engine->drop_new_balls();
    EXPECT_EQ(host.games_over, 1);
    EXPECT_EQ(balls_at_game_over, 80);  // the finished game is still shown
    EXPECT_EQ(engine->count_balls(), 80);
    finish_game_over();
    EXPECT_EQ(engine->count_balls(), 4);
    EXPECT_EQ(score(), 0);
}

TEST_F(DropTest, RestartEndsAMoveAndAVanishUnderWay)
{
    put(10, 3);
    put(70, 4);
    engine->mark_vanishing(70);
    change_model(*engine, [&](BoardModel& model) { model.busy = false; });
    click(10);
    click(50);
    ASSERT_TRUE(engine->model().busy);
    change_model(*engine, [&](BoardModel& model) { model.extra_balls = 4; });
    engine->set_score(77);

    EXPECT_TRUE(engine->end_game());
    finish_game_over();
    EXPECT_FALSE(engine->model().busy);
    EXPECT_TRUE(engine->model().route.empty());
    EXPECT_TRUE(engine->model().vanishing_squares.empty());
    EXPECT_EQ(engine->model().selected, std::nullopt);
    EXPECT_EQ(engine->model().extra_balls, 0);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(engine->count_balls(), 3);
    EXPECT_EQ(host.sounds.back(), 1);

    const int ball = *occupied().begin();
    click(ball);
    EXPECT_EQ(engine->model().selected, ball);
}

TEST_F(DropTest, RestartGoesOnWhenAnAppearingBallCompletesARow)
{
    for (int red = 1; red <= 4; ++red)
        put(red, 1);
    put(5, 81);  // the last appear frame of a red
    change_model(*engine, [&](BoardModel& model) { model.drop_ring[7] = 5; });
    EXPECT_FALSE(engine->end_game());
    EXPECT_EQ(host.games_over, 0);
    EXPECT_EQ(score(), 3);
}

TEST_F(DropTest, MirrorShiftsRowsForAnOddCountAndColumnsForAnEven)
{
    const struct {
        int ball_count;
        std::vector<std::pair<int, int>> moves;  // from, to
    } cases[] = {
        {3, {{0, 45}, {10, 55}, {50, 5}, {80, 35}}},
        {4, {{0, 5}, {10, 15}, {14, 9}, {80, 75}}},
    };
    for (const auto& c : cases) {
        clear_board();
        int code = 1;
        for (const auto& [from, to] : c.moves)
            put(from, code++);
        put(c.moves.front().first, 8, 2);
        change_model(*engine, [&](BoardModel& model) { model.ball_count = c.ball_count; });
        engine->mirror_board();
        code = 1;
        for (const auto& [from, to] : c.moves) {
            const int expected = from == c.moves.front().first ? 8 : code;
            EXPECT_EQ(engine->model().squares[to].code, expected) << c.ball_count << ": " << from << " to " << to;
            EXPECT_EQ(engine->model().squares[from].code, 0) << c.ball_count << ": " << from;
            ++code;
        }
        EXPECT_EQ(engine->model().squares[c.moves.front().second].kind, 2);
        EXPECT_EQ(picture(c.moves.front().second), "dynamit0005");
    }
}

TEST_F(DropTest, SelectionShiftedAwayByTheMirrorLeavesNoBallBehind)
{
    put(10, 4);
    click(10);
    change_model(*engine, [&](BoardModel& model) { model.ball_count = 1; });
    engine->mirror_board();
    for (int tick = 0; tick < 6; ++tick)
        engine->blink_selected();
    engine->check_rows(55);
    EXPECT_EQ(engine->model().squares[10].code, 0);
    EXPECT_EQ(engine->model().squares[55].code, 4);
}

TEST_F(DropTest, MirrorChecksTheMiddleLine)
{
    for (int field = 4; field <= 40; field += 9)
        put(field, 6);  // a column of five that no check has seen yet
    change_model(*engine, [&](BoardModel& model) { model.ball_count = 6; });
    engine->mirror_board();
    EXPECT_EQ(vanishing(), (std::set<int>{4, 13, 22, 31, 40}));
}

}  // namespace
