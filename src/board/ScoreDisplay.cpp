/*
 * Works out which digit, picture name and rectangle belong to each place of the score, counting
 * places from 1 at the left.
 */
#include "board/ScoreDisplay.h"

#include "engine/LibraryNames.h"
#include "protocol/CoreText.h"

ScoreDisplay::ScoreDisplay(int value, int digits, int left, int top, int digit_width, int height)
    : value_(value), digits_(digits), left_(left), top_(top), digit_width_(digit_width), height_(height)
{}

int ScoreDisplay::digit_at(int k) const
{
    // With four places and 1234, place 2 divides by 100 and gives 12 % 10 = 2; 12345 shows 2345.
    int p = 1;
    for (int place = k; place < digits_; ++place)
        p *= 10;
    return (value_ / p) % 10;
}

QRect ScoreDisplay::place(int k) const
{
    return {left_ + digit_width_ * (k - 1), top_, digit_width_, height_};
}

// Only a negative value, which the game never shows, has no digit picture.
QString ScoreDisplay::digit_name(int k) const
{
    const int d = digit_at(k);
    return d >= 0 && d <= 9 ? core_text::to_qt(library_names::digit(d)) : QString();
}
