#pragma once

#include <QByteArray>
#include <QImage>

// PNG files made as small as a lossless file of the picture can be, for the
// website: a palette when the picture has at most 256 colours, else true
// colour; the filter and compression that give the fewest bytes; no chunk
// beyond the picture itself (no resolution, gamma or text). The same picture
// always gives the same bytes.
namespace png_file {

// The picture's opaque pixels; an alpha channel is dropped.
QByteArray encoded(const QImage& picture);

}  // namespace png_file
