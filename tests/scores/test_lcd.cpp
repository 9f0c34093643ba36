/*
 * Tests the digit display by comparing the picture in each place with the digit pictures of a
 * library. The display is given a function that returns the library, not the library itself, so a
 * test can swap the fixture's library and see what the next set_value() draws. Boxes raised for
 * missing pictures are collected in error_boxes.
 */
#include "media/LibraryPictures.h"
#include "platform/ImageControl.h"
#include "platform/MessageBox.h"
#include "scores/lcd.h"
#include "support/TestLibraries.h"

#include <QWidget>

namespace {

class LcdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Which pictures were already reported is remembered outside the display, so an earlier
        // test could otherwise swallow a box that this one counts.
        media::forgetReportedPictures();
        platform::observeErrorBoxes([this](const QString&, const QString& text) { error_boxes << text; });
    }
    // The observer captures this fixture and must be gone before the fixture is destroyed.
    void TearDown() override { platform::observeErrorBoxes({}); }

    std::unique_ptr<lcd> make_display(int digits = 4)
    {
        return std::make_unique<lcd>(
            &window, [this] { return library.get(); }, 0, digits, 3, 3, 30, 45);
    }

    // The digits the display shows, read back by comparing each place with the library's pictures.
    QString shown(const lcd& display, int digits = 4) const
    {
        QString text;
        for (int k = 1; k <= digits; ++k) {
            // Stays '?' when a place matches none of the ten pictures, so a wrong picture shows up
            // in the compared text.
            QChar found = '?';
            for (int d = 0; d <= 9; ++d)
                if (display.place(k)->picture() == libraryPicture(*library, QStringLiteral("lcd%1").arg(d)))
                    found = QChar('0' + d);
            text += found;
        }
        return text;
    }

    QWidget window;
    std::shared_ptr<platform::ResourceModule> library = openBuiltLibrary();
    QStringList error_boxes;
};

TEST_F(LcdTest, ShowsTheLastFourDigitsWithLeadingZeros)
{
    auto display = make_display();
    EXPECT_EQ(shown(*display), "0000");
    // Only the picture drops the higher digits: 12345 shows as 2345, while get_value() still
    // returns 12345.
    const struct {
        int value;
        const char* shown;
    } cases[] = {{75, "0075"}, {9999, "9999"}, {10000, "0000"}, {12345, "2345"}, {1, "0001"}};
    for (const auto& c : cases) {
        display->set_value(c.value);
        EXPECT_EQ(shown(*display), c.shown) << c.value;
        EXPECT_EQ(display->get_value(), c.value);
    }
}

TEST_F(LcdTest, PlacesSitSideBySideFromTheLeft)
{
    auto display = make_display();
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(display->place(k)->geometry(), QRect(3 + 30 * (k - 1), 3, 30, 45));
}

TEST_F(LcdTest, OnePlaceShowsTheUnits)
{
    auto display = make_display(1);
    display->set_value(47);
    EXPECT_EQ(shown(*display, 1), "7");
}

TEST_F(LcdTest, RedrawingFollowsAChangeOfLibrary)
{
    auto display = make_display();
    display->set_value(1234);
    library = openBuiltLibrary("oreslo.obr");
    ASSERT_NE(libraryPicture(*library, "lcd1"), libraryPicture(*openBuiltLibrary(), "lcd1"));
    // Setting the same value again has to redraw, or the digits of the former library would stay.
    display->set_value(display->get_value());
    EXPECT_EQ(shown(*display), "1234");
    EXPECT_EQ(display->get_value(), 1234);
}

TEST_F(LcdTest, MissingDigitKeepsThePictureAndIsReportedOnce)
{
    auto display = make_display();
    display->set_value(55);
    const QImage before = display->place(4)->picture();
    library = openSparseLibrary();
    display->set_value(0);
    display->set_value(1);
    EXPECT_EQ(display->place(4)->picture(), before);
    // Value 0 asks for "lcd0" in four places but gives one box; value 1 needs "lcd0" again,
    // without a second box, and adds one for "lcd1".
    EXPECT_EQ(error_boxes.size(), 2);  // "lcd0" and "lcd1", once each
}

}  // namespace
