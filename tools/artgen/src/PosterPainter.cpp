/*
 * Paints pictures with lettering in layers: a gradient backdrop with a glow and a border, then
 * shaded balls, then outlined text, so later layers cover earlier ones. Text becomes a path that
 * is fitted to a box before painting, so its size follows from the box and not from a font size.
 * The title and the game-over picture share the private helpers and have fixed sizes, while the
 * caption fills its own flat background and scales its painter by the factor. Colours come from
 * the look, which is held by reference and must outlive the painter.
 */
#include "PosterPainter.h"

#include "BallPainter.h"
#include "ColourMath.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

using colourmath::mix;
using colourmath::with_alpha;

namespace {

// Text as a path centred on `centre`, as large as fits into width x height.
QPainterPath lettering(const QString& text, const QFont& font, QPointF centre, double width, double height)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // The smaller ratio wins, so the text keeps its proportions and touches one pair of sides: a
    // 300 x 80 outline fitted into 176 x 40 gets min(0.5, 0.587) = 0.5 and ends up 150 x 40. The
    // text needs a visible outline, as both sides of its box are divisors.
    const double scale = std::min(height / box.height(), width / box.width());
    QTransform fit;
    // Points pass through these steps last to first: the middle of the box moves to the origin, is
    // scaled there, then moves to `centre`.
    fit.translate(centre.x(), centre.y());
    fit.scale(scale, scale);
    fit.translate(-box.center().x(), -box.center().y());
    return fit.map(path);
}

QFont font(const char* family, bool italic)
{
    QFont f(family);
    f.setBold(true);
    f.setItalic(italic);
    // The size is arbitrary because lettering() rescales the outline; pixels keep it independent
    // of the screen's resolution.
    f.setPixelSize(100);
    return f;
}

}  // namespace

void PosterPainter::paint_backdrop(QPainter& p, const QRect& area, const QColor& top, const QColor& bottom) const
{
    QLinearGradient sky(0, area.top(), 0, area.bottom());
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(area, sky);

    QRadialGradient glow(QPointF(area.center().x(), area.top() + area.height() * 0.38), area.width() * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 70));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    // Beyond its radius the gradient continues with the last, fully transparent stop, so filling
    // the whole area leaves the corners as they are.
    p.fillRect(area, glow);

    p.setPen(mix(bottom, QColor(Qt::white), 0.45));
    p.setBrush(Qt::NoBrush);
    // An outline is drawn at left + width, which for a 193 wide image is x = 193, just outside;
    // the shrink brings the right and bottom edges back in.
    p.drawRect(area.adjusted(0, 0, -1, -1));
}

void PosterPainter::paint_lettering(QPainter& p, const QPainterPath& text, const QColor& light,
                                    const QColor& dark) const
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawPath(text.translated(2.5, 3));

    const QRectF box = text.boundingRect();
    QLinearGradient gold(0, box.top(), 0, box.bottom());
    gold.setColorAt(0, light);
    // The two stops close to the middle make an abrupt step from light to dark, which reads as
    // polished metal.
    gold.setColorAt(0.48, mix(light, dark, 0.45));
    gold.setColorAt(0.52, dark);
    gold.setColorAt(1, mix(dark, light, 0.35));
    p.setPen(QPen(mix(dark, QColor(Qt::black), 0.65), 1.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(text);
}

void PosterPainter::paint_ball(QPainter& p, QPointF at, double r, const QString& colour) const
{
    p.save();
    p.translate(at.x() + r * 0.15, at.y() + r * 0.95);
    // Flattening the painter turns circle and gradient into the same ellipse: for r = 10 it
    // reaches 10 sideways and 3 up and down, centred 9.5 below the ball's centre. The restore must
    // come before the ball, or that would be flattened too.
    p.scale(1.0, 0.3);
    QRadialGradient shade(QPointF(0, 0), r);
    shade.setColorAt(0, QColor(0, 0, 0, 120));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QPointF(0, 0), r, r);
    p.restore();

    p.save();
    p.translate(at);
    BallPainter(look_).paint_sphere(p, r, look_.balls.at(colour), look_.symbol_of(colour));
    p.restore();
}

QImage PosterPainter::title() const
{
    QImage image(193, 145, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint_backdrop(p, image.rect(), look_.poster_top, look_.poster_bottom);

    const QString colours[] = {"red", "yellow", "green", "lblue", "blue", "purple", "black"};
    for (int i = 0; i < 7; ++i) {
        const double x = 24 + i * 24.2;
        // Half a sine wave lifts the row into an arch: the end balls sit at y = 110 and the middle
        // one, i = 3, at 101. The 24.2 step is wider than a ball's diameter of 22, so neighbours
        // do not overlap.
        const double y = 110 - 9 * std::sin((i / 6.0) * 3.14159);
        paint_ball(p, QPointF(x, y), 11, colours[i]);
    }
    paint_lettering(p, lettering("Orbeline", font("Liberation Serif", true), QPointF(96, 50), 176, 40),
                    look_.lettering_light, look_.lettering_dark);
    return image;
}

QImage PosterPainter::game_over() const
{
    QImage image(265, 103, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paint_backdrop(p, image.rect(), mix(look_.poster_top, QColor(Qt::black), 0.6),
                   mix(look_.alarm_dark, QColor(Qt::black), 0.8));

    paint_ball(p, QPointF(24, 28), 12, "red");
    paint_ball(p, QPointF(19, 74), 10, "blue");
    paint_ball(p, QPointF(244, 28), 10, "green");
    paint_ball(p, QPointF(241, 74), 12, "yellow");
    paint_lettering(p, lettering("Game Over", font("Liberation Sans", false), QPointF(132, 50), 178, 44),
                    look_.alarm_light, look_.alarm_dark);
    return image;
}

QImage PosterPainter::next_caption(int factor) const
{
    QImage image(97 * factor, 33 * factor, QImage::Format_RGB32);
    image.fill(QColor("#c0c0c0"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are those of the 97 x 33 caption, so larger factors redraw the
    // shapes at full sharpness.
    p.scale(factor, factor);
    const QPainterPath text = lettering("Next", font("Liberation Sans", true), QPointF(48, 16), 50, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawPath(text.translated(1, 1));
    // The span is a little taller than the text, which is at most 17 high around y = 16 and so
    // lies within 7.5 to 24.5.
    QLinearGradient ink(0, 6, 0, 26);
    ink.setColorAt(0, mix(look_.poster_bottom, QColor(Qt::white), 0.1));
    ink.setColorAt(1, look_.poster_top);
    p.setBrush(ink);
    p.drawPath(text);

    // Small arrows pointing down at the preview balls.
    for (double x : {11.0, 85.0}) {
        // The arrows stand 37 to either side of the text's centre at 48, clear of the lettering,
        // which spans 23 to 73 at most.
        QPainterPath arrow;
        arrow.moveTo(x - 5, 12);
        arrow.lineTo(x + 5, 12);
        arrow.lineTo(x, 20);
        arrow.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawPath(arrow.translated(1, 1));
        p.setBrush(look_.poster_bottom);
        p.drawPath(arrow);
    }
    return image;
}
