// What the board view paints and looks up during one move, against what the
// animation says each tick shows.
#include "support/ModelChange.h"
#include "support/TestLibraries.h"
#include "support/ViewHost.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <array>
#include <set>
#include <vector>

namespace {

// Notes, for every paint of the view, which board squares it covered.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(BoardView& view) : view_(view) { view.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &view_ && event->type() == QEvent::Paint) {
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            for (int square = 0; square < board::kSquares; ++square)
                if (region.intersects(view_.on_screen(BoardView::square_rect(square))))
                    painted.insert(square);
        }
        return false;
    }

    std::set<int> painted;

private:
    BoardView& view_;
};

// A host that counts the refreshes of the cursors.
class CountingViewHost : public ViewHost {
public:
    using ViewHost::ViewHost;
    void controls_changed() override
    {
        ++refreshes;
        ViewHost::controls_changed();
    }
    int refreshes = 0;
};

class BoardViewPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.engine.random_source().set_clock([] { return std::time_t(1000); });
        host.engine.random_source().seed(1);
        change_model(host.engine, [](BoardModel& model) {
            model.squares.fill(Square{});
            model.squares[0] = Square{1};
            model.preview = {Square{2}, Square{3}, Square{4}};
            model.preview_slot = 0;
        });
        host.engine.recount_balls();
        host.window.resize(BoardView::kClientSize);
        host.view.resize(BoardView::kClientSize);
        host.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host.window));
        flush();
        recorder.painted.clear();
    }

    void flush() { QApplication::processEvents(); }

    std::array<ShownSquare, board::kSquares> shown_now() const
    {
        std::array<ShownSquare, board::kSquares> now;
        for (int square = 0; square < board::kSquares; ++square)
            now[static_cast<std::size_t>(square)] = host.engine.shown().square(square);
        return now;
    }

    // One click or tick: the squares it painted must be those whose frame
    // the animation changed, each once; every changed place is looked up once.
    void expect_frame(const std::function<void()>& step, const char* what)
    {
        const auto before = shown_now();
        const std::array<Square, BoardModel::kPreviewSlots> preview_before
            = {host.engine.shown().preview(0), host.engine.shown().preview(1), host.engine.shown().preview(2)};
        const std::size_t looked_up_before = host.theme.pictures_required();
        recorder.painted.clear();
        step();
        flush();
        const auto after = shown_now();
        std::set<int> changed;
        for (int square = 0; square < board::kSquares; ++square)
            if (before[static_cast<std::size_t>(square)] != after[static_cast<std::size_t>(square)])
                changed.insert(square);
        std::size_t places = changed.size();
        for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
            places += preview_before[static_cast<std::size_t>(slot)] != host.engine.shown().preview(slot) ? 1 : 0;
        EXPECT_EQ(recorder.painted, changed) << what << " " << frames;
        EXPECT_EQ(host.theme.pictures_required() - looked_up_before, places) << what << " " << frames;
        squares_painted += recorder.painted.size();
        squares_changed += changed.size();
        pictures_looked_up += host.theme.pictures_required() - looked_up_before;
        ++frames;
    }

    CountingViewHost host{open_built_library()};
    PaintRecorder recorder{host.view};
    std::size_t squares_painted = 0;
    std::size_t squares_changed = 0;
    std::size_t pictures_looked_up = 0;
    int frames = 0;
};

// The ball on 0 goes two squares to the right; the score stays, three new
// balls land and the preview takes three new ones.
TEST_F(BoardViewPaintTest, AMoveOfTwoStepsWithThreeNewBallsPaintsEachChangedSquareOncePerFrame)
{
    const int refreshes_before = host.refreshes;
    expect_frame([&] { host.engine.click_square(0); }, "select");
    for (int tick = 0; tick < 3; ++tick)
        expect_frame([&] { host.engine.animation_tick(); }, "blink");
    expect_frame([&] { host.engine.click_square(2); }, "move");
    ASSERT_TRUE(host.engine.shown().travelling());
    int ticks = 0;
    while (!host.engine.settled() && ticks < 200) {
        expect_frame([&] { host.engine.move_step(); }, "move tick");
        expect_frame([&] { host.engine.animation_tick(); }, "animation tick");
        ++ticks;
    }
    ASSERT_TRUE(host.engine.settled());
    EXPECT_EQ(host.engine.model().count_balls(), 4);
    EXPECT_TRUE(host.engine.model().squares[2].holds_ball());
    EXPECT_EQ(squares_painted, squares_changed);
    // Each frame of the landing balls, the blink and the two steps of the
    // travelling ball: far fewer than a paint for every report of a square.
    EXPECT_GT(squares_painted, 3U * 5U);
    // The clicks, the ball setting off and arriving: not every tick.
    EXPECT_LT(host.refreshes - refreshes_before, 2 * ticks);
    std::printf("one move: %zu squares painted, %zu pictures looked up, %d cursor and undo refreshes, %d frames\n",
                squares_painted, pictures_looked_up, host.refreshes - refreshes_before, frames);
}

// A place whose picture is unchanged is not looked up again, even when the
// game is told as changed.
TEST_F(BoardViewPaintTest, ATellWithoutChangeLooksUpNothing)
{
    const std::size_t before = host.theme.pictures_required();
    host.view.game_changed();
    host.view.game_changed();
    flush();
    EXPECT_EQ(host.theme.pictures_required(), before);
    EXPECT_TRUE(recorder.painted.empty());
}

}  // namespace
