/*
 * Encodes images into a single icon file: header, directory entries, then the image data in the
 * same order. All images are encoded first, because each directory entry needs the length of its
 * data and its offset from the start of the file.
 */
#include "IcoFile.h"

#include "BmpWriter.h"
#include "ByteWriter.h"

#include <QBuffer>

namespace {

constexpr int kDirectoryHeader = 6;
constexpr int kDirectoryEntry = 16;
constexpr int kLargestBitmapEntry = 64;

}  // namespace

QByteArray IcoFile::png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray IcoFile::encode(const std::vector<QImage>& images)
{
    std::vector<QByteArray> payloads;
    // The limit is inclusive: 64 pixels is still a bitmap, 128 a PNG.
    for (const QImage& image : images)
        payloads.push_back(image.width() > kLargestBitmapEntry ? png(image) : BmpWriter::icon_entry(image));

    ByteWriter out;
    out.u16(0);
    out.u16(1);  // icon, not cursor
    out.u16(std::uint16_t(images.size()));
    // The data starts right after the directory, with three images at 6 + 3 * 16 = 54.
    std::uint32_t offset = kDirectoryHeader + kDirectoryEntry * std::uint32_t(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // A size of 256 is stored as 0.
        out.u8(std::uint8_t(images[i].width() & 0xff));
        out.u8(std::uint8_t(images[i].height() & 0xff));
        out.u8(0);  // no palette
        out.u8(0);
        out.u16(1);   // planes
        out.u16(32);  // bits per pixel
        out.u32(std::uint32_t(payloads[i].size()));
        out.u32(offset);
        offset += std::uint32_t(payloads[i].size());
    }
    for (const QByteArray& payload : payloads)
        out.raw(payload);
    return out.bytes();
}
