/*
 * Serialises images into Windows bitmap bytes held in memory. The three encoders share row_stride
 * and info_header; the two that make whole files put a file header in front, while an icon entry
 * starts straight at the info header. The height is stored as a positive number, which in this
 * format means that the bottom row comes first, so the pixel loops run y downwards. Colour bytes
 * go out as blue, green, red.
 */
#include "BmpWriter.h"

#include "ByteWriter.h"

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dpi

int row_stride(int width, int bits_per_pixel)
{
    // Rounds the bits of a row up to whole 32-bit words: five pixels at 24 bits make 120 bits, so
    // four words or 16 bytes, the last of them padding.
    return ((width * bits_per_pixel + 31) / 32) * 4;
}

void info_header(ByteWriter& out, int width, int height, int bits, std::uint32_t image_size, std::uint32_t colours_used,
                 std::int32_t pixels_per_metre = kPixelsPerMetre)
{
    out.u32(kInfoHeaderSize);
    out.i32(width);
    out.i32(height);
    out.u16(1);
    out.u16(bits);
    out.u32(0);  // BI_RGB
    out.u32(image_size);
    out.i32(pixels_per_metre);
    out.i32(pixels_per_metre);
    out.u32(colours_used);
    out.u32(0);
}

void file_header(ByteWriter& out, std::uint32_t file_size, std::uint32_t pixel_offset)
{
    out.u8('B');
    out.u8('M');
    out.u32(file_size);
    out.u16(0);
    out.u16(0);
    out.u32(pixel_offset);
}

}  // namespace

QByteArray BmpWriter::true_colour(const QImage& source)
{
    // Gives the rows the QRgb layout that the cast below relies on, whatever format the source
    // has.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int stride = row_stride(image.width(), 24);
    const std::uint32_t image_size = stride * image.height();
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    ByteWriter out;
    // The header needs the total size before any pixel is written. A picture of 5 by 2 has two
    // rows of 16 bytes: offset 54, file size 86.
    file_header(out, offset + image_size, offset);
    info_header(out, image.width(), image.height(), 24, image_size, 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out.u8(qBlue(row[x]));
            out.u8(qGreen(row[x]));
            out.u8(qRed(row[x]));
        }
        for (int pad = image.width() * 3; pad < stride; ++pad)
            out.u8(0);
    }
    return out.bytes();
}

QByteArray BmpWriter::paletted(int width, int height, const std::vector<std::uint8_t>& indexed,
                               const std::vector<QRgb>& palette)
{
    const int stride = row_stride(width, 8);
    const std::uint32_t image_size = stride * height;
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 256 * 4;
    ByteWriter out;
    file_header(out, offset + image_size, offset);
    info_header(out, width, height, 8, image_size, 256);
    for (int i = 0; i < 256; ++i) {
        // The pixel offset of 1078 counts on a full table, so missing colours are filled up with
        // black and those past 256 are ignored.
        const QRgb c = i < int(palette.size()) ? palette[i] : 0;
        out.u8(qBlue(c));
        out.u8(qGreen(c));
        out.u8(qRed(c));
        out.u8(0);
    }
    // The indices are stored from the top, so row y starts at y * width; the vector must hold at
    // least width * height of them.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x)
            out.u8(indexed[y * width + x]);
        for (int pad = width; pad < stride; ++pad)
            out.u8(0);
    }
    return out.bytes();
}

// The stored height counts the colour rows and the mask rows after them, hence the doubling. At 16
// by 16 that is 16 times 64 + 4 bytes, 1088 in all, after 40 of header. Colour rows of four-byte
// pixels need no padding.
QByteArray BmpWriter::icon_entry(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int mask_stride = row_stride(w, 1);
    ByteWriter out;
    // Icon entries leave the resolution fields zero.
    info_header(out, w, h * 2, 32, (w * 4 + mask_stride) * h, 0, 0);
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.u8(qBlue(row[x]));
            out.u8(qGreen(row[x]));
            out.u8(qRed(row[x]));
            out.u8(qAlpha(row[x]));
        }
    }
    // AND mask: a set bit marks a fully transparent pixel.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray bits(mask_stride, '\0');
        // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Partly transparent
        // pixels leave their bit clear and rely on the alpha byte.
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        out.raw(bits);
    }
    return out.bytes();
}
