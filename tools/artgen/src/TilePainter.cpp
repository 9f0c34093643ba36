#include "TilePainter.h"

#include "ColourMath.h"

#include <QLinearGradient>
#include <QPainter>

using colourmath::mix;

QImage TilePainter::emptyTile() const
{
    QImage tile(kSize, kSize, QImage::Format_RGB32);
    QPainter p(&tile);
    QLinearGradient face(0, 0, 0, kSize);
    face.setColorAt(0, look_.tileFace);
    face.setColorAt(1, look_.tileFaceLow);
    p.fillRect(tile.rect(), face);

    // Two-pixel bevel: lit from the top left, the inner ring softer.
    const int last = kSize - 1;
    p.setPen(look_.tileLight);
    p.drawLine(0, 0, last - 1, 0);
    p.drawLine(0, 0, 0, last - 1);
    p.setPen(look_.tileShadow);
    p.drawLine(1, last, last, last);
    p.drawLine(last, 1, last, last);
    p.setPen(mix(look_.tileLight, look_.tileFace, 0.55));
    p.drawLine(1, 1, last - 2, 1);
    p.drawLine(1, 1, 1, last - 2);
    p.setPen(mix(look_.tileShadow, look_.tileFaceLow, 0.5));
    p.drawLine(2, last - 1, last - 1, last - 1);
    p.drawLine(last - 1, 2, last - 1, last - 1);
    return tile;
}
