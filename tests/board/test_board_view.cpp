#include "media/Cursors.h"
#include "platform/MessageBox.h"
#include "support/ModelChange.h"
#include "support/TestLibraries.h"
#include "support/ViewHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

namespace {

// The board view over a real engine, in the standard library's pictures.
class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::observe_error_boxes([this](const QString&, const QString& text) { error_boxes << text; });
    }
    void TearDown() override { platform::observe_error_boxes({}); }

    // What the view shows in a place, as pixels.
    QImage shown_at(const QRect& place)
    {
        return host.view.grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    }
    bool shows(const QRect& place, const platform::ResourceModule& library, const QString& name)
    {
        return shown_at(place) == screen_picture(library, name);
    }

    void put(int square, int colour, SpecialKind kind = SpecialKind::None)
    {
        put_ball(host.engine, square, colour, kind);
    }

    // A click as the player gives it, at a point of the view as it now is.
    void click_at(QPoint point)
    {
        QMouseEvent press(QEvent::MouseButtonPress, point, host.view.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, point, host.view.mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&host.view, &press);
        QCoreApplication::sendEvent(&host.view, &release);
    }

    void key(Qt::Key which) { QTest::keyClick(&host.view, which); }

    std::shared_ptr<platform::ResourceModule> standard = open_built_library();
    ViewHost host{standard};
    QStringList error_boxes;
};

TEST_F(BoardViewTest, DrawsWhatTheModelHolds)
{
    put(40, 5);
    put(0, 8, SpecialKind::Dynamite);
    put(80, 3);
    set_score(host.engine, 1234);
    change_model(host.engine, [](BoardModel& model) {
        model.preview = {Square{5}, Square{8, SpecialKind::Question}, Square{0}};
    });
    host.engine.click_square(40);
    host.engine.animation_tick();  // the selected ball blinks

    EXPECT_TRUE(shows(BoardView::square_rect(40), *standard, "lblue0006"));
    EXPECT_TRUE(shows(BoardView::square_rect(0), *standard, "dynamit0005"));
    EXPECT_TRUE(shows(BoardView::square_rect(80), *standard, "blue0005"));
    EXPECT_TRUE(shows(BoardView::square_rect(41), *standard, "empty"));
    EXPECT_TRUE(shows(BoardView::preview_rect(0), *standard, "lblue0005"));
    EXPECT_TRUE(shows(BoardView::preview_rect(1), *standard, "quest0005"));
    EXPECT_TRUE(shows(BoardView::preview_rect(2), *standard, "empty"));
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(shows(host.view.score_display().place(k), *standard, QStringLiteral("lcd%1").arg(k))) << k;
    EXPECT_EQ(host.view.shown_square(40), "lblue0006");
    EXPECT_TRUE(error_boxes.isEmpty());
}

TEST_F(BoardViewTest, ANewLibraryRedrawsEveryPlace)
{
    put(30, 4);
    set_score(host.engine, 1234);
    const auto low = open_built_library("oreslo.obr");
    ASSERT_NE(screen_picture(*low, "lcd1"), screen_picture(*standard, "lcd1"));
    const media::Theme theme(low);
    host.view.set_theme(&theme);
    EXPECT_TRUE(shows(BoardView::square_rect(30), *low, "yellow0005"));
    EXPECT_TRUE(shows(BoardView::square_rect(31), *low, "empty"));
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(shows(host.view.score_display().place(k), *low, QStringLiteral("lcd%1").arg(k))) << k;
    EXPECT_EQ(host.engine.model().score, 1234);
}

TEST_F(BoardViewTest, MissingPicturesKeepWhatIsShownAndAreReportedOncePerName)
{
    put(10, 2);
    set_score(host.engine, 55);
    const QImage digit_before = shown_at(host.view.score_display().place(4));
    host.theme = media::Theme(open_sparse_library());
    host.engine.click_square(10);
    for (int tick = 0; tick < 3; ++tick) {
        host.engine.animation_tick();  // the blink frame is missing
        put(11, 3);
        set_score(host.engine, tick);
    }
    EXPECT_EQ(host.engine.model().squares[10].colour, 2);
    EXPECT_TRUE(shows(BoardView::square_rect(10), *standard, "green0005"));
    EXPECT_EQ(shown_at(host.view.score_display().place(4)), digit_before);
    // "green0006"; "green0005" as the new board brings the blinking ball to
    // rest; "blue0005", then "lcd0", "lcd1" and "lcd2": each once.
    EXPECT_EQ(error_boxes, QStringList(6, "Error #1 occured. Please inform the game's author."));
}

TEST_F(BoardViewTest, ClicksMapToSquaresAndThePreview)
{
    std::vector<int> squares;
    std::vector<int> preview;
    QObject::connect(&host.view, &BoardView::square_clicked, [&](int square) { squares.push_back(square); });
    QObject::connect(&host.view, &BoardView::preview_clicked, [&](int slot) { preview.push_back(slot); });
    click_at({5, 55});
    click_at({359, 409});
    click_at({180, 220});
    click_at({240, 10});
    click_at({150, 20});  // the "Next" caption is no square
    EXPECT_EQ(squares, (std::vector<int>{0, 80, 40}));
    EXPECT_EQ(preview, std::vector<int>{0});
    for (const auto& [point, square] :
         {std::pair{QPoint(0, 49), -1}, std::pair{QPoint(39, 89), 0}, std::pair{QPoint(40, 90), 10},
          std::pair{QPoint(360, 60), -1}, std::pair{QPoint(10, 409), 72}, std::pair{QPoint(10, 410), -1}})
        EXPECT_EQ(BoardView::square_at(point).value_or(-1), square) << point.x() << "," << point.y();
}

TEST_F(BoardViewTest, CursorFollowsTheSquareUnderThePointerUnlessTheStandardOneIsChosen)
{
    media::register_cursors();
    put(20, 1);
    host.engine.click_square(20);
    const QPoint over_reachable = BoardView::square_rect(21).center();
    QMouseEvent move(QEvent::MouseMove, over_reachable, host.view.mapToGlobal(over_reachable), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host.view, &move);
    EXPECT_EQ(host.view.cursor().pixmap().toImage(), media::cursor(Cursor::Pick).pixmap().toImage());

    host.view.set_standard_cursor(true);
    host.engine.click_preview();
    EXPECT_FALSE(host.view.testAttribute(Qt::WA_SetCursor));
}

// The whole client area scales by one factor, the largest that fits, and
// clicks find their squares at every size.
TEST_F(BoardViewTest, TheClientAreaScalesByOneFactorAndClicksFindTheirSquares)
{
    const struct {
        QSize size;
        double factor;
    } cases[] = {
        {{361, 411}, 1.0}, {{722, 822}, 2.0},  {{1083, 1233}, 3.0},
        {{900, 411}, 1.0}, {{722, 1600}, 2.0}, {{1920, 1040}, 1040.0 / 411},
        {{200, 150}, 1.0},
    };
    for (const auto& c : cases) {
        host.view.resize(c.size.expandedTo(BoardView::kClientSize));
        EXPECT_DOUBLE_EQ(BoardView::scale_for(c.size), c.factor) << c.size.width() << "x" << c.size.height();
        std::vector<int> clicked;
        const auto connection
            = QObject::connect(&host.view, &BoardView::square_clicked, [&](int square) { clicked.push_back(square); });
        for (const int square : {0, 8, 40, 72, 80}) {
            const QRect area = host.view.on_screen(BoardView::square_rect(square));
            click_at(area.topLeft());
            click_at(area.bottomRight());
        }
        QObject::disconnect(connection);
        EXPECT_EQ(clicked, (std::vector<int>{0, 0, 8, 8, 40, 40, 72, 72, 80, 80}))
            << c.size.width() << "x" << c.size.height();
    }
}

// At twice the client size every square is 80 x 80 at twice its offsets,
// drawn smoothly from the best pictures the library has, and the area left
// over is the board's background.
TEST_F(BoardViewTest, AtTwiceTheSizeEverySquareIsTwiceAsLargeAndDrawnSmoothly)
{
    put(40, 5);
    host.view.resize(2 * BoardView::kClientSize + QSize(100, 0));
    EXPECT_EQ(host.view.origin(), QPoint(50, 0));  // in the middle of the width to spare
    for (const int square : {0, 40, 80}) {
        const QRect area = host.view.on_screen(BoardView::square_rect(square));
        EXPECT_EQ(area, QRect(QPoint(50, 0) + 2 * BoardView::square_rect(square).topLeft(), QSize(80, 80))) << square;
    }
    const QImage ball = shown_at(host.view.on_screen(BoardView::square_rect(40)));
    const QImage expected
        = host.theme.picture(host.view.shown_square(40), QSize(80, 80)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(ball, expected);
    // Smooth, not doubled: somewhere two neighbouring pixels differ within a 2 x 2 block.
    bool blended = false;
    for (int y = 0; y < 80 && !blended; y += 2)
        for (int x = 0; x < 80 && !blended; x += 2)
            blended = ball.pixel(x, y) != ball.pixel(x + 1, y) || ball.pixel(x, y) != ball.pixel(x, y + 1);
    EXPECT_TRUE(blended);
    // What lies around the client area is the colour at the edge of the library's empty square.
    const QImage spare = shown_at(QRect(2 * BoardView::kClientSize.width() + 60, 100, 40, 50));
    EXPECT_EQ(spare.pixel(20, 25), host.theme.picture("empty").pixel(0, 0));
    EXPECT_EQ(shown_at(QRect(10, 100, 40, 50)).pixel(20, 25), host.theme.picture("empty").pixel(0, 0));
}

TEST_F(BoardViewTest, EscapeAsksToTakeBackTheSelection)
{
    int dropped = 0;
    QObject::connect(&host.view, &BoardView::selection_dropped, [&] { ++dropped; });
    key(Qt::Key_Escape);
    EXPECT_EQ(dropped, 1);
    QTest::keyClick(&host.view, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(dropped, 1);
}

// Keyboard play: the centre square has the focus from the start, the arrows
// move it and stop at the edges, Space and Return do what a click does, and
// the frame shows only once a key has been pressed.
TEST_F(BoardViewTest, KeysMoveTheFocusAndPressTheSquareAClickWould)
{
    std::vector<int> pressed;
    QObject::connect(&host.view, &BoardView::square_clicked, [&](int square) { pressed.push_back(square); });
    EXPECT_EQ(host.view.focus_square(), board::square_at(4, 4));
    EXPECT_FALSE(host.view.focus_shown());
    const QImage unframed = shown_at(BoardView::square_rect(40));

    key(Qt::Key_Left);
    EXPECT_TRUE(host.view.focus_shown());
    EXPECT_EQ(host.view.focus_square(), 39);
    EXPECT_NE(shown_at(BoardView::square_rect(39)), shown_at(BoardView::square_rect(41)));
    EXPECT_EQ(shown_at(BoardView::square_rect(40)), unframed);
    for (int k = 0; k < 6; ++k)
        key(Qt::Key_Up);
    EXPECT_EQ(host.view.focus_square(), 3);  // stopped at the top edge
    for (int k = 0; k < 9; ++k)
        key(Qt::Key_Right);
    EXPECT_EQ(host.view.focus_square(), 8);
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    key(Qt::Key_Return);
    EXPECT_EQ(pressed, (std::vector<int>{17, 17}));

    click_at(BoardView::square_rect(60).center());
    EXPECT_EQ(host.view.focus_square(), 60);
    key(Qt::Key_Enter);
    EXPECT_EQ(pressed, (std::vector<int>{17, 17, 60, 60}));
}

TEST_F(BoardViewTest, TheMouseNeverShowsTheFocusFrame)
{
    const QImage before = shown_at(BoardView::square_rect(40));
    click_at(BoardView::square_rect(40).center());
    EXPECT_FALSE(host.view.focus_shown());
    EXPECT_EQ(shown_at(BoardView::square_rect(40)), before);
}

// A move with no route shows a red cross on its square for a moment, for a
// player with the sound off.
TEST_F(BoardViewTest, ARefusedMoveShowsACrossForAMoment)
{
    for (const int wall : {1, 9, 11, 19})
        put(wall, 3);
    put(10, 5);
    const QImage before = shown_at(BoardView::square_rect(60));
    host.engine.click_square(10);
    host.engine.click_square(60);
    EXPECT_TRUE(host.view.refusal_shown(60));
    const QImage cross = shown_at(BoardView::square_rect(60));
    EXPECT_NE(cross, before);
    EXPECT_EQ(QColor(cross.pixel(20, 20)).red(), 0xd0);
    // For the eye, beside the screenshots of the runs under Xvfb.
    QDir().mkpath(built_file("screenshots"));
    host.view.grab().save(built_file("screenshots/refused-move.png"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !host.view.refusal_shown(60); }, 2000));
    EXPECT_EQ(shown_at(BoardView::square_rect(60)), before);
}

}  // namespace
