/*
 * Tests the board view together with a real engine: tests change the engine and compare the pixels
 * the view then shows with pictures from a library. In the other direction, mouse events sent to
 * the view must come out as the right square or preview numbers. The fixture also collects the
 * texts of error boxes, so that tests can check which failures were reported and how often.
 */
#include "media/Cursors.h"
#include "platform/MessageBox.h"
#include "support/TestLibraries.h"
#include "support/ViewHost.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

// The board view over a real engine, in the standard library's pictures.
class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::observeErrorBoxes([this](const QString&, const QString& text) { error_boxes << text; });
    }
    // The observer holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { platform::observeErrorBoxes({}); }

    // What the view shows in a place, as pixels.
    QImage shown_at(const QRect& place)
    {
        // QImage counts images of different formats as unequal, so the grab is brought to one
        // fixed format whatever the screen uses.
        return host.view.grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    }
    bool shows(const QRect& place, const platform::ResourceModule& library, const QString& name)
    {
        return shown_at(place) == screenPicture(library, name);
    }

    void put(int field, int code, int joker_type = 0)
    {
        // The kind is set before the picture because code 8 alone does not settle what is shown:
        // kind 2 appears as dynamit0005 and kind 3 as quest0005.
        host.engine.squares[field].joker_type = joker_type;
        ASSERT_TRUE(host.engine.set_picture(field, code));
    }

    void click_at(QPoint point)
    {
        QMouseEvent press(QEvent::MouseButtonPress, point, host.view.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // On release the set of held buttons is already empty, as in a real click. sendEvent
        // delivers at once and takes no ownership, so events on the stack will do.
        QMouseEvent release(QEvent::MouseButtonRelease, point, host.view.mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&host.view, &press);
        QCoreApplication::sendEvent(&host.view, &release);
    }

    std::shared_ptr<platform::ResourceModule> standard = openBuiltLibrary();
    // Built from the library above, so it must be declared after it.
    ViewHost host{standard};
    QStringList error_boxes;
};

TEST_F(BoardViewTest, DrawsWhatTheModelHolds)
{
    put(40, 13);
    put(0, 8, 2);
    put(80, 59);
    host.engine.set_score(1234);
    // Starts the preview at its first place, so the three calls below fill places 0, 1 and 2 in
    // turn.
    host.engine.next_slot = 0;
    for (const auto& [code, kind] : {std::pair{5, 0}, std::pair{8, 3}, std::pair{0, 0}})
        host.engine.show_next(code, kind);

    EXPECT_TRUE(shows(BoardView::square_rect(40), *standard, "lblue0006"));
    EXPECT_TRUE(shows(BoardView::square_rect(0), *standard, "dynamit0005"));
    EXPECT_TRUE(shows(BoardView::square_rect(80), *standard, "blue0001"));
    EXPECT_TRUE(shows(BoardView::square_rect(41), *standard, "empty"));
    EXPECT_TRUE(shows(BoardView::preview_rect(0), *standard, "lblue0005"));
    EXPECT_TRUE(shows(BoardView::preview_rect(1), *standard, "quest0005"));
    EXPECT_TRUE(shows(BoardView::preview_rect(2), *standard, "empty"));
    // The score 1234 puts digit k in place k, so a swapped or skipped place would show.
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(shows(host.view.score_display().place(k), *standard, QStringLiteral("lcd%1").arg(k))) << k;
    EXPECT_EQ(host.view.shown_square(40), "lblue0006");
    EXPECT_TRUE(error_boxes.isEmpty());
}

TEST_F(BoardViewTest, Code89KeepsThePictureTheSquareShowed)
{
    put(80, 3);
    put(80, 89);
    // The engine takes over code 89 while the pixels stay those of code 3.
    EXPECT_EQ(host.engine.squares[80].color, 89);
    EXPECT_TRUE(shows(BoardView::square_rect(80), *standard, "blue0005"));
}

TEST_F(BoardViewTest, ANewLibraryRedrawsEveryPlace)
{
    put(30, 4);
    host.engine.set_score(1234);
    const auto low = openBuiltLibrary("oreslo.obr");
    // If both libraries had the same digits, the checks below would pass without any redraw.
    ASSERT_NE(screenPicture(*low, "lcd1"), screenPicture(*standard, "lcd1"));
    const media::Theme theme(low);
    host.view.set_theme(&theme);
    EXPECT_TRUE(shows(BoardView::square_rect(30), *low, "yellow0005"));
    EXPECT_TRUE(shows(BoardView::square_rect(31), *low, "empty"));
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(shows(host.view.score_display().place(k), *low, QStringLiteral("lcd%1").arg(k))) << k;
    EXPECT_EQ(host.engine.score, 1234);
}

TEST_F(BoardViewTest, MissingPicturesKeepWhatIsShownAndAreReportedOncePerName)
{
    put(10, 2);
    host.engine.set_score(55);
    const QImage digit_before = shown_at(host.view.score_display().place(4));
    // Swapped only now, because the ball and the score above need the full library to be drawn.
    host.theme = media::Theme(openSparseLibrary());
    for (int tick = 0; tick < 3; ++tick) {
        // A missing picture refuses the change: square 10 keeps color 2 and its green ball. The
        // attempts are repeated three times, which would give six boxes for the squares alone if
        // each failure were reported.
        EXPECT_FALSE(host.engine.set_picture(10, 10));
        EXPECT_FALSE(host.engine.set_picture(11, 3));
        host.engine.set_score(tick);
    }
    EXPECT_EQ(host.engine.squares[10].color, 2);
    EXPECT_TRUE(shows(BoardView::square_rect(10), *standard, "green0005"));
    EXPECT_EQ(shown_at(host.view.score_display().place(4)), digit_before);
    // "green0006", "blue0005", then "lcd0", "lcd1" and "lcd2": each once.
    EXPECT_EQ(error_boxes, QStringList(5, "Error #1 occured. Please inform the game's author."));
}

TEST_F(BoardViewTest, ClicksMapToSquaresAndThePreview)
{
    std::vector<int> squares;
    std::vector<int> preview;
    QObject::connect(&host.view, &BoardView::square_clicked, [&](int field) { squares.push_back(field); });
    QObject::connect(&host.view, &BoardView::preview_clicked, [&](int slot) { preview.push_back(slot); });
    // Squares are 40 pixels wide and high, nine to a row, and begin at y = 50. The point (180,
    // 220) lies in column 180 / 40 = 4 and row 170 / 40 = 4, which is square 4 * 9 + 4 = 40.
    click_at({5, 55});
    click_at({359, 409});
    click_at({180, 220});
    click_at({240, 10});
    click_at({150, 20});  // the "Next" caption is no square
    EXPECT_EQ(squares, (std::vector<int>{0, 80, 40}));
    EXPECT_EQ(preview, std::vector<int>{0});
    // Checks the edges, with -1 for no square: y = 49 and y = 410 are just outside, and (40, 90)
    // is the first pixel of square 10, one row and one column after square 0.
    for (const auto& [point, field] :
         {std::pair{QPoint(0, 49), -1}, std::pair{QPoint(39, 89), 0}, std::pair{QPoint(40, 90), 10},
          std::pair{QPoint(360, 60), -1}, std::pair{QPoint(10, 409), 72}, std::pair{QPoint(10, 410), -1}})
        EXPECT_EQ(BoardView::square_at(point).value_or(-1), field) << point.x() << "," << point.y();
}

TEST_F(BoardViewTest, CursorFollowsTheSquareUnderThePointerUnlessTheStandardOneIsChosen)
{
    media::registerCursors();
    put(20, 1);
    // Selects the ball on 20, so that the empty square 21 beside it becomes reachable.
    host.engine.square_clicked(20);
    const QPoint over_reachable = BoardView::square_rect(21).center();
    QMouseEvent move(QEvent::MouseMove, over_reachable, host.view.mapToGlobal(over_reachable), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host.view, &move);
    EXPECT_EQ(host.view.cursor().pixmap().toImage(), media::cursor(2).pixmap().toImage());

    host.view.set_standard_cursor(true);
    host.engine.update_cursors();
    // Qt clears this attribute when a widget gives up its own cursor, so the check does not depend
    // on what the standard pointer looks like.
    EXPECT_FALSE(host.view.testAttribute(Qt::WA_SetCursor));
}

}  // namespace
