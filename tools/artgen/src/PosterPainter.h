#pragma once

#include "Look.h"

#include <QImage>
#include <QPainterPath>

class QPainter;

// The larger pictures with lettering: the About picture, the game-over logo
// and the caption over the preview balls.
class PosterPainter {
public:
    explicit PosterPainter(const Look& look) : look_(look) {}

    QImage title() const;                       // 193 x 145
    QImage game_over() const;                   // 265 x 103
    QImage next_caption(int factor = 1) const;  // 97 x 33 at 1x, on the silver window colour

private:
    void paint_backdrop(QPainter& p, const QRect& area, const QColor& top, const QColor& bottom) const;
    void paint_lettering(QPainter& p, const QPainterPath& text, const QColor& light, const QColor& dark) const;
    void paint_ball(QPainter& p, QPointF at, double r, const QString& colour) const;

    const Look& look_;
};
