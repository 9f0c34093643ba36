#include "CursorPainter.h"

#include <QPainter>

namespace {

QPainterPath roundedRect(double x, double y, double w, double h, double radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), radius, radius);
    return path;
}

}  // namespace

// A right hand seen from the back, index finger pointing up with its tip at
// the origin; the fist lies below and to the right, the thumb to the left.
QPainterPath CursorPainter::handOutline(Thumb thumb)
{
    QPainterPath hand = roundedRect(-2.5, 0, 5, 15, 2.5);
    hand = hand.united(roundedRect(-2.5, 11, 16, 11, 3));
    hand = hand.united(roundedRect(2, 9, 4, 6, 2));
    hand = hand.united(roundedRect(6, 10, 4, 6, 2));
    hand = hand.united(roundedRect(10, 11, 3.5, 6, 1.75));
    if (thumb == Thumb::Out)
        hand = hand.united(roundedRect(-7.5, 13.5, 8, 4.6, 2.3));
    return hand.simplified();
}

void CursorPainter::paintHand(QPainter& p, const QTransform& placement, Thumb thumb)
{
    p.save();
    p.setTransform(placement);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawPath(handOutline(thumb));
    // Creases between the curled fingers.
    p.drawLine(QPointF(6, 12), QPointF(6, 15));
    p.drawLine(QPointF(10, 13), QPointF(10, 16));
    if (thumb == Thumb::Folded)
        p.drawPath(roundedRect(-0.5, 16, 9, 4, 2));
    p.drawRect(QRectF(-1.5, 22, 14, 4));
    p.restore();
}

QTransform CursorPainter::pointingPlacement()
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

QImage CursorPainter::pickHand() const
{
    QImage image = blank();
    QPainter p(&image);
    paintHand(p, pointingPlacement(), Thumb::Folded);
    p.end();
    return twoColour(image);
}

QImage CursorPainter::pickHand2() const
{
    QImage image = blank();
    QPainter p(&image);
    QTransform placement;
    placement.translate(3.5, 11.5);
    placement.rotate(-90);
    placement.scale(-1, 1);  // fist below the finger, thumb above
    paintHand(p, placement, Thumb::Out);
    p.end();
    return twoColour(image);
}

QImage CursorPainter::noHand() const
{
    QImage image = blank();
    QPainter p(&image);
    paintHand(p, pointingPlacement(), Thumb::Folded);
    paintStopSign(p, QPointF(23, 23));
    p.end();
    return twoColour(image);
}

void CursorPainter::paintStopSign(QPainter& p, QPointF centre)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 8.5, 8.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 2.4));
    p.drawEllipse(centre, 6.2, 6.2);
    p.drawLine(centre + QPointF(-4.4, -4.4), centre + QPointF(4.4, 4.4));
    p.restore();
}

// Every pixel becomes transparent, black or white: cursors have no shades.
QImage CursorPainter::twoColour(const QImage& image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if (qAlpha(row[x]) < 128)
                row[x] = qRgba(0, 0, 0, 0);
            else
                row[x] = qGray(row[x]) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
    }
    return result;
}
