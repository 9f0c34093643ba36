/*
 * Draws one stage of an explosion per call, at fixed sizes in painter units instead of multiples
 * of a radius. The public paint moves the origin to the blast's centre, turns outlines off, hands
 * over to the stage's method and restores the painter afterwards; the stage methods rely on that
 * setup. Irregular shapes come from generators with constant seeds, so the order of the random
 * draws is part of the picture. The smoke colour matters to the last two stages alone.
 */
#include "BlastPainter.h"

#include "ColourMath.h"
#include "SeededRandom.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

using colourmath::with_alpha;

namespace {

// A ragged closed outline around the origin: radius varies between low and high.
QPainterPath ragged_blob(int points, double low, double high, std::uint32_t seed)
{
    SeededRandom random(seed);
    QPainterPath path;
    QPointF previous;
    QPointF first;
    // The extra step at i == points returns to the first point, so that the last curve can bend
    // around the point before it.
    for (int i = 0; i <= points; ++i) {
        const double angle = 2 * std::numbers::pi * (i % points) / points;
        // Alternate tips and hollows so the outline flickers like flame.
        const double middle = (low + high) / 2;
        // For a range of 11 to 18, tips fall between 14.5 and 18 and hollows between 11 and 14.5.
        // The number of points has to be even, or two tips would meet where the outline closes.
        const double radius = (i % 2) ? random.between(low, middle) : random.between(middle, high);
        const QPointF point = (i == points) ? first : QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0) {
            path.moveTo(point);
            first = point;
        } else {
            // The points are control points and the curve runs through the midpoints between them,
            // which rounds the corners. The first curve has its control point at its own start and
            // so is a straight line, as is the closing edge; the first tip stays sharp.
            const QPointF middle = (previous + point) / 2;
            path.quadTo(previous, middle);
        }
        previous = point;
    }
    path.closeSubpath();
    return path;
}

void puff(QPainter& p, QPointF at, double r, int alpha, const QColor& smoke)
{
    // The gradient sits off centre: at the upper left rim it is only about halfway and the puff
    // keeps its full alpha, while the lower right rim lies beyond 1.1 r and is fully clear.
    QRadialGradient g(at + QPointF(-0.3 * r, -0.35 * r), r * 1.1);
    g.setColorAt(0, with_alpha(smoke.lighter(140), alpha));
    g.setColorAt(0.7, with_alpha(smoke, alpha));
    g.setColorAt(1, with_alpha(smoke.darker(130), 0));
    p.setBrush(g);
    p.drawEllipse(at, r, r);
}

}  // namespace

void BlastPainter::paint(QPainter& p, Stage stage, QPointF centre) const
{
    p.save();
    p.translate(centre);
    p.setPen(Qt::NoPen);
    switch (stage) {
    case Stage::Flash: paint_flash(p); break;
    case Stage::Fireball: paint_fireball(p); break;
    case Stage::Smoke: paint_smoke(p); break;
    case Stage::Wisps: paint_wisps(p); break;
    }
    p.restore();
}

void BlastPainter::paint_flash(QPainter& p) const
{
    QRadialGradient halo(QPointF(0, 0), 19);
    halo.setColorAt(0, QColor(255, 255, 255, 255));
    halo.setColorAt(0.35, QColor(255, 250, 180, 240));
    halo.setColorAt(0.7, QColor(255, 190, 40, 150));
    halo.setColorAt(1, QColor(255, 120, 0, 0));
    p.setBrush(halo);
    p.drawEllipse(QPointF(0, 0), 19, 19);

    // Star of rays, alternately long and short.
    QPainterPath star;
    const int rays = 12;
    for (int i = 0; i < rays * 2; ++i) {
        const double angle = std::numbers::pi * i / rays + 0.13;
        // Odd steps are hollows, even ones tips: the radii run 19, 4.5, 14, 4.5, 19 and so on, 15
        // degrees apart. The number of rays has to be even for long and short to alternate all the
        // way round.
        const double radius = (i % 2) ? 4.5 : ((i / 2) % 2 ? 14.0 : 19.0);
        const QPointF point(radius * std::cos(angle), radius * std::sin(angle));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.setBrush(QColor(255, 255, 235, 235));
    p.drawPath(star);
    p.setBrush(QColor(255, 255, 255));
    // Wider than the hollows at 4.5, so the star's inner notches vanish under the core.
    p.drawEllipse(QPointF(0, 0), 6, 6);
}

void BlastPainter::paint_fireball(QPainter& p) const
{
    // Three ragged layers of flame, hottest inside, with sparks flying off.
    struct Layer {
        int points;
        double low;
        double high;
        std::uint32_t seed;
        QColor inner;
        QColor outer;
    };
    const Layer layers[] = {
        {18, 11.0, 18.0, 7, QColor(255, 130, 20, 240), QColor(180, 30, 10, 220)},
        {14, 8.0, 13.5, 3, QColor(255, 225, 90), QColor(255, 120, 20)},
        {10, 4.0, 7.5, 11, QColor(255, 255, 245), QColor(255, 235, 120)},
    };
    // Largest first, since each layer covers the middle of the one before.
    for (const Layer& layer : layers) {
        const QPainterPath flame = ragged_blob(layer.points, layer.low, layer.high, layer.seed);
        QRadialGradient heat(QPointF(0, 0), layer.high);
        heat.setColorAt(0, layer.inner);
        heat.setColorAt(1, layer.outer);
        p.setBrush(heat);
        p.drawPath(flame);
    }

    SeededRandom random(5);
    p.setPen(QPen(QColor(255, 235, 140, 230), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        // The jitter is at most 0.6 of a 45 degree sector, or 27 degrees, which leaves at least 18
        // between neighbouring sparks. For i = 2 and a draw of 0.3 the angle is 103.5 degrees.
        const double angle = 2 * std::numbers::pi * (i + random.between(0, 0.6)) / 8;
        const double from = random.between(14, 16);
        const QPointF direction(std::cos(angle), std::sin(angle));
        p.drawLine(direction * from, direction * (from + 3));
    }
}

void BlastPainter::paint_smoke(QPainter& p) const
{
    struct Cloud {
        QPointF at;
        double r;
    };
    const Cloud clouds[] = {{{-8, 4}, 8.5}, {{7, 5}, 8.5}, {{0, -3}, 10}, {{-6, -9}, 7}, {{7, -8}, 7}, {{0, 9}, 7.5}};
    for (const Cloud& c : clouds)
        puff(p, c.at, c.r, 215, smoke_);

    // Laid over the puffs, so the glow seems to come through the smoke.
    QRadialGradient ember(QPointF(0, 3), 8);
    ember.setColorAt(0, QColor(255, 160, 40, 200));
    ember.setColorAt(1, QColor(255, 80, 0, 0));
    p.setBrush(ember);
    p.drawEllipse(QPointF(0, 3), 8, 8);
}

void BlastPainter::paint_wisps(QPainter& p) const
{
    // What is left of the smoke: thin, soft and drifting upwards.
    struct Cloud {
        QPointF at;
        double r;
    };
    // The centres sit higher on average than those of the smoke, and alpha peaks at 85 instead of
    // 215. Each haze fades to nothing at its own radius, leaving no visible edge.
    const Cloud clouds[] = {{{-8, -7}, 7.5}, {{5, -12}, 6.5}, {{9, 1}, 6.5}, {{-3, 5}, 6}, {{-1, -3}, 5}};
    for (const Cloud& c : clouds) {
        QRadialGradient haze(c.at, c.r);
        haze.setColorAt(0, with_alpha(smoke_, 85));
        haze.setColorAt(0.5, with_alpha(smoke_, 55));
        haze.setColorAt(1, with_alpha(smoke_, 0));
        p.setBrush(haze);
        p.drawEllipse(c.at, c.r, c.r);
    }
}
