/*
 * Draws the pointers as vector shapes and then reduces them to black, white and transparent. Each
 * starts from a blank image, places one common hand with a transform, adds a stop sign where
 * needed, and goes through the colour reduction last. The hand is drawn around its finger tip at
 * the origin, so the translation in a placement decides where the tip lands.
 */
#include "CursorPainter.h"

#include <QPainter>

namespace {

QPainterPath rounded_rect(double x, double y, double w, double h, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    return path;
}

}  // namespace

// A right hand seen from the back, index finger pointing up with its tip at
// the origin; the fist lies below and to the right, the thumb to the left.
QPainterPath CursorPainter::hand_outline(Thumb thumb)
{
    // Uniting the rounded boxes removes the edges inside the hand, so the pen traces only the
    // outer contour.
    QPainterPath hand = rounded_rect(-2.5, 0, 5, 15, 2.5);
    hand = hand.united(rounded_rect(-2.5, 11, 16, 11, 3));
    hand = hand.united(rounded_rect(2, 9, 4, 6, 2));
    hand = hand.united(rounded_rect(6, 10, 4, 6, 2));
    hand = hand.united(rounded_rect(10, 11, 3.5, 6, 1.75));
    if (thumb == Thumb::Out)
        hand = hand.united(rounded_rect(-7.5, 13.5, 8, 4.6, 2.3));
    return hand.simplified();
}

void CursorPainter::paint_hand(QPainter& p, const QTransform& placement, Thumb thumb)
{
    p.save();
    p.setTransform(placement);
    // Width 0 is a cosmetic pen, one pixel wide under any placement.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawPath(hand_outline(thumb));
    // Creases between the curled fingers.
    p.drawLine(QPointF(6, 12), QPointF(6, 15));
    p.drawLine(QPointF(10, 13), QPointF(10, 16));
    if (thumb == Thumb::Folded)
        p.drawPath(rounded_rect(-0.5, 16, 9, 4, 2));
    p.drawRect(QRectF(-1.5, 22, 14, 4));
    p.restore();
}

QTransform CursorPainter::pointing_placement()
{
    QTransform placement;
    placement.translate(3.5, 2.5);
    return placement;
}

QImage CursorPainter::blank()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

QImage CursorPainter::pick_hand() const
{
    QImage image = blank();
    QPainter p(&image);
    paint_hand(p, pointing_placement(), Thumb::Folded);
    p.end();
    return two_colour(image);
}

QImage CursorPainter::pick_hand2() const
{
    QImage image = blank();
    QPainter p(&image);
    QTransform placement;
    // A point goes through these in reverse order: mirror, turn, shift. The point (0, 15) down the
    // finger turns to (15, 0) and lands at (18.5, 11.5), right of the tip.
    placement.translate(3.5, 11.5);
    placement.rotate(-90);
    placement.scale(-1, 1);  // fist below the finger, thumb above
    paint_hand(p, placement, Thumb::Out);
    p.end();
    return two_colour(image);
}

QImage CursorPainter::no_hand() const
{
    QImage image = blank();
    QPainter p(&image);
    paint_hand(p, pointing_placement(), Thumb::Folded);
    paint_stop_sign(p, QPointF(23, 23));
    p.end();
    return two_colour(image);
}

void CursorPainter::paint_stop_sign(QPainter& p, QPointF centre)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white disc sets the sign off from the hand: the ring reaches 6.2 + 1.2 = 7.4, which
    // leaves a white rim of 1.1.
    p.drawEllipse(centre, 8.5, 8.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 2.4));
    p.drawEllipse(centre, 6.2, 6.2);
    p.drawLine(centre + QPointF(-4.4, -4.4), centre + QPointF(4.4, 4.4));
    p.restore();
}

// Every pixel becomes transparent, black or white: cursors have no shades.
QImage CursorPainter::two_colour(const QImage& image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Less than half opaque drops out; the rest goes by its grey value, so the smooth
            // edges of the stop sign become hard.
            if (qAlpha(row[x]) < 128)
                row[x] = qRgba(0, 0, 0, 0);
            else
                row[x] = qGray(row[x]) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return result;
}
