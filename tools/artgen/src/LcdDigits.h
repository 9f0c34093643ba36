#pragma once

#include "Look.h"
#include "NamedPicture.h"

// Seven-segment counter digits "lcd0".."lcd9", 30 x 45 each.
class LcdDigits {
public:
    static constexpr int kWidth = 30;
    static constexpr int kHeight = 45;

    explicit LcdDigits(const Look& look) : look_(look) {}

    PictureList build() const;
    QImage digit(int value) const;

private:
    const Look& look_;
};
