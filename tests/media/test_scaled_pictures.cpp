#include "engine/LibraryNames.h"
#include "protocol/CoreText.h"
#include "support/TestLibraries.h"

#include <QStringList>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

namespace names = library_names;

// Every picture of the main window's client area that the library holds at 1x.
QStringList client_area_pictures(const platform::ResourceModule& library)
{
    QStringList kinds;
    for (int c = names::kFirstColour; c <= names::kLastColour; ++c)
        kinds << QString::fromLatin1(names::kColours[c]);
    for (const char* special : names::kSpecials)
        kinds << QString::fromLatin1(special);

    QStringList pictures{QString::fromLatin1(names::kEmpty)};
    for (const QString& kind : kinds)
        for (int frame = names::kFirstFrame; frame <= names::kLastFrame; ++frame)
            pictures << core_text::to_qt(names::frame(core_text::from_qt(kind), frame));
    for (int frame : names::kBlastFrames)
        pictures << core_text::to_qt(names::frame(names::kDynamite, frame));
    for (int d = 0; d <= 9; ++d)
        pictures << core_text::to_qt(names::digit(d));
    QImage caption;
    if (library.load_bitmap(QString::fromLatin1(names::kNextCaption), caption))
        pictures << QString::fromLatin1(names::kNextCaption);
    return pictures;
}

// Mean difference per colour channel (0..255) between the 1x picture and the
// larger one averaged back down to 1x: small when both show the same thing in
// the same place at the same size.
double difference_when_averaged_down(const QImage& small, const QImage& large, int factor)
{
    const QImage a = small.convertToFormat(QImage::Format_RGB32);
    const QImage b = large.convertToFormat(QImage::Format_RGB32);
    const double n = factor * factor;
    double total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            double sum[3] = {0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const QRgb c = b.pixel(x * factor + dx, y * factor + dy);
                    sum[0] += qRed(c);
                    sum[1] += qGreen(c);
                    sum[2] += qBlue(c);
                }
            const QRgb c = a.pixel(x, y);
            total
                += std::abs(sum[0] / n - qRed(c)) + std::abs(sum[1] / n - qGreen(c)) + std::abs(sum[2] / n - qBlue(c));
        }
    return total / (3.0 * a.width() * a.height());
}

QImage enlarged_pixel_by_pixel(const QImage& picture, int factor)
{
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

struct BuiltLibrary {
    const char* file;
    // The 256-colour library dithers its larger pictures, which moves their
    // average a little further from the 1x picture.
    double allowed_difference;
};

class LargerPictures : public ::testing::TestWithParam<BuiltLibrary> {};

// The library holds them under the scaled names, which survive the resource
// compiler's upper case; each is drawn anew at its size, not enlarged from 1x.
TEST_P(LargerPictures, EveryClientAreaPictureComesAtTwiceAndThreeTimesItsSize)
{
    const auto library = open_built_library(QString::fromLatin1(GetParam().file));
    ASSERT_TRUE(library);
    for (const QString& name : client_area_pictures(*library)) {
        const QImage original = library_picture(*library, name);
        for (int factor : names::kLargerFactors) {
            const std::string larger = names::scaled(core_text::from_qt(name), factor);
            QImage picture;
            ASSERT_TRUE(library->load_bitmap(core_text::to_qt(larger), picture)) << larger;
            ASSERT_EQ(picture.size(), original.size() * factor) << larger;
            EXPECT_NE(picture.convertToFormat(QImage::Format_RGB32), enlarged_pixel_by_pixel(original, factor))
                << larger;
            EXPECT_LE(difference_when_averaged_down(original, picture, factor), GetParam().allowed_difference)
                << larger;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Built, LargerPictures,
                         ::testing::Values(BuiltLibrary{"orestd.obr", 2.0}, BuiltLibrary{"oreslo.obr", 5.0},
                                           BuiltLibrary{"orglass.obr", 2.0}, BuiltLibrary{"orsymbol.obr", 2.0}),
                         [](const auto& info) {
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('.'));
                         });

// A library without a caption of its own shows the program's, which comes at the same sizes.
TEST(BuiltinCaption, ComesAtTwiceAndThreeTimesItsSize)
{
    const QImage original(QStringLiteral(":/builtin/next.png"));
    ASSERT_FALSE(original.isNull());
    for (int factor : names::kLargerFactors) {
        const QString file = QStringLiteral(":/builtin/%1.png").arg(core_text::to_qt(names::scaled("next", factor)));
        const QImage picture(file);
        ASSERT_EQ(picture.size(), original.size() * factor) << file.toStdString();
        EXPECT_NE(picture.convertToFormat(QImage::Format_RGB32), enlarged_pixel_by_pixel(original, factor));
        EXPECT_LE(difference_when_averaged_down(original, picture, factor), 2.0);
    }
}

}  // namespace
