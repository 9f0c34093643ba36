#pragma once

#include "Look.h"

#include <QImage>

class QPainter;

// The empty board square every ball picture is drawn on, at 1x (40 x 40) or
// a larger factor.
class TilePainter {
public:
    static constexpr int kSize = 40;

    explicit TilePainter(const Look& look, int factor = 1) : look_(look), factor_(factor) {}

    QImage empty_tile() const;

private:
    void fill_pixels(QPainter& p, const QColor& colour, int x0, int y0, int x1, int y1) const;

    const Look& look_;
    int factor_;
};
