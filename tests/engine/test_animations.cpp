#include "support/EngineFixture.h"

namespace {

class AnimationTest : public EngineFixture {
protected:
    // Drops a ball the way a new ball starts: first appear frame, entry in the ring.
    void start_appearing(int field, int code, int kind = 0)
    {
        put(field, code + 48, kind);
        if (field != 0) {
            change_model(*engine, [&](BoardModel& model) {
                model.drop_ring_pos = model.drop_ring_pos % Game::kDropRingSize + 1;
                model.drop_ring[model.drop_ring_pos] = field;
            });
        }
    }

    std::vector<int> codes_while_vanishing(int field)
    {
        std::vector<int> codes;
        host.during_wait = [&] { codes.push_back(engine->model().squares[field].code); };
        engine->advance_vanishing();
        host.during_wait = nullptr;
        return codes;
    }
};

TEST_F(AnimationTest, SelectedBallBlinksThroughFramesSixToTenAndBack)
{
    put(20, 4);
    change_model(*engine, [&](BoardModel& model) { model.selected = 20; });
    std::vector<int> codes;
    for (int tick = 0; tick < 7; ++tick) {
        engine->blink_selected();
        codes.push_back(engine->model().squares[20].code);
    }
    EXPECT_EQ(codes, (std::vector<int>{12, 20, 28, 36, 44, 12, 20}));
    EXPECT_EQ(picture(20), "yellow0007");
}

TEST_F(AnimationTest, SelectedDynamiteBlinksAndAnimatingSelectionIsLeftAlone)
{
    put(3, 8, 2);
    change_model(*engine, [&](BoardModel& model) { model.selected = 3; });
    for (int tick = 0; tick < 5; ++tick)
        engine->blink_selected();
    EXPECT_EQ(picture(3), "dynamit0010");

    put(4, 60);
    change_model(*engine, [&](BoardModel& model) { model.selected = 4; });
    engine->blink_selected();
    EXPECT_EQ(engine->model().squares[4].code, 60);
}

TEST_F(AnimationTest, DroppedBallGrowsToRestInFiveTicks)
{
    const struct {
        int field;
        int code;
        int kind;
        const char* rest;
    } cases[] = {{40, 6, 0, "black0005"}, {0, 2, 0, "green0005"}, {17, 8, 2, "dynamit0005"}};
    for (const auto& c : cases) {
        start_appearing(c.field, c.code, c.kind);
        QStringList frames;
        for (int tick = 0; tick < 5; ++tick) {
            engine->advance_appearing();
            frames << QString::number(engine->model().squares[c.field].code);
        }
        const int base = c.code == 8 ? 8 : c.code;
        EXPECT_EQ(frames,
                  QStringList({QString::number(base + 56), QString::number(base + 64), QString::number(base + 72),
                               QString::number(base + 80), QString::number(base)}))
            << c.field;
        EXPECT_EQ(picture(c.field), c.rest) << c.field;
    }
    for (int i = 1; i <= Game::kDropRingSize; ++i)
        EXPECT_EQ(engine->model().drop_ring[i], 0);
}

TEST_F(AnimationTest, ColouredBallVanishesInFiveFramesThenEmpties)
{
    put(30, 7);
    engine->mark_vanishing(30);
    EXPECT_TRUE(engine->model().busy);
    EXPECT_EQ(codes_while_vanishing(30), (std::vector<int>{79, 71, 63, 55, 0}));
    EXPECT_EQ(picture(30), "empty");
    EXPECT_FALSE(engine->model().busy);
    EXPECT_TRUE(engine->model().vanishing_squares.empty());
}

TEST_F(AnimationTest, SpecialVanishesInFourFramesThenEmpties)
{
    put(31, 8, 1);
    engine->mark_vanishing(31);
    EXPECT_EQ(codes_while_vanishing(31), (std::vector<int>{72, 64, 56, 0}));
    EXPECT_EQ(engine->model().squares[31].kind, 0);
}

// A ball that is taken away while it still appears must vanish like any
// other: the appear step leaves it alone, on square 0 as elsewhere, and the
// emptied square never turns into a ball.
TEST_F(AnimationTest, BallRemovedWhileAppearingVanishesAndStaysGone)
{
    for (int field : {0, 44}) {
        start_appearing(field, 3);
        engine->advance_appearing();
        engine->mark_vanishing(field);
        host.during_wait = [&] { engine->advance_appearing(); };
        engine->advance_vanishing();
        for (int tick = 0; tick < 12; ++tick)
            engine->advance_appearing();
        EXPECT_EQ(engine->model().squares[field].code, 0) << field;
    }
}

TEST_F(AnimationTest, NestedTicksDuringAVanishDoNotStartAnotherLoop)
{
    put(50, 8, 1);
    engine->mark_vanishing(50);
    int nested = 0;
    host.during_wait = [&] {
        ++nested;
        engine->advance_vanishing();
    };
    engine->advance_vanishing();
    EXPECT_EQ(nested, 4);
    EXPECT_EQ(engine->model().squares[50].code, 0);
}

TEST_F(AnimationTest, VanishEndsEvenWhenTheLibraryLacksItsFrames)
{
    put(60, 5);
    engine->mark_vanishing(60);
    host.library_empty = true;
    codes_while_vanishing(60);
    EXPECT_TRUE(engine->model().vanishing_squares.empty());
    EXPECT_EQ(engine->model().squares[60].code, 0);
}

TEST_F(AnimationTest, CursorsFollowSelectionReachAndBusy)
{
    for (int ball : {0, 4, 6, 14})
        put(ball, 1);
    // Square 5 is shut in by the balls on 4, 6 and 14; square 9 is open.
    change_model(*engine, [&](BoardModel& model) { model.selected = 0; });
    engine->clear_reachable();
    engine->mark_reachable(0);
    EXPECT_FALSE(engine->model().squares[5].reachable);
    EXPECT_TRUE(engine->model().squares[9].reachable);
    EXPECT_TRUE(engine->model().squares[80].reachable);
    EXPECT_FALSE(engine->model().squares[0].reachable);
    EXPECT_EQ(engine->cursor_number(9), 2);
    EXPECT_EQ(engine->cursor_number(5), 3);
    EXPECT_EQ(engine->cursor_number(4), 1);

    change_model(*engine, [&](BoardModel& model) { model.selected.reset(); });
    EXPECT_EQ(engine->cursor_number(4), 2);
    EXPECT_EQ(engine->cursor_number(9), 1);

    change_model(*engine, [&](BoardModel& model) { model.busy = true; });
    EXPECT_EQ(engine->cursor_number(4), 1);
}

}  // namespace
