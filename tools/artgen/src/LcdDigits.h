#pragma once

#include "Look.h"
#include "NamedPicture.h"

// Seven-segment counter digits "lcd0".."lcd9", 30 x 45 each at 1x.
class LcdDigits {
public:
    static constexpr int kWidth = 30;
    static constexpr int kHeight = 45;

    explicit LcdDigits(const Look& look, int factor = 1) : look_(look), factor_(factor) {}

    PictureList build() const;
    QImage digit(int value) const;

private:
    const Look& look_;
    int factor_;
};
