/*
 * Drives the Undo and Redo actions of a started main window and checks the board, the saved game
 * and the enabled state of the actions after them. A test calls start(), sets up a known board
 * with two balls, moves by clicking squares and steps the game by hand until it rests. Boards are
 * compared as one line of colour codes, the form in which the saved game is checked too.
 */
#include "support/KeyPresses.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Game > Undo and Redo in the main window: greyed with nothing to take back
// or to make again, waiting for a move under way, and the saved game
// following.
class UndoMenuTest : public StartedWindowFixture {
protected:
    // A board set up by hand, which no record leads to: the game takes it up
    // as a restored position, and its record begins there.
    void prepare_board()
    {
        // Clearing the other squares leaves the way from 40 to 44 open, so the clicks in the tests
        // make a real move.
        change_model(game(), [](BoardModel& model) {
            model.squares.fill(Square{});
            model.squares[40] = Square{2};
            model.squares[10] = Square{5};
        });
        game().restore(game().resting_board());
    }

    // Steps movement and animation by hand until the game has settled, then waits for the saves,
    // so that stored() can be compared with the board straight after.
    void tick_until_rest()
    {
        // The limit of 100 rounds keeps a game that does not settle from hanging the test; the
        // checks that follow then see an unfinished board.
        for (int tick = 0; tick < 100 && !game().settled(); ++tick) {
            game().move_step();
            game().animation_tick();
        }
        session().wait_for_saves();
    }

    // The first click selects the ball and the second sends it off, so `to` must be a square the
    // ball can reach.
    void move(int from, int to)
    {
        game().click_square(from);
        game().click_square(to);
        tick_until_rest();
    }

    // Selects the ball on `from`: the empty squares it can reach.
    std::vector<int> squares_reachable_from(int from)
    {
        // The ball stays selected on return; a move() from the same square then clicks it once
        // more before the target.
        game().click_square(from);
        std::vector<int> squares;
        for (int square = 0; square < board::kSquares; ++square)
            if (game().model().squares[square].reachable)
                squares.push_back(square);
        return squares;
    }

    // Joins the colour numbers in square order without a separator, which is also how SavedCodes
    // holds them.
    QString board_line() const
    {
        QString codes;
        for (const Square& square : game().model().squares)
            codes += QString::number(square.colour);
        return codes;
    }
};

TEST_F(UndoMenuTest, UndoTakesBackTheMoveAndTheSavedGameFollows)
{
    // Autosave is switched on because this test compares the stored board after the move and again
    // after the undo.
    start({{SettingsStore::Autosave, "1"}});
    EXPECT_FALSE(action("undoAction")->isEnabled());
    EXPECT_EQ(action("undoAction")->shortcut(), QKeySequence(QKeySequence::Undo));
    prepare_board();
    const QString before = board_line();
    game().click_square(40);
    game().click_square(44);
    tick_until_rest();
    EXPECT_TRUE(action("undoAction")->isEnabled());
    EXPECT_EQ(stored(SettingsStore::SavedCodes), board_line());

    choose("undoAction");
    // No ticks are needed here: at rest the undo changes the board at once, and just the save has
    // to be waited for.
    session().wait_for_saves();
    EXPECT_EQ(board_line(), before);
    EXPECT_EQ(stored(SettingsStore::SavedCodes), before);
    // The record begins at the prepared board, so one undo uses up everything there is to take
    // back.
    EXPECT_FALSE(action("undoAction")->isEnabled());
    // The undo is added to the record as a step of its own instead of erasing the move.
    EXPECT_EQ(game().record().steps.back().kind, RecordedStep::Kind::Undo);
}

TEST_F(UndoMenuTest, UndoAskedForDuringAMoveWaitsForItsEnd)
{
    start();
    prepare_board();
    const QString before = board_line();
    game().click_square(40);
    game().click_square(44);
    // Without a ball under way the rest of the test would prove nothing about waiting, hence the
    // assertion.
    ASSERT_TRUE(game().shown().travelling());
    choose("undoAction");
    EXPECT_TRUE(game().shown().travelling());
    EXPECT_NE(board_line(), before);
    // These ticks finish the move and then carry out the waiting undo, which is why the board ends
    // as it began.
    tick_until_rest();
    EXPECT_EQ(board_line(), before);
    EXPECT_FALSE(game().shown().busy());
}

TEST_F(UndoMenuTest, RedoStandsBelowUndoAndMakesTheMovesTakenBackAgain)
{
    start({{SettingsStore::Autosave, "1"}});
    const QList<QAction*> items = main_window->menuBar()->actions().front()->menu()->actions();
    // indexOf gives -1 for a missing item; unchecked, a missing Undo with Redo at 0 would pass the
    // next line.
    ASSERT_GE(items.indexOf(action("undoAction")), 0);
    EXPECT_EQ(items.indexOf(action("redoAction")), items.indexOf(action("undoAction")) + 1);
    EXPECT_EQ(
        action("redoAction")->shortcuts(),
        (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    EXPECT_FALSE(action("redoAction")->isEnabled());
    prepare_board();
    move(40, 44);
    const QString after_first = board_line();
    // Two targets are needed: one for the move taken back and another for the different move that
    // replaces it. The list holds good later because undoing the second move brings this same
    // board back.
    const std::vector<int> reachable = squares_reachable_from(10);
    ASSERT_GE(reachable.size(), 2U);
    move(10, reachable[0]);
    const QString after_second = board_line();
    EXPECT_FALSE(action("redoAction")->isEnabled());
    choose("undoAction");
    choose("undoAction");
    EXPECT_TRUE(action("redoAction")->isEnabled());

    choose("redoAction");
    session().wait_for_saves();
    EXPECT_EQ(board_line(), after_first);
    EXPECT_EQ(stored(SettingsStore::SavedCodes), after_first);
    EXPECT_TRUE(action("redoAction")->isEnabled());
    choose("redoAction");
    EXPECT_EQ(board_line(), after_second);
    EXPECT_FALSE(action("redoAction")->isEnabled());

    // A move of its own forgets what could be made again.
    choose("undoAction");
    EXPECT_TRUE(action("redoAction")->isEnabled());
    move(10, reachable[1]);
    EXPECT_FALSE(action("redoAction")->isEnabled());
    // Redo is chosen although greyed, to show that the forgotten move does not come back.
    choose("redoAction");
    EXPECT_NE(board_line(), after_second);
}

// Both keys of Redo, as the player presses them on the shown window.
TEST_F(UndoMenuTest, CtrlShiftZAndCtrlYMakeAMoveAgain)
{
    start();
    main_window->show();
    prepare_board();
    move(40, 44);
    const QString after = board_line();
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
    } keys[] = {{"Ctrl+Shift+Z", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z},
                {"Ctrl+Y", Qt::ControlModifier, Qt::Key_Y}};
    for (const auto& k : keys) {
        // Shortcuts reach an active window, so activation is requested and waited for before the
        // keys are sent.
        QApplication::setActiveWindow(main_window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_window.get()));
        // Ctrl+Z takes the move back and the key under test makes it again, so a round ends on the
        // board the next one starts from.
        QTest::keyClick(main_window.get(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_NE(board_line(), after) << k.name;
        QTest::keyClick(main_window.get(), k.key, k.modifiers);
        EXPECT_EQ(board_line(), after) << k.name;
    }
}

}  // namespace
