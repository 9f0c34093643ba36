/*
 * Paints one piece as a stack of translucent and solid layers, where later layers cover earlier
 * ones and the order of drawing therefore matters. A piece starts with its shadow in picture
 * coordinates; the painter then moves to a space with the piece's centre at the origin, and the
 * kind decides which body is drawn there. Lengths in that space are fractions of the radius, so
 * the drawing holds at any size. Since y grows downwards in QPainter, negative offsets put the
 * highlights at the upper left.
 */
#include "BallPainter.h"

#include "ColourMath.h"
#include "SymbolPainter.h"
#include "engine/LibraryNames.h"

#include <QConicalGradient>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

using colourmath::mix;
using colourmath::with_alpha;

namespace {

// The outline of the ball about the origin, used as a clip so that inner light does not spill over
// the rim.
QPainterPath circle(double r)
{
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), r, r);
    return path;
}

}  // namespace

// A kind other than the three special ones is looked up among the ball colours, so it must have an
// entry there. The shadow comes first to lie under the piece.
void BallPainter::paint_piece(QPainter& p, const QString& kind, const BallPose& pose) const
{
    const bool is_dynamite = kind == library_names::kDynamite;
    // The shadow is drawn outside ball space because it has its own centre on the floor and must
    // not take on the squash. The bar is longer than a ball, so its shadow is stretched by a
    // quarter.
    paint_shadow(p, pose, is_dynamite ? 1.25 : 1.0);
    p.save();
    enter_ball_space(p, pose);
    const double r = pose.radius;
    if (is_dynamite)
        paint_dynamite(p, r, pose.spark_phase);
    else if (kind == library_names::kJoker)
        paint_joker(p, r);
    else if (kind == library_names::kQuestion)
        paint_quest(p, r);
    else
        paint_sphere(p, r, look_.balls.at(kind), look_.symbol_of(kind));
    p.restore();
}

// Leaves the changed transform on the painter, so the caller has to save before and restore after.
// Translating before scaling makes the squash work about the piece's centre; the other way round,
// a squash_y of 0.5 would draw a centre at y 40 at y 20.
void BallPainter::enter_ball_space(QPainter& p, const BallPose& pose) const
{
    p.translate(pose.centre);
    p.scale(pose.squash_x, pose.squash_y);
}

// Draws a circle and flattens it by scaling, so the gradient is flattened along with the outline.
// With radius 14.5, length 1 and shadow_scale 1, rx is 13.775 and ry 4.64, a ratio of about 0.34.
void BallPainter::paint_shadow(QPainter& p, const BallPose& pose, double length) const
{
    const double rx = pose.radius * 0.95 * length * pose.shadow_scale;
    const double ry = pose.radius * 0.32 * pose.shadow_scale;
    // Skips a shadow too small to see and keeps the division by rx below away from zero.
    if (rx <= 0.2)
        return;
    p.save();
    p.translate(pose.floor);
    p.scale(1.0, ry / rx);
    QRadialGradient shade(QPointF(0, 0), rx);
    const int strength = look_.finish == BallFinish::Glass ? 120 : 110;
    shade.setColorAt(0, QColor(0, 0, 0, strength));
    shade.setColorAt(0.55, QColor(0, 0, 0, strength / 2));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

// On glass the symbol goes on top, after the body with its reflections; on a glossy ball it goes
// between body and gloss. Pen and brush are left changed for the caller.
void BallPainter::paint_sphere(QPainter& p, double r, const BallColours& colours,
                               std::optional<BallSymbol> symbol) const
{
    if (look_.finish == BallFinish::Glass) {
        paint_glass(p, r, colours);
        if (symbol)
            SymbolPainter::paint(p, *symbol, r, colours);
        return;
    }
    paint_glossy_body(p, r, colours);
    // Under the gloss, as if printed on the ball.
    if (symbol)
        SymbolPainter::paint(p, *symbol, r, colours);
    paint_specular(p, r);
}

void BallPainter::paint_glossy_body(QPainter& p, double r, const BallColours& c) const
{
    p.setPen(Qt::NoPen);
    // The focal point lies up and to the left of the centre, and the stops run from there to the
    // rim, which makes the light seem to come from that side.
    QRadialGradient body(QPointF(0, 0), r, QPointF(-0.36 * r, -0.42 * r));
    body.setColorAt(0.0, c.light);
    body.setColorAt(0.22, mix(c.light, c.mid, 0.6));
    body.setColorAt(0.5, c.mid);
    body.setColorAt(0.82, mix(c.mid, c.dark, 0.6));
    body.setColorAt(1.0, c.dark);
    p.setBrush(body);
    p.drawEllipse(QPointF(0, 0), r, r);

    // Light thrown back from the tile brightens the lower rim.
    p.save();
    // The bounce circle reaches down to 0.95r + 0.75r = 1.7r, so without the clip it would glow
    // below the ball.
    p.setClipPath(circle(r));
    QRadialGradient bounce(QPointF(0.12 * r, 0.95 * r), 0.75 * r);
    bounce.setColorAt(0, with_alpha(mix(c.mid, c.light, 0.45), 150));
    bounce.setColorAt(1, with_alpha(c.mid, 0));
    p.setBrush(bounce);
    p.drawEllipse(QPointF(0.12 * r, 0.95 * r), 0.75 * r, 0.75 * r);
    p.restore();
}

// The opacity grows from 140 near the focal point to 255 at the rim, so the background shows
// through the middle and the edge stays firm.
void BallPainter::paint_glass(QPainter& p, double r, const BallColours& c) const
{
    p.setPen(Qt::NoPen);
    QRadialGradient body(QPointF(0, 0), r, QPointF(-0.2 * r, -0.25 * r));
    body.setColorAt(0.0, with_alpha(mix(c.mid, c.light, 0.3), 140));
    body.setColorAt(0.6, with_alpha(c.mid, 190));
    body.setColorAt(0.9, with_alpha(mix(c.mid, c.dark, 0.6), 235));
    body.setColorAt(1.0, with_alpha(c.dark, 255));
    p.setBrush(body);
    p.drawEllipse(QPointF(0, 0), r, r);

    // Light focused through the glass gathers at the far side.
    p.save();
    p.setClipPath(circle(r));
    QRadialGradient caustic(QPointF(0.22 * r, 0.52 * r), 0.55 * r);
    caustic.setColorAt(0, with_alpha(c.light, 235));
    caustic.setColorAt(0.5, with_alpha(mix(c.light, c.mid, 0.5), 120));
    caustic.setColorAt(1, with_alpha(c.mid, 0));
    p.setBrush(caustic);
    // The ellipse ends at 0.52r + 0.5r = 1.02r, just past the rim, where the clip trims it. Its
    // sides go beyond the gradient's radius of 0.55r and are fully transparent there.
    p.drawEllipse(QPointF(0.22 * r, 0.52 * r), 0.62 * r, 0.5 * r);
    p.restore();

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(with_alpha(c.light, 110), r * 0.06));
    // A pen 0.06r wide centred on 0.95r covers 0.92r to 0.98r, so the ring stays inside the ball.
    p.drawEllipse(QPointF(0, 0), r * 0.95, r * 0.95);

    // A sharp window-shaped reflection instead of a soft glow.
    p.setPen(Qt::NoPen);
    p.save();
    p.translate(-0.38 * r, -0.42 * r);
    p.rotate(-38);
    QLinearGradient window(0, -0.16 * r, 0, 0.16 * r);
    window.setColorAt(0, QColor(255, 255, 255, 245));
    window.setColorAt(1, QColor(255, 255, 255, 90));
    p.setBrush(window);
    p.drawRoundedRect(QRectF(-0.3 * r, -0.14 * r, 0.6 * r, 0.28 * r), 0.12 * r, 0.12 * r);
    p.restore();
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(0.42 * r, 0.3 * r), 0.07 * r, 0.07 * r);
}

// The circle is flattened first and tilted afterwards, as the painter applies the last transform
// first. Its centre is about 0.56r from the middle and it reaches at most 0.4r further, so it
// stays inside the ball without a clip.
void BallPainter::paint_specular(QPainter& p, double r) const
{
    p.save();
    p.setPen(Qt::NoPen);
    p.translate(-0.34 * r, -0.44 * r);
    p.rotate(-35);
    p.scale(1.0, 0.66);
    QRadialGradient glow(QPointF(0, 0), 0.4 * r);
    glow.setColorAt(0, QColor(255, 255, 255, 235));
    glow.setColorAt(0.4, QColor(255, 255, 255, 150));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 0), 0.4 * r, 0.4 * r);
    p.restore();
}

void BallPainter::paint_joker(QPainter& p, double r) const
{
    p.setPen(Qt::NoPen);
    QConicalGradient rainbow(QPointF(0, 0), 90);
    const char* hues[] = {"#ff2a2a", "#ffd21a", "#2ed838", "#2ad6ff", "#2a4cff", "#b02aff", "#ff2a2a"};
    // Seven stops divide the turn into six equal parts. The first and last hue are the same red,
    // so the circle closes without a visible seam.
    for (int i = 0; i < 7; ++i)
        rainbow.setColorAt(i / 6.0, QColor(hues[i]));
    p.setBrush(rainbow);
    p.drawEllipse(QPointF(0, 0), r, r);

    // A white core blends the colours in the middle, darkened rim makes it round.
    QRadialGradient shade(QPointF(0, 0), r, QPointF(-0.3 * r, -0.35 * r));
    shade.setColorAt(0.0, QColor(255, 255, 255, 230));
    shade.setColorAt(0.3, QColor(255, 255, 255, 60));
    shade.setColorAt(0.6, QColor(0, 0, 0, 0));
    shade.setColorAt(0.88, QColor(0, 0, 0, 70));
    shade.setColorAt(1.0, QColor(0, 0, 0, 170));
    p.setBrush(shade);
    p.drawEllipse(QPointF(0, 0), r, r);
    paint_specular(p, r);
}

void BallPainter::paint_quest(QPainter& p, double r) const
{
    paint_sphere(p, r, look_.quest_ball);

    QFont font("Liberation Serif");
    font.setBold(true);
    // The size is arbitrary: the glyph becomes an outline that is scaled to a height of 1.15r by
    // its measured box, so font metrics do not affect the result.
    font.setPixelSize(100);
    QPainterPath mark;
    mark.addText(0, 0, font, "?");
    const QRectF box = mark.boundingRect();
    const double scale = 1.15 * r / box.height();
    QTransform fit;
    // The translation is written last but acts on the points first: it centres the glyph on the
    // origin in font units, and the scale then shrinks it about that point.
    fit.scale(scale, scale);
    fit.translate(-box.center().x(), -box.center().y());
    mark = fit.map(mark);

    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    // A pale copy set slightly lower and to the right of the dark one leaves a light edge beside
    // the mark.
    p.drawPath(mark.translated(0.05 * r, 0.08 * r));
    QLinearGradient ink(0, -0.6 * r, 0, 0.6 * r);
    ink.setColorAt(0, QColor("#3050c0"));
    ink.setColorAt(1, QColor("#0c1650"));
    p.setBrush(ink);
    p.drawPath(mark.translated(0, 0.04 * r));
    p.restore();
    // Painted again after the mark so that the gloss runs over it as well.
    paint_specular(p, r);
}

// The bar is drawn lying along the x axis in a turned frame, and its right end with the fuse
// points up to the right.
void BallPainter::paint_dynamite(QPainter& p, double r, int spark_phase) const
{
    const double length = 1.7 * r;
    const double thick = 0.7 * r;
    const double cap_rx = 0.13 * r;
    // Shifted down and left so the fuse and its spark stay on the square.
    const QPointF offset(-0.12 * r, 0.2 * r);
    p.save();
    p.translate(offset);
    p.rotate(-35);
    p.setPen(Qt::NoPen);

    QLinearGradient body(0, -thick / 2, 0, thick / 2);
    body.setColorAt(0.0, QColor("#6a0a08"));
    body.setColorAt(0.2, QColor("#d0281e"));
    body.setColorAt(0.36, QColor("#ff8a6c"));
    body.setColorAt(0.55, QColor("#d8301f"));
    body.setColorAt(1.0, QColor("#4a0404"));
    p.setBrush(body);
    // The rounded far end goes first and the rectangle covers its inner half; both use the same
    // gradient, so no seam shows.
    p.drawEllipse(QPointF(-length / 2, 0), cap_rx, thick / 2);
    p.drawRect(QRectF(-length / 2, -thick / 2, length, thick));

    // Paper wrapper band around the middle.
    QLinearGradient band(0, -thick / 2, 0, thick / 2);
    band.setColorAt(0.0, QColor("#7a6a40"));
    band.setColorAt(0.35, QColor("#fff4cc"));
    band.setColorAt(1.0, QColor("#6a5a30"));
    p.setBrush(band);
    p.drawRect(QRectF(-0.2 * r, -thick / 2, 0.4 * r, thick));
    p.setBrush(QColor(90, 20, 10, 200));
    p.drawRect(QRectF(-0.2 * r, -thick / 2, 0.4 * r, thick * 0.08));
    p.drawRect(QRectF(-0.2 * r, thick / 2 - thick * 0.08, 0.4 * r, thick * 0.08));

    // Cut end with the fuse hole.
    QRadialGradient face(QPointF(length / 2, -0.1 * thick), thick / 2);
    face.setColorAt(0, QColor("#ffd2b0"));
    face.setColorAt(1, QColor("#b0502c"));
    p.setBrush(face);
    p.drawEllipse(QPointF(length / 2, 0), cap_rx, thick / 2);
    p.setBrush(QColor("#301008"));
    p.drawEllipse(QPointF(length / 2, 0), cap_rx * 0.45, thick * 0.12);

    QPainterPath fuse(QPointF(length / 2, 0));
    const QPointF tip(length / 2 + 0.42 * r, -0.45 * r);
    fuse.cubicTo(QPointF(length / 2 + 0.3 * r, 0.1 * r), QPointF(length / 2 + 0.1 * r, -0.35 * r), tip);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor("#3a2a1a"), 0.16 * r, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse);
    p.setPen(QPen(QColor("#b09a70"), 0.06 * r, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse.translated(-0.02 * r, -0.03 * r));
    p.restore();

    // The restore above dropped the turned frame, so the fuse tip is turned here by hand, and the
    // angle must match the rotate call. The tip at (1.27r, -0.45r) becomes about (0.78r, -1.10r),
    // and with the offset the spark sits near (0.66r, -0.90r).
    const double angle = -35 * std::numbers::pi / 180;
    const QPointF spark(tip.x() * std::cos(angle) - tip.y() * std::sin(angle),
                        tip.x() * std::sin(angle) + tip.y() * std::cos(angle));
    paint_spark(p, spark + offset, 0.3 * r, spark_phase);
}

// The phase picks the size from six steps and turns the rays by 17 degrees per phase. Phase 7 uses
// entry 1, a factor of 0.8, and turns by 119 degrees. The phase must not be negative, since the
// remainder would then index before the table.
void BallPainter::paint_spark(QPainter& p, QPointF at, double size, int phase) const
{
    static const double kFlicker[] = {1.0, 0.8, 1.15, 0.9, 1.25, 0.85};
    const double s = size * kFlicker[phase % 6];
    p.save();
    p.translate(at);
    p.setPen(Qt::NoPen);
    QRadialGradient glow(QPointF(0, 0), s);
    glow.setColorAt(0, QColor(255, 255, 230, 255));
    glow.setColorAt(0.3, QColor(255, 220, 60, 230));
    glow.setColorAt(0.7, QColor(255, 120, 0, 110));
    glow.setColorAt(1, QColor(255, 80, 0, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 0), s, s);
    p.rotate(phase * 17);
    p.setPen(QPen(QColor(255, 250, 200, 230), s * 0.14, Qt::SolidLine, Qt::RoundCap));
    for (int ray = 0; ray < 4; ++ray) {
        p.drawLine(QPointF(0, 0), QPointF(0, -s * 1.3));
        p.rotate(90);
    }
    p.restore();
}
