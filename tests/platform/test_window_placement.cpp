/*
 * Feeds place_window saved positions together with screen layouts and compares the position it
 * returns. A position survives if the whole window fits on one of the screens; otherwise it is
 * moved by the least amount that brings the window inside the primary area.
 */
#include "platform/WindowPlacement.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using platform::place_window;

// On kSmall the last position that fits is 800 - 361 = 439 across and 600 - 431 = 169 down, which
// is where the 439 and 169 below come from.
const QSize kWindow(361, 431);
const QRect kSmall(0, 0, 800, 600);

TEST(WindowPlacement, AWindowWholeOnAScreenStaysAndAnyOtherComesWholeOntoThePrimary)
{
    // A desktop with a panel along the top of the primary screen and a second
    // screen to its right; another with the second screen to the left.
    const QRect wide_primary(0, 32, 1920, 1048);
    const QRect right_of_it(1920, 0, 1280, 1024);
    const QRect left_of_it(-1280, 0, 1280, 1024);
    // At x = 1800 the window would end at 2161, across the border at 1920, so it moves to 1920 -
    // 361 = 1559. A screen smaller than the window gets its top left corner. The INT_MAX row needs
    // arithmetic that does not overflow when the window's size is added.
    const struct {
        const char* why;
        QPoint saved;
        QList<QRect> screens;
        QRect primary;
        QPoint placed;
    } cases[] = {
        {"on the screen", {120, 80}, {kSmall}, kSmall, {120, 80}},
        {"touching the bottom right corner", {439, 169}, {kSmall}, kSmall, {439, 169}},
        {"one pixel over the right edge", {440, 169}, {kSmall}, kSmall, {439, 169}},
        {"far beyond the bottom right", {1800, 900}, {kSmall}, kSmall, {439, 169}},
        {"left of and below the screen", {-300, 5000}, {kSmall}, kSmall, {0, 169}},
        {"the smallest integers", {INT_MIN, INT_MIN}, {kSmall}, kSmall, {0, 0}},
        {"the largest integers", {INT_MAX, INT_MAX}, {kSmall}, kSmall, {439, 169}},
        {"under the panel", {100, 10}, {wide_primary, right_of_it}, wide_primary, {100, 32}},
        {"whole on the second screen", {2000, 100}, {wide_primary, right_of_it}, wide_primary, {2000, 100}},
        {"across both screens", {1800, 100}, {wide_primary, right_of_it}, wide_primary, {1559, 100}},
        {"on a screen left of the primary", {-1000, 100}, {left_of_it, wide_primary}, wide_primary, {-1000, 100}},
        {"a screen that is gone", {2000, 100}, {wide_primary}, wide_primary, {1559, 100}},
        {"a screen smaller than the window", {50, 50}, {QRect(0, 0, 300, 300)}, QRect(0, 0, 300, 300), {0, 0}},
        {"no screen but the primary's area", {10, 10}, {}, kSmall, {10, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(place_window(c.saved, kWindow, c.screens, c.primary), c.placed) << c.why;
}

}  // namespace
