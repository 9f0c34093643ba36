#include "support/EngineFixture.h"

namespace {

class AnimationTest : public EngineFixture {
protected:
    // Drops a ball the way a new ball starts: first appear frame, entry in the ring.
    void start_appearing(int field, int code, int joker_type = 0)
    {
        put(field, code + 48, joker_type);
        if (field != 0) {
            engine->drop_ring_pos = engine->drop_ring_pos % Game::kDropRingSize + 1;
            engine->drop_ring[engine->drop_ring_pos] = field;
        }
    }

    std::vector<int> codes_while_vanishing(int field)
    {
        std::vector<int> codes;
        host.during_wait = [&] { codes.push_back(engine->squares[field].color); };
        engine->advance_vanishing();
        host.during_wait = nullptr;
        return codes;
    }
};

TEST_F(AnimationTest, SelectedBallBlinksThroughFramesSixToTenAndBack)
{
    put(20, 4);
    engine->selected = 20;
    std::vector<int> codes;
    for (int tick = 0; tick < 7; ++tick) {
        engine->blink_selected();
        codes.push_back(engine->squares[20].color);
    }
    EXPECT_EQ(codes, (std::vector<int>{12, 20, 28, 36, 44, 12, 20}));
    EXPECT_EQ(picture(20), "yellow0007");
}

TEST_F(AnimationTest, SelectedDynamiteBlinksAndAnimatingSelectionIsLeftAlone)
{
    put(3, 8, 2);
    engine->selected = 3;
    for (int tick = 0; tick < 5; ++tick)
        engine->blink_selected();
    EXPECT_EQ(picture(3), "dynamit0010");

    put(4, 60);
    engine->selected = 4;
    engine->blink_selected();
    EXPECT_EQ(engine->squares[4].color, 60);
}

TEST_F(AnimationTest, DroppedBallGrowsToRestInFiveTicks)
{
    const struct {
        int field;
        int code;
        int joker_type;
        const char* rest;
    } cases[] = {{40, 6, 0, "black0005"}, {0, 2, 0, "green0005"}, {17, 8, 2, "dynamit0005"}};
    for (const auto& c : cases) {
        start_appearing(c.field, c.code, c.joker_type);
        QStringList frames;
        for (int tick = 0; tick < 5; ++tick) {
            engine->advance_appearing();
            frames << QString::number(engine->squares[c.field].color);
        }
        const int base = c.code == 8 ? 8 : c.code;
        EXPECT_EQ(frames,
                  QStringList({QString::number(base + 56), QString::number(base + 64), QString::number(base + 72),
                               QString::number(base + 80), QString::number(base)}))
            << c.field;
        EXPECT_EQ(picture(c.field), c.rest) << c.field;
    }
    for (int i = 1; i <= Game::kDropRingSize; ++i)
        EXPECT_EQ(engine->drop_ring[i], 0);
}

TEST_F(AnimationTest, ColouredBallVanishesInFiveFramesThenEmpties)
{
    put(30, 7);
    engine->mark_for_removal(30);
    EXPECT_TRUE(engine->busy);
    EXPECT_EQ(codes_while_vanishing(30), (std::vector<int>{79, 71, 63, 55, 0}));
    EXPECT_EQ(picture(30), "empty");
    EXPECT_FALSE(engine->busy);
    EXPECT_TRUE(engine->removal_list.empty());
}

TEST_F(AnimationTest, SpecialVanishesInFourFramesThenEmpties)
{
    put(31, 8, 1);
    engine->mark_for_removal(31);
    EXPECT_EQ(codes_while_vanishing(31), (std::vector<int>{72, 64, 56, 0}));
    EXPECT_EQ(engine->squares[31].joker_type, 0);
}

// A ball that is taken away while it still appears must vanish like any
// other: the appear step leaves it alone, on square 0 as elsewhere, and the
// emptied square never turns into a ball.
TEST_F(AnimationTest, BallRemovedWhileAppearingVanishesAndStaysGone)
{
    for (int field : {0, 44}) {
        start_appearing(field, 3);
        engine->advance_appearing();
        engine->mark_for_removal(field);
        host.during_wait = [&] { engine->advance_appearing(); };
        engine->advance_vanishing();
        for (int tick = 0; tick < 12; ++tick)
            engine->advance_appearing();
        EXPECT_EQ(engine->squares[field].color, 0) << field;
    }
}

TEST_F(AnimationTest, NestedTicksDuringAVanishDoNotStartAnotherLoop)
{
    put(50, 8, 1);
    engine->mark_for_removal(50);
    int nested = 0;
    host.during_wait = [&] {
        ++nested;
        engine->advance_vanishing();
    };
    engine->advance_vanishing();
    EXPECT_EQ(nested, 4);
    EXPECT_EQ(engine->squares[50].color, 0);
}

TEST_F(AnimationTest, VanishEndsEvenWhenTheLibraryLacksItsFrames)
{
    put(60, 5);
    engine->mark_for_removal(60);
    host.library_empty = true;
    codes_while_vanishing(60);
    EXPECT_TRUE(engine->removal_list.empty());
    EXPECT_EQ(engine->squares[60].color, 0);
}

TEST_F(AnimationTest, CursorsFollowSelectionReachAndBusy)
{
    for (int ball : {0, 4, 6, 14})
        put(ball, 1);
    // Square 5 is shut in by the balls on 4, 6 and 14; square 9 is open.
    engine->selected = 0;
    engine->clear_reach();
    engine->mark_reach(0);
    EXPECT_FALSE(engine->squares[5].reachable);
    EXPECT_TRUE(engine->squares[9].reachable);
    EXPECT_TRUE(engine->squares[80].reachable);
    EXPECT_FALSE(engine->squares[0].reachable);
    EXPECT_EQ(engine->cursor_number(9), 2);
    EXPECT_EQ(engine->cursor_number(5), 3);
    EXPECT_EQ(engine->cursor_number(4), 1);

    engine->selected.reset();
    EXPECT_EQ(engine->cursor_number(4), 2);
    EXPECT_EQ(engine->cursor_number(9), 1);

    engine->busy = true;
    EXPECT_EQ(engine->cursor_number(4), 1);
}

}  // namespace
