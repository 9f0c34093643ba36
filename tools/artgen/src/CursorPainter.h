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

    QImage pick_hand() const;
    QImage pick_hand2() const;
    QImage no_hand() const;

private:
    // Pointing straight up the thumb lies folded over the fist; sideways it sticks out.
    enum class Thumb { Folded, Out };

    static QPainterPath hand_outline(Thumb thumb);
    static void paint_hand(QPainter& p, const QTransform& placement, Thumb thumb);
    static void paint_stop_sign(QPainter& p, QPointF centre);
    static QImage blank();
    static QImage two_colour(const QImage& image);
    static QTransform pointing_placement();
};
