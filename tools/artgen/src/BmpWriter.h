#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <vector>

// Windows bitmap files (file header + BITMAPINFOHEADER, bottom-up, BI_RGB).
class BmpWriter {
public:
    static QByteArray true_colour(const QImage& image);
    // indexed: one palette index per pixel, row by row from the top.
    static QByteArray paletted(int width, int height, const std::vector<std::uint8_t>& indexed,
                               const std::vector<QRgb>& palette);
    // The pixel rows and header of a 32-bit icon entry (height doubled, with AND mask).
    static QByteArray icon_entry(const QImage& image);
};
