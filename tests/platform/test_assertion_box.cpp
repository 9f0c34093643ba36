/*
 * Checks that a failed assertion shows its text before the process dies, and that timers outside
 * the open dialog stay silent while an OnlyModalTicks lives. The death test runs its statement in
 * a child process, so the observer and handler it sets do not reach the other test. The timer test
 * opens the same dialog twice, with the guard and without, and the second run proves that the
 * timers behind would have fired.
 */
#include "engine/Assert.h"
#include "platform/AssertionBox.h"
#include "platform/MessageBox.h"

#include <QDialog>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using AssertionBoxDeathTest = ::testing::Test;

TEST(AssertionBoxDeathTest, TheFailureTextIsShownInAnErrorBoxBeforeTheStop)
{
    EXPECT_DEATH(
        {
            platform::observe_error_boxes([](const QString& caption, const QString& text) {
                // EXPECT_DEATH matches its pattern against the child's stderr, so the box's text
                // has to be printed there.
                std::fprintf(stderr, "error box %s: %s\n", qPrintable(caption), qPrintable(text));
            });
            assertion::set_handler(platform::show_assertion_box);
            ORBELINE_ASSERT(1 + 1 == 3);
        },
        "error box Orbeline: Assertion failed: 1 \\+ 1 == 3, file [^ ]*test_assertion_box.cpp, line [0-9]+");
}

// A timer of the game behind the box, and one that fires once.
struct Behind {
    Behind()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { ++ticks; });
        timer.start(1);
        // With the timer as its context, the shot is dropped if Behind is destroyed first, and the
        // lambda never touches a dead object.
        QTimer::singleShot(2, &timer, [this] { single_shot_fired = true; });
    }

    QTimer timer;
    int ticks = 0;
    bool single_shot_fired = false;
};

// The box's own timers run; it closes itself after its tenth tick.
int show_box_for_ten_ticks()
{
    QDialog box;
    QTimer own(&box);
    int own_ticks = 0;
    QObject::connect(&own, &QTimer::timeout, [&] {
        if (++own_ticks == 10)
            box.accept();
    });
    own.start(1);
    box.exec();
    return own_ticks;
}

TEST(OnlyModalTicksTest, NothingButTheModalWindowTicksWhileItIsOpen)
{
    Behind behind;
    {
        const platform::OnlyModalTicks only_the_box;
        EXPECT_EQ(show_box_for_ten_ticks(), 10);
        EXPECT_EQ(behind.ticks, 0);
        EXPECT_FALSE(behind.single_shot_fired);
    }
    // Without it, the same timers behind tick on.
    Behind unheld;
    EXPECT_EQ(show_box_for_ten_ticks(), 10);
    EXPECT_GT(unheld.ticks, 0);
    EXPECT_TRUE(unheld.single_shot_fired);
}

}  // namespace
