/*
 * Shows a number as a row of digit pictures, one image control per decimal place, which the object
 * creates and deletes itself. Setting a value redraws the whole row.
 */
#include "scores/lcd.h"

#include "media/LibraryPictures.h"
#include "platform/ImageControl.h"

lcd::lcd(QWidget* parent, LibrarySource library, int value, int digits, int left, int top, int digit_width, int height)
    : value(value), digits(digits), left(left), top(top), digit_width(digit_width), height(height),
      images(std::make_unique<Stack<platform::ImageControl*>>()), parent(parent), library(std::move(library))
{
    // Created from the rightmost place to the left, so the leftmost image is pushed last.
    int v = value;
    for (int n = digits - 1; n >= 0; --n) {
        auto* image = new platform::ImageControl(parent);
        image->setGeometry(left + digit_width * n, top, digit_width, height);
        image->show();
        show_digit(v % 10, image);
        v /= 10;
        images->push(image);
    }
    refresh_digits();
}

lcd::~lcd()
{
    while (!images->empty())
        delete images->pop();
}

void lcd::set_value(int v)
{
    value = v;
    refresh_digits();
}

void lcd::refresh_digits()
{
    // p starts at the leftmost place: with five digits, 205 shows as 00205, while 1234567 shows
    // only 34567.
    int p = 1;
    for (int k = 1; k < digits; ++k)
        p *= 10;
    for (int k = 1; k <= digits; ++k) {
        show_digit((value / p) % 10, images->at(k));
        p /= 10;
    }
}

void lcd::show_digit(int d, platform::ImageControl* image)
{
    if (d >= 0 && d <= 9)
        media::loadRequiredPicture(library(), QStringLiteral("lcd%1").arg(d), *image);
    image->repaint();
}
