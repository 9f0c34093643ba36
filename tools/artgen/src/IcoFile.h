#pragma once

#include <QByteArray>
#include <QImage>
#include <vector>

// A Windows .ico file with one entry per image: 32-bit bitmaps for the small
// sizes, PNG for 128 and 256 pixels, as current Windows versions expect.
class IcoFile {
public:
    static QByteArray encode(const std::vector<QImage>& images);
    static QByteArray png(const QImage& image);
};
