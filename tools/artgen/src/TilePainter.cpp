#include "TilePainter.h"

#include "ColourMath.h"

#include <QLinearGradient>
#include <QPainter>

using colourmath::mix;

// The 1x pixels (x0, y0) to (x1, y1), inclusive, each as a block of factor x factor.
void TilePainter::fill_pixels(QPainter& p, const QColor& colour, int x0, int y0, int x1, int y1) const
{
    p.fillRect(x0 * factor_, y0 * factor_, (x1 - x0 + 1) * factor_, (y1 - y0 + 1) * factor_, colour);
}

QImage TilePainter::empty_tile() const
{
    const int size = kSize * factor_;
    QImage tile(size, size, QImage::Format_RGB32);
    QPainter p(&tile);
    QLinearGradient face(0, 0, 0, size);
    face.setColorAt(0, look_.tile_face);
    face.setColorAt(1, look_.tile_face_low);
    p.fillRect(tile.rect(), face);

    // Two-pixel bevel: lit from the top left, the inner ring softer. At a
    // larger factor each of its pixels is a block, so it keeps its share of the square.
    const int last = kSize - 1;
    fill_pixels(p, look_.tile_light, 0, 0, last - 1, 0);
    fill_pixels(p, look_.tile_light, 0, 0, 0, last - 1);
    fill_pixels(p, look_.tile_shadow, 1, last, last, last);
    fill_pixels(p, look_.tile_shadow, last, 1, last, last);
    const QColor inner_light = mix(look_.tile_light, look_.tile_face, 0.55);
    fill_pixels(p, inner_light, 1, 1, last - 2, 1);
    fill_pixels(p, inner_light, 1, 1, 1, last - 2);
    const QColor inner_shadow = mix(look_.tile_shadow, look_.tile_face_low, 0.5);
    fill_pixels(p, inner_shadow, 2, last - 1, last - 1, last - 1);
    fill_pixels(p, inner_shadow, last - 1, 2, last - 1, last - 1);
    return tile;
}
