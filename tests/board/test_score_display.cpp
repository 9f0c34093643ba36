/*
 * Checks, without any window, which digit picture each place of the score display names and where
 * the places sit, counted from 1 at the left.
 */
#include "board/ScoreDisplay.h"

#include <gtest/gtest.h>

namespace {

// Reads the number back from the picture names, whose last character is the digit: "lcd1" gives
// "1".
QString digits(const ScoreDisplay& display)
{
    QString text;
    for (int k = 1; k <= display.places(); ++k)
        text += display.digit_name(k).right(1);
    return text;
}

TEST(LcdTest, ShowsTheLastFourDigitsWithLeadingZeros)
{
    ScoreDisplay display(0, 4, 3, 3, 30, 45);
    EXPECT_EQ(digits(display), "0000");
    // Higher digits are cut from the display only: 12345 shows 2345, while get_value still returns
    // 12345.
    const struct {
        int value;
        const char* shown;
    } cases[] = {{75, "0075"}, {9999, "9999"}, {10000, "0000"}, {12345, "2345"}, {1, "0001"}};
    for (const auto& c : cases) {
        display.set_value(c.value);
        EXPECT_EQ(digits(display), c.shown) << c.value;
        EXPECT_EQ(display.get_value(), c.value);
    }
    EXPECT_EQ(display.digit_name(4), "lcd1");
}

TEST(LcdTest, PlacesSitSideBySideFromTheLeft)
{
    const ScoreDisplay display(0, 4, 3, 3, 30, 45);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(display.place(k), QRect(3 + 30 * (k - 1), 3, 30, 45));
}

TEST(LcdTest, OnePlaceShowsTheUnits)
{
    ScoreDisplay display(0, 1, 3, 3, 30, 45);
    display.set_value(47);
    EXPECT_EQ(digits(display), "7");
}

TEST(LcdTest, ANegativeValueHasNoDigitPictures)
{
    const ScoreDisplay display(-5, 4, 3, 3, 30, 45);
    // An empty name, not the picture of some digit.
    EXPECT_EQ(display.digit_name(4), "");
}

}  // namespace
