/*
 * Paints the program icon on a transparent square, in coordinates of a 256 x 256 design that are
 * scaled to the wanted size. BallPainter draws the balls; the look must hold red, and above 32
 * pixels also green and blue, since a missing colour makes the lookup throw.
 */
#include "IconPainter.h"

#include "BallPainter.h"

#include <QPainter>
#include <QRadialGradient>

void IconPainter::paint_ball(QPainter& p, QPointF centre, double r, const QString& colour) const
{
    p.save();
    p.translate(centre);
    BallPainter(look_).paint_sphere(p, r, look_.balls.at(colour));
    p.restore();
}

QImage IconPainter::icon(int size) const
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    if (size <= 32) {
        paint_ball(p, QPointF(128, 128), 120, "red");
    } else {
        // Soft common shadow, then back to front.
        p.save();
        p.translate(136, 222);
        // Flattens circle and gradient together into an ellipse of radii 118 and 23.6; the restore
        // below keeps the balls round.
        p.scale(1.0, 0.2);
        QRadialGradient shade(QPointF(0, 0), 118);
        shade.setColorAt(0, QColor(0, 0, 0, 110));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawEllipse(QPointF(0, 0), 118, 118);
        p.restore();
        paint_ball(p, QPointF(172, 82), 70, "blue");
        paint_ball(p, QPointF(82, 98), 72, "green");
        paint_ball(p, QPointF(140, 160), 86, "red");
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
