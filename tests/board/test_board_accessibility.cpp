/*
 * Checks what the board view tells assistive technology: the names of squares, score and next
 * balls, the table of cells, focus and selection, the press action, and the outcome of a move. The
 * name tests call board_names directly. The fixture's tests read the accessible tree of a real
 * view and drive its engine by clicks, keys or changes put straight into the model. No timer is
 * waited for: the tests step the animation themselves and then process pending events, and only
 * after that read what a finished move has told.
 */
#include "board/BoardAccessibility.h"
#include "board/BoardCellAccessible.h"
#include "board/BoardNames.h"
#include "board/BoardTableAccessible.h"
#include "board/BoardViewAccessible.h"
#include "support/ModelChange.h"
#include "support/TestLibraries.h"
#include "support/ViewHost.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

namespace {

// The board view as a screen reader finds it, over a real engine whose
// presses on the view reach the game as the main window passes them.
class BoardAccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The view only reports which square was pressed. Without this link a click would select
        // and move nothing, and the tests on outcomes would find an empty status line.
        QObject::connect(&host.view, &BoardView::square_clicked,
                         [this](int square) { host.engine.click_square(square); });
        host.window.resize(BoardView::kClientSize);
        host.view.resize(BoardView::kClientSize);
        host.window.show();
        // A widget has the focus only while its window is active, so both the request and the
        // activation are needed. Activation can arrive later, which is why the focus test waits
        // for it.
        host.view.setFocus();
        QApplication::setActiveWindow(&host.window);
    }

    // The accessible objects are looked up afresh on each call, so no test holds one from before a
    // change.
    BoardViewAccessible& view() { return *BoardViewAccessible::of(&host.view); }
    QAccessibleTableInterface& table() { return *view().board()->tableInterface(); }
    // Gives null for a row or column outside 0 to 8, so callers that dereference the result must
    // stay on the board.
    QAccessibleInterface* cell(int row, int column) { return table().cellAt(row, column); }
    QString name(QAccessibleInterface* place) { return place->text(QAccessible::Name); }

    void put(int square, int colour, SpecialKind kind = SpecialKind::None)
    {
        put_ball(host.engine, square, colour, kind);
    }

    // A click as the player gives it.
    void click(int square)
    {
        // The square's rectangle is in unscaled client coordinates; on_screen turns it into the
        // view's own, which is what mouse events carry.
        const QPoint point = host.view.on_screen(BoardView::square_rect(square)).center();
        QMouseEvent press(QEvent::MouseButtonPress, point, host.view.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, point, host.view.mapToGlobal(point), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the engine has already handled the click when this method
        // returns.
        QCoreApplication::sendEvent(&host.view, &press);
        QCoreApplication::sendEvent(&host.view, &release);
    }

    // The timers' ticks until nothing travels or vanishes, then what is told after them.
    void play_to_rest()
    {
        // Travel and animation advance by separate ticks, so each round gives one of both. The
        // limit of 200 ends the loop if the board never comes to rest, and the checks that follow
        // then fail instead of hanging.
        for (int tick = 0; tick < 200 && host.engine.shown().busy(); ++tick) {
            host.engine.move_step();
            host.engine.animation_tick();
        }
        QCoreApplication::processEvents();
    }

    // Must stay declared before host, which is built from it: members are initialised in the order
    // of their declaration.
    std::shared_ptr<platform::ResourceModule> standard = open_built_library();
    ViewHost host{standard};
};

// A square's name says what it shows and where, rows and columns counted
// from 1; a blast is named as it is drawn, a joker at rest.
TEST(BoardNames, ASquareIsNamedForWhatItShowsAndWhere)
{
    // Squares count along the rows from 0, so 72 = 8 * 9 + 0 is named row 9, column 1. The number
    // after the ball changes the name only for a blast of colour 8: with 2 it is exploding, with 5
    // a joker. A blast of colour 3 stays a blue ball.
    const struct {
        ShownSquare shown;
        int square;
        const char* name;
    } cases[] = {
        {{}, 0, "empty, row 1, column 1"},
        {{{1}, 5}, board::square_at(2, 4), "red ball, row 3, column 5"},
        {{{5}, 8}, board::kLastSquare, "light blue ball, row 9, column 9"},
        {{{7}, 0}, 9, "purple ball, row 2, column 1"},
        {{{8, SpecialKind::Joker}, 5}, 8, "joker, row 1, column 9"},
        {{{8, SpecialKind::Dynamite}, 5}, 72, "dynamite bar, row 9, column 1"},
        {{{8, SpecialKind::Question}, 5}, 40, "question ball, row 5, column 5"},
        {{{8, SpecialKind::Blast}, 2}, 40, "exploding ball, row 5, column 5"},
        {{{8, SpecialKind::Blast}, 5}, 40, "joker, row 5, column 5"},
        {{{3, SpecialKind::Blast}, 2}, 40, "blue ball, row 5, column 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(board_names::square(c.shown, c.square), QString::fromLatin1(c.name));
}

// Every word of the names comes through the player's translation.
TEST(BoardNames, TheNamesAreTranslated)
{
    // Puts brackets round each text looked up in the BoardNames context, so a word that bypassed
    // translation would stand out without them. Nested brackets show a translated pattern filled
    // with translated parts.
    class Bracketing : public QTranslator {
    public:
        QString translate(const char* context, const char* text, const char* /*disambiguation*/,
                          int /*n*/) const override
        {
            // The null string for other contexts means "no translation here", and Qt goes on to
            // its next source.
            return QLatin1String(context) == QLatin1String("BoardNames")
                ? QLatin1Char('[') + QString::fromUtf8(text) + QLatin1Char(']')
                : QString();
        }
        // A translator that has loaded no file counts as empty by default, though this one makes
        // its texts in code.
        bool isEmpty() const override { return false; }
    } bracketing;
    // The checks below are EXPECT, which do not leave the test, so the translator is always
    // removed again and later tests read plain names.
    QCoreApplication::installTranslator(&bracketing);
    EXPECT_EQ(board_names::square({{2}, 5}, 10), "[[green ball], [row 2, column 2]]");
    EXPECT_EQ(board_names::score(7), "[Score: 7]");
    EXPECT_EQ(board_names::next_balls({{8, SpecialKind::Dynamite}}), "[Next: [dynamite bar]]");
    EXPECT_EQ(board_names::refused(0), "[No route to [row 1, column 1].]");
    QCoreApplication::removeTranslator(&bracketing);
}

TEST_F(BoardAccessibilityTest, TheBoardIsATableOfItsSquaresBesideTheScoreTheNextBallsAndAStatusLine)
{
    // An ASSERT, because the loop below dereferences each child.
    ASSERT_EQ(view().childCount(), 4);
    const QAccessible::Role roles[]
        = {QAccessible::StaticText, QAccessible::StaticText, QAccessible::Table, QAccessible::StatusBar};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(view().child(k)->role(), roles[k]) << k;
        EXPECT_EQ(view().child(k)->parent(), &view());
        EXPECT_EQ(view().indexOfChild(view().child(k)), k);
    }
    EXPECT_EQ(table().rowCount(), 9);
    EXPECT_EQ(table().columnCount(), 9);
    ASSERT_EQ(view().board()->childCount(), 81);
    for (int square = 0; square < 81; ++square) {
        QAccessibleInterface* child = view().board()->child(square);
        // Compares pointers: the child index and the row and column must lead to the same object.
        // Square 40, for example, is row 4, column 4.
        EXPECT_EQ(child, cell(board::row_of(square), board::column_of(square)));
        EXPECT_EQ(child->role(), QAccessible::Cell);
        EXPECT_EQ(child->parent(), view().board());
        EXPECT_EQ(view().board()->indexOfChild(child), square);
        EXPECT_EQ(child->tableCellInterface()->rowIndex(), board::row_of(square));
        EXPECT_EQ(child->tableCellInterface()->columnIndex(), board::column_of(square));
        EXPECT_EQ(child->tableCellInterface()->table(), view().board());
        // Where a reader points, it finds the square drawn there.
        EXPECT_EQ(view().childAt(child->rect().center().x(), child->rect().center().y()), view().board());
        // Finding a cell takes two steps: the view answers with the table, and only the table,
        // asked for the same point, answers with the cell.
        EXPECT_EQ(view().board()->childAt(child->rect().center().x(), child->rect().center().y()), child);
    }
    // Indexes just past an edge give null instead of a neighbouring cell; the view does the same
    // past its last child, index 3.
    EXPECT_EQ(cell(9, 0), nullptr);
    EXPECT_EQ(cell(0, -1), nullptr);
    EXPECT_EQ(view().child(4), nullptr);
}

TEST_F(BoardAccessibilityTest, CellsScoreAndNextBallsAreNamedForWhatTheViewShows)
{
    put(board::square_at(2, 4), 1);
    put(0, 8, SpecialKind::Dynamite);
    set_score(host.engine, 120);
    change_model(host.engine, [](BoardModel& model) {
        // Names follow the order of dropping, not of the slots. Starting at slot 1 the order is 1,
        // 2, 0: red, joker, then round to blue.
        model.preview = {Square{3}, Square{1}, Square{8, SpecialKind::Joker}};
        model.preview_slot = 1;  // the middle slot drops first
    });
    EXPECT_EQ(name(cell(2, 4)), "red ball, row 3, column 5");
    EXPECT_EQ(name(cell(0, 0)), "dynamite bar, row 1, column 1");
    EXPECT_EQ(name(cell(8, 8)), "empty, row 9, column 9");
    EXPECT_EQ(name(view().part(BoardViewAccessible::Score)), "Score: 120");
    EXPECT_EQ(name(view().part(BoardViewAccessible::Next)), "Next: red, joker, blue");
    EXPECT_EQ(name(view().board()), "Board");
}

// The keyboard's square is the focused cell, the selected ball the selected
// one; a cell pressed by an assistive technology is pressed as Space presses
// it, once its call has returned.
TEST_F(BoardAccessibilityTest, TheKeyboardsSquareIsTheFocusAndACellPressesItsSquare)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
    ASSERT_TRUE(host.view.hasFocus());
    put(board::square_at(1, 1), 4);
    // The keyboard's square starts in the centre, so the focus is there before any key is pressed.
    EXPECT_EQ(view().focusChild(), cell(4, 4));
    EXPECT_TRUE(cell(4, 4)->state().focused);
    EXPECT_FALSE(cell(4, 5)->state().focused);
    QTest::keyClick(&host.view, Qt::Key_Right);
    EXPECT_EQ(view().focusChild(), cell(4, 5));
    // Moving the focus selects nothing; only a press does.
    EXPECT_EQ(table().selectedCellCount(), 0);

    QAccessibleActionInterface* actions = cell(1, 1)->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Nothing is selected yet because doAction leaves the press to the event loop. processEvents
    // delivers it, and it then selects the ball and also moves the keyboard's square there from
    // row 4, column 5.
    EXPECT_FALSE(host.engine.model().selected);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.engine.model().selected, board::square_at(1, 1));
    EXPECT_EQ(host.view.focus_square(), board::square_at(1, 1));
    EXPECT_EQ(view().focusChild(), cell(1, 1));
    EXPECT_TRUE(cell(1, 1)->state().selected);
    EXPECT_EQ(table().selectedCells(), QList<QAccessibleInterface*>{cell(1, 1)});

    // Unlike the press, a change of focus takes effect before doAction returns, so no events need
    // processing here.
    cell(7, 2)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(view().focusChild(), cell(7, 2));
}

TEST_F(BoardAccessibilityTest, AWatchedBoardOffersNothingToPress)
{
    // The cells take the view's focus policy as the sign of whether the board can be played.
    host.view.setFocusPolicy(Qt::NoFocus);
    EXPECT_TRUE(cell(0, 0)->actionInterface()->actionNames().isEmpty());
    EXPECT_FALSE(cell(0, 0)->state().focusable);
}

// What a move did is told once the board has come to rest: on the status
// line, and as the description of the square pressed, until the keyboard's
// square moves on.
TEST_F(BoardAccessibilityTest, AMovesOutcomeIsToldOnceTheBoardRests)
{
    // Reds on columns 0 to 3 of the top row; the one at row 2, column 4 completes five when it
    // moves to column 4.
    const auto four_reds_and_one = [this] {
        for (int column = 0; column < 4; ++column)
            put(board::square_at(0, column), 1);
        put(board::square_at(2, 4), 1);
    };
    const auto one_ball = [this] { put(board::square_at(2, 4), 6); };
    // Square 10 is row 1, column 1. Its neighbours are 1 above, 9 to the left, 11 to the right and
    // 19 below, so a ball on it has no way out.
    const auto walled_in = [this] {
        for (const int wall : {1, 9, 11, 19})
            put(wall, 3);
        put(10, 5);
    };
    const struct {
        const char* why;
        std::function<void()> board;
        int from;
        int to;
        // The new balls' colours and squares are left open. The pattern asks for exactly three:
        // two entries ending in a semicolon and a last one ending in a full stop.
        const char* told;  // a pattern
        bool at_once;
    } cases[] = {
        {"a row", four_reds_and_one, board::square_at(2, 4), board::square_at(0, 4), "^5 balls removed: 3 points\\.$",
         false},
        {"new balls", one_ball, board::square_at(2, 4), board::square_at(8, 8),
         "^New balls: (\\w+( \\w+)? at row \\d, column \\d; ){2}\\w+( \\w+)? at row \\d, column \\d\\.$", false},
        {"no route", walled_in, 10, board::square_at(6, 6), "^No route to row 7, column 7\\.$", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The cases share one engine, so balls and a selection left by the case before must go
        // first.
        change_model(host.engine, [](BoardModel& model) {
            model.squares = {};
            model.selected.reset();
        });
        c.board();
        click(c.from);
        click(c.to);
        // Read before any tick. A refused move has already told its outcome here, while the other
        // two still show an older text or none.
        const QString status_before_rest = name(view().part(BoardViewAccessible::Status));
        play_to_rest();
        const QString told = name(view().part(BoardViewAccessible::Status));
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.told)).match(told).hasMatch()) << told.toStdString();
        EXPECT_EQ(status_before_rest == told, c.at_once);
        EXPECT_EQ(view().board()->cell(c.to)->text(QAccessible::Description), told);
        EXPECT_EQ(view().board()->cell(c.from)->text(QAccessible::Description), QString());
        // The key must really leave the square for its description to go. Left would stop at the
        // edge in column 0, so Right is used there.
        QTest::keyClick(&host.view, c.to % 9 == 0 ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_EQ(view().board()->cell(c.to)->text(QAccessible::Description), QString());
        EXPECT_EQ(name(view().part(BoardViewAccessible::Status)), told);
    }
}

// A move taken back while its ball still travels (a new game, a close) did
// nothing, and nothing is told of it.
TEST_F(BoardAccessibilityTest, AMoveTakenBackOnItsWayIsNotTold)
{
    put(board::square_at(2, 4), 6);
    click(board::square_at(2, 4));
    click(board::square_at(8, 8));
    // If the ball were not on its way, the checks below would pass without testing anything.
    ASSERT_TRUE(host.engine.shown().travelling());
    host.engine.come_to_rest();
    // The events processed at its end would bring out any message still waiting.
    play_to_rest();
    EXPECT_EQ(name(view().part(BoardViewAccessible::Status)), QString());
    EXPECT_EQ(name(cell(2, 4)), "black ball, row 3, column 5");
}

}  // namespace
