#pragma once

#include <QImage>
#include <QPainterPath>
#include <QTransform>

// The 32 x 32 mouse pointers, black and white on transparency.
//   pickhand:  pointing hand, finger tip (hot spot) at 3,3
//   pickhand2: hand pointing left, finger tip at 3,11
//   nohand:    pointing hand with a "not allowed" sign, hot spot 3,3
class CursorPainter {
public:
    static constexpr int kSize = 32;

    QImage pickHand() const;
    QImage pickHand2() const;
    QImage noHand() const;

private:
    // Pointing straight up the thumb lies folded over the fist; sideways it sticks out.
    enum class Thumb { Folded, Out };

    static QPainterPath handOutline(Thumb thumb);
    static void paintHand(QPainter& p, const QTransform& placement, Thumb thumb);
    static void paintStopSign(QPainter& p, QPointF centre);
    static QImage blank();
    static QImage twoColour(const QImage& image);
    static QTransform pointingPlacement();
};
