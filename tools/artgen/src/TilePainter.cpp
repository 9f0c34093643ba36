#include "TilePainter.h"

#include "ColourMath.h"

#include <QLinearGradient>
#include <QPainter>

using colourmath::mix;

// The 1x pixels (x0, y0) to (x1, y1), inclusive, each as a block of factor x factor.
void TilePainter::fillPixels(QPainter& p, const QColor& colour, int x0, int y0, int x1, int y1) const
{
    p.fillRect(x0 * factor_, y0 * factor_, (x1 - x0 + 1) * factor_, (y1 - y0 + 1) * factor_, colour);
}

QImage TilePainter::emptyTile() const
{
    const int size = kSize * factor_;
    QImage tile(size, size, QImage::Format_RGB32);
    QPainter p(&tile);
    QLinearGradient face(0, 0, 0, size);
    face.setColorAt(0, look_.tileFace);
    face.setColorAt(1, look_.tileFaceLow);
    p.fillRect(tile.rect(), face);

    // Two-pixel bevel: lit from the top left, the inner ring softer. At a
    // larger factor each of its pixels is a block, so it keeps its share of the square.
    const int last = kSize - 1;
    fillPixels(p, look_.tileLight, 0, 0, last - 1, 0);
    fillPixels(p, look_.tileLight, 0, 0, 0, last - 1);
    fillPixels(p, look_.tileShadow, 1, last, last, last);
    fillPixels(p, look_.tileShadow, last, 1, last, last);
    const QColor innerLight = mix(look_.tileLight, look_.tileFace, 0.55);
    fillPixels(p, innerLight, 1, 1, last - 2, 1);
    fillPixels(p, innerLight, 1, 1, 1, last - 2);
    const QColor innerShadow = mix(look_.tileShadow, look_.tileFaceLow, 0.5);
    fillPixels(p, innerShadow, 2, last - 1, last - 1, last - 1);
    fillPixels(p, innerShadow, last - 1, 2, last - 1, last - 1);
    return tile;
}
