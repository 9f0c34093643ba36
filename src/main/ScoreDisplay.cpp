/*
 * Splits a score into a fixed count of decimal digits and gives each one's rectangle and picture
 * name, with places counted from 1 at the left.
 */
#include "main/ScoreDisplay.h"

#include "engine/LibraryNames.h"

ScoreDisplay::ScoreDisplay(int value, int digits, int left, int top, int digit_width, int height)
    : value(value), digits(digits), left(left), top(top), digit_width(digit_width), height(height)
{}

int ScoreDisplay::digit_at(int k) const
{
    // With value 1234 and 5 digits, place 2 divides by 1000 and gives 1; place 1 gives a leading
    // 0.
    int p = 1;
    for (int place = k; place < digits; ++place)
        p *= 10;
    return (value / p) % 10;
}

QRect ScoreDisplay::place(int k) const
{
    return {left + digit_width * (k - 1), top, digit_width, height};
}

// Only a negative value, which the game never shows, has no digit picture.
QString ScoreDisplay::digit_name(int k) const
{
    const int d = digit_at(k);
    return d >= 0 && d <= 9 ? library_names::digit(d) : QString();
}
