/*
 * Draws the digits 0 to 9 as seven-segment displays, one picture per digit. Shapes are laid out in
 * 1x pixels and the painter is scaled by the factor, so larger sets are drawn anew and not
 * enlarged. A bit mask per digit says which segments are lit, and its bit order must agree with
 * the order of the shapes.
 */
#include "LcdDigits.h"

#include "ColourMath.h"
#include "engine/LibraryNames.h"
#include "protocol/CoreText.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <array>

using colourmath::mix;
using colourmath::with_alpha;

namespace {

// Segments a..g: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr std::array<unsigned char, 10> kSegmentsOfDigit
    = {0b0111111, 0b0000110, 0b1011011, 0b1001111, 0b1100110, 0b1101101, 0b1111101, 0b0000111, 0b1111111, 0b1101111};

// Centre lines of the outer segments in 1x pixels; the strokes reach half of kThick to either
// side.
constexpr double kLeft = 6.0;
constexpr double kRight = 24.0;
constexpr double kTop = 5.0;
constexpr double kBottom = 40.0;
constexpr double kThick = 4.0;
// Taken off both ends of a segment, so that neighbours meeting at a corner stay visibly apart.
constexpr double kGap = 0.6;

// A bar with pointed ends, given by its centre line. At y 5 it runs from x 6.6 to 23.4 and is 4
// high, from 3 to 7.
QPolygonF horizontal_segment(double y)
{
    const double h = kThick / 2;
    const double x0 = kLeft + kGap;
    const double x1 = kRight - kGap;
    return QPolygonF({QPointF(x0, y), QPointF(x0 + h, y - h), QPointF(x1 - h, y - h), QPointF(x1, y),
                      QPointF(x1 - h, y + h), QPointF(x0 + h, y + h)});
}

// The upright counterpart: from y 5 to 22.5 the points end up at 5.6 and 21.9.
QPolygonF vertical_segment(double x, double y0, double y1)
{
    const double h = kThick / 2;
    y0 += kGap;
    y1 -= kGap;
    return QPolygonF({QPointF(x, y0), QPointF(x + h, y0 + h), QPointF(x + h, y1 - h), QPointF(x, y1),
                      QPointF(x - h, y1 - h), QPointF(x - h, y0 + h)});
}

// The position in this array is the bit number in kSegmentsOfDigit; reordering one without the
// other would light the wrong segments.
std::array<QPolygonF, 7> segment_shapes()
{
    const double middle = (kTop + kBottom) / 2;
    return {horizontal_segment(kTop),
            vertical_segment(kRight, kTop, middle),
            vertical_segment(kRight, middle, kBottom),
            horizontal_segment(kBottom),
            vertical_segment(kLeft, middle, kBottom),
            vertical_segment(kLeft, kTop, middle),
            horizontal_segment(middle)};
}

}  // namespace

PictureList LcdDigits::build() const
{
    PictureList digits;
    for (int value = 0; value <= 9; ++value)
        digits.push_back({core_text::to_qt(library_names::digit(value)), digit(value), factor_});
    return digits;
}

// The value indexes the mask table unchecked, so it must lie between 0 and 9.
QImage LcdDigits::digit(int value) const
{
    QImage image(kWidth * factor_, kHeight * factor_, QImage::Format_RGB32);
    QPainter p(&image);
    p.scale(factor_, factor_);
    const QRect face(0, 0, kWidth, kHeight);
    QLinearGradient glass(0, 0, 0, kHeight);
    glass.setColorAt(0, mix(look_.lcd_background, QColor(Qt::white), 0.07));
    glass.setColorAt(1, look_.lcd_background);
    // Covers the whole picture, which matters because a new QImage starts with undefined pixels.
    p.fillRect(face, glass);
    // A frame one 1x pixel wide, filled so that it covers whole pixels at every factor.
    const QColor frame = mix(look_.lcd_background, QColor(Qt::black), 0.6);
    p.fillRect(QRect(0, 0, kWidth, 1), frame);
    p.fillRect(QRect(0, kHeight - 1, kWidth, 1), frame);
    p.fillRect(QRect(0, 0, 1, kHeight), frame);
    p.fillRect(QRect(kWidth - 1, 0, 1, kHeight), frame);

    p.setRenderHint(QPainter::Antialiasing);
    const auto shapes = segment_shapes();
    const unsigned char lit = kSegmentsOfDigit[value];
    // Unlit segments are drawn too, in their own colour. For a 1 the mask has bits 1 and 2 set, so
    // just the two right-hand segments glow.
    for (int s = 0; s < 7; ++s) {
        const bool on = lit & (1 << s);
        if (on) {
            // Soft glow around a lit segment, then the segment itself.
            p.setPen(QPen(with_alpha(look_.lcd_lit, 60), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(shapes[s]);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(on ? look_.lcd_lit : look_.lcd_unlit);
        p.drawPolygon(shapes[s]);
    }
    return image;
}
