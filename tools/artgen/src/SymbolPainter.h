#pragma once

#include "Look.h"

#include <QColor>
#include <QPainterPath>

class QPainter;

// The symbol a ball carries, drawn in ball space: centred on the origin and
// sized by the ball's radius, so it grows, squashes and bounces with the ball.
class SymbolPainter {
public:
    static void paint(QPainter& p, BallSymbol symbol, double r, const BallColours& ball);

    // The filled area of the symbol on a ball of radius r.
    static QPainterPath shape(BallSymbol symbol, double r);
    // Near black or white, whichever stands out more from the ball's body.
    static QColor ink_for(const BallColours& ball);

private:
    static QPainterPath polygon(const std::initializer_list<QPointF>& points);
    static QPainterPath star(int points, double outer, double inner);
};
