#pragma once

#include "Look.h"

#include <QImage>

// The empty board square every ball picture is drawn on.
class TilePainter {
public:
    static constexpr int kSize = 40;

    explicit TilePainter(const Look& look) : look_(look) {}

    QImage emptyTile() const;

private:
    const Look& look_;
};
