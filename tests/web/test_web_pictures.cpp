/*
 * Checks the viewer's PNG files in two ways. Synthetic pictures go through the encoder and are
 * decoded again, comparing pixels, palette use, chunk order and repeatability. Then the picture
 * files on disk are compared, at three scales, with what the built graphics library and the
 * caption renderer give, and with the manifest that lists them. The second test reads files that
 * must already exist in the viewer folder, so it judges their present contents and encodes nothing
 * for them but Qt's version for size.
 */
#include "PngFile.h"
#include "board/NextCaption.h"
#include "engine/LibraryNames.h"
#include "media/LibraryPictures.h"
#include "platform/ResourceModule.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Brings both sides of a comparison to one format, since QImage equality also depends on format;
// alpha is dropped and the colour channels stay.
QImage opaque(const QImage& picture)
{
    return picture.convertToFormat(QImage::Format_RGB32);
}

// The chunk types of a PNG file, in order.
QStringList chunks_of(const QByteArray& png)
{
    QStringList types;
    // Starts past the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and a
    // 4-byte checksum, hence 12 plus the length: IHDR at 8 with 13 data bytes puts the next chunk
    // at 33.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const auto length = qFromBigEndian<quint32>(png.constData() + at);
        types << QString::fromLatin1(png.mid(at + 4, 4));
        at += 12 + static_cast<qsizetype>(length);
    }
    return types;
}

// Gives exactly `count` colours only if the picture has that many pixels. Blue takes k / 256, so
// colour 256 is (0, 0, 1) and differs from colour 0.
QImage with_colours(int count, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int k = (y * size.width() + x) % count;
            picture.setPixel(x, y, qRgb(k % 256, (k * 7) % 256, k / 256));
        }
    return picture;
}

QImage shaded(QSize size)
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgba((x * 255) / size.width(), (y * 255) / size.height(), (x ^ y) & 255, x % 256));
    return picture;
}

// Whatever the picture, the file holds its pixels exactly, in a palette
// when it has few enough colours, and nothing else.
TEST(PngFileTest, HoldsThePicturesPixelsExactlyAndNothingElse)
{
    // 256 and 257 colours stand on either side of what a PNG palette can hold.
    const struct {
        const char* what;
        QImage picture;
        bool palette;
    } cases[] = {
        {"one pixel", with_colours(1, {1, 1}), true},        {"256 colours", with_colours(256, {40, 40}), true},
        {"257 colours", with_colours(257, {40, 40}), false}, {"a shaded picture with alpha", shaded({120, 120}), false},
        {"a wide strip", with_colours(3, {97, 2}), true},
    };
    for (const auto& c : cases) {
        const QByteArray png = png_file::encoded(c.picture);
        const QImage read = QImage::fromData(png, "PNG");
        ASSERT_FALSE(read.isNull()) << c.what;
        EXPECT_EQ(opaque(read), opaque(c.picture)) << c.what;
        // Byte 25 is the colour type in IHDR, after signature 8, length and type 8, width and
        // height 8, and bit depth 1; 3 means palette, 2 plain RGB without alpha.
        EXPECT_EQ(png.at(25), c.palette ? 3 : 2) << c.what;
        EXPECT_EQ(chunks_of(png),
                  c.palette ? QStringList({"IHDR", "PLTE", "IDAT", "IEND"}) : QStringList({"IHDR", "IDAT", "IEND"}))
            << c.what;
        EXPECT_EQ(png_file::encoded(c.picture), png) << c.what << ": the same bytes every time";
    }
}

QByteArray qt_png(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.write(picture);
    return bytes;
}

// Every picture a frame may name, at each size the viewer draws from: the
// library's own pixels (the caption the game's own, as the standard library
// has none), and never larger than Qt's own PNG file of it.
TEST(ViewerPicturesTest, EveryPictureTheViewerMayShowIsTheLibrarysAtEachSize)
{
    const auto library = platform::ResourceModule::open(QDir(ORBELINE_TEST_OUTPUT_DIR).filePath("orestd.obr"));
    ASSERT_TRUE(library);
    QStringList names = media::required_pictures();
    names << QString::fromLatin1(library_names::kNextCaption);
    ASSERT_EQ(names.size(), 126);
    QFile manifest(QDir(ORBELINE_VIEWER_DIR).filePath("manifest.txt"));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    const QStringList listed = QString::fromUtf8(manifest.readAll()).split('\n', Qt::SkipEmptyParts);
    qint64 ours = 0;
    qint64 qts = 0;
    const std::vector<QImage> captions = next_caption_sizes(library.get());
    for (const QString& name : names) {
        for (int factor = 1; factor <= 3; ++factor) {
            const QString file = "pictures/" + media::scaled_picture(name, factor) + ".png";
            QImage want;
            if (name == QLatin1String(library_names::kNextCaption))
                want = captions.at(static_cast<std::size_t>(factor - 1));
            else
                ASSERT_TRUE(library->load_bitmap(media::scaled_picture(name, factor), want)) << file.toStdString();
            QFile png(QDir(ORBELINE_VIEWER_DIR).filePath(file));
            ASSERT_TRUE(png.open(QIODevice::ReadOnly)) << file.toStdString();
            const QByteArray bytes = png.readAll();
            EXPECT_EQ(opaque(QImage::fromData(bytes, "PNG")), opaque(want)) << file.toStdString();
            EXPECT_TRUE(listed.contains(file)) << file.toStdString();
            ours += bytes.size();
            qts += qt_png(want).size();
        }
    }
    // With 126 names this is 378 entries, so a surplus picture in the manifest fails here.
    EXPECT_EQ(listed.filter("pictures/").size(), names.size() * 3);
    // The sizes are compared as sums over all the files.
    EXPECT_LT(ours, qts);
}

}  // namespace
