/*
 * Plays one move on a hand-made board, takes it back through the menu action, and compares the
 * board before and after. The first test also follows the stored copy of the game and the record
 * of steps; the second asks for the undo while the ball is still travelling. Both drive the game
 * by hand with ticks instead of waiting for real time.
 */
#include "support/KeyPresses.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QTest>

namespace {

// Game > Undo in the main window: greyed with nothing to take back, waiting
// for a move under way, and the saved game following.
class UndoMenuTest : public StartedWindowFixture {
protected:
    // A board set up by hand, which no record leads to.
    void prepare_board()
    {
        change_model(game(), [](BoardModel& model) {
            model.squares.fill(Square{});
            model.squares[40] = Square{2, 0, false};
            model.squares[10] = Square{5, 0, false};
        });
        game().mark_not_replayable();
    }

    void tick_until_rest()
    {
        // Stops after 100 ticks, so a game that never settles fails the checks that follow instead
        // of hanging the run.
        for (int tick = 0; tick < 100 && !game().settled(); ++tick) {
            game().move_step();
            game().animation_tick();
        }
        // Without this wait, a test could read the stored lines before the save of the last step
        // has ended.
        session().wait_for_saves();
    }

    QString board_line() const
    {
        // One colour number per square in board order, the same form as the stored SavedCodes
        // line, so the two can be compared directly.
        QString codes;
        for (const Square& square : game().model().squares)
            codes += QString::number(square.colour);
        return codes;
    }
};

TEST_F(UndoMenuTest, UndoTakesBackTheMoveAndTheSavedGameFollows)
{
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
    session().wait_for_saves();
    EXPECT_EQ(board_line(), before);
    EXPECT_EQ(stored(SettingsStore::SavedCodes), before);
    EXPECT_FALSE(action("undoAction")->isEnabled());
    // The undo is added to the record as a step of its own.
    EXPECT_EQ(game().record().steps.back().kind, protocol::RecordedStep::Kind::Undo);
}

TEST_F(UndoMenuTest, UndoAskedForDuringAMoveWaitsForItsEnd)
{
    start();
    prepare_board();
    const QString before = board_line();
    game().click_square(40);
    game().click_square(44);
    ASSERT_TRUE(game().shown().travelling());
    choose("undoAction");
    EXPECT_TRUE(game().shown().travelling());
    // The model already holds the moved ball while the shown board is still travelling, so a
    // difference here proves that the undo has not been carried out yet.
    EXPECT_NE(board_line(), before);
    tick_until_rest();
    EXPECT_EQ(board_line(), before);
    EXPECT_FALSE(game().shown().busy());
}

}  // namespace
