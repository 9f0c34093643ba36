/*
 * Draws a ball's symbol as a path around the origin, with each measure a fraction of the ball's
 * radius, first stroking a translucent rim and then filling the shape with ink. The ink is
 * whichever of two fixed tones contrasts more with the ball's middle colour, and the rim takes the
 * other. There is no state; the caller must have moved the painter's origin to the ball's centre.
 */
#include "SymbolPainter.h"

#include "ColourMath.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <cmath>
#include <numbers>

using colourmath::with_alpha;

namespace {

const QColor kDarkInk("#16161a");
const QColor kLightInk("#ffffff");

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor& c)
{
    // Colour channels are stored gamma-coded, so they are made linear before the weighted sum.
    const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Putting the lighter one on top makes the order of arguments irrelevant. The 0.05 keeps the
    // divisor above zero and limits the ratio to 1.05 / 0.05 = 21, black against white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

QColor SymbolPainter::ink_for(const BallColours& ball)
{
    // A tie goes to the dark ink.
    return contrast(kDarkInk, ball.mid) >= contrast(kLightInk, ball.mid) ? kDarkInk : kLightInk;
}

QPainterPath SymbolPainter::polygon(const std::initializer_list<QPointF>& points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

// Points up, like the triangle.
QPainterPath SymbolPainter::star(int points, double outer, double inner)
{
    QPolygonF corners;
    for (int i = 0; i < points * 2; ++i) {
        // The y axis points down, so starting at minus a quarter turn puts the first outer corner
        // on top. With 5 points the ten corners are 36 degrees apart, outer and inner in turn.
        const double angle = std::numbers::pi * i / points - std::numbers::pi / 2;
        const double radius = i % 2 ? inner : outer;
        corners << QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(corners);
    path.closeSubpath();
    return path;
}

QPainterPath SymbolPainter::shape(BallSymbol symbol, double r)
{
    QPainterPath path;
    switch (symbol) {
    case BallSymbol::Ring: {
        QPainterPath circle;
        circle.addEllipse(QPointF(0, 0), 0.4 * r, 0.4 * r);
        QPainterPathStroker stroker;
        // The stroke becomes a fillable band from 0.31 r to 0.49 r, so paint() can treat the ring
        // like the other shapes.
        stroker.setWidth(0.18 * r);
        return stroker.createStroke(circle);
    }
    case BallSymbol::Square: path.addRect(QRectF(-0.34 * r, -0.34 * r, 0.68 * r, 0.68 * r)); return path;
    case BallSymbol::Triangle:
        // Its centroid a little below the ball's centre, where the eye puts the middle of a triangle.
        return polygon({{0, -0.5 * r}, {0.52 * r, 0.4 * r}, {-0.52 * r, 0.4 * r}});
    case BallSymbol::Cross: {
        QPainterPath upright;
        upright.addRect(QRectF(-0.11 * r, -0.5 * r, 0.22 * r, r));
        path.addRect(QRectF(-0.5 * r, -0.11 * r, r, 0.22 * r));
        // The bars are merged into one outline; simply added to one path, their overlap would stay
        // unfilled under the default odd-even rule and the rim would cross the middle.
        return path.united(upright);
    }
    case BallSymbol::Star: return star(5, 0.56 * r, 0.24 * r);
    case BallSymbol::Diamond: return polygon({{0, -0.54 * r}, {0.36 * r, 0}, {0, 0.54 * r}, {-0.36 * r, 0}});
    case BallSymbol::Bar: path.addRect(QRectF(-0.52 * r, -0.14 * r, 1.04 * r, 0.28 * r)); return path;
    }
    return path;
}

void SymbolPainter::paint(QPainter& p, BallSymbol symbol, double r, const BallColours& ball)
{
    const QPainterPath area = shape(symbol, r);
    const QColor ink = ink_for(ball);
    // The comparison works because ink_for() returns one of these two constants unchanged.
    const QColor halo = ink == kDarkInk ? kLightInk : kDarkInk;
    p.save();
    // A thin rim of the other tone keeps the edge clear where the ball's
    // shading comes close to the ink.
    p.setPen(QPen(with_alpha(halo, 120), 0.16 * r, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The rim is centred on the edge, so its inner half is covered by the fill that follows and
    // 0.08 r stays visible outside.
    p.drawPath(area);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(area);
    p.restore();
}
