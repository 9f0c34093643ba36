/*
 * Runs the game-over, help, mode-change and restored-game dialogs modally and checks their texts,
 * places, focus and results. A test first queues a step on modal and then opens the dialog, either
 * directly or through a named action of the started window. The step runs while the dialog is up
 * and has to get it closed, because the opening call returns only after that. What a step sees is
 * compared on the spot or copied into locals for checks after the return, where all_answered
 * confirms that the queued steps were used.
 */
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameRestoredNotice.h"
#include "dialogs/HowToPlayDialog.h"
#include "dialogs/ModeChangeDialog.h"
#include "platform/InputGrace.h"
#include "support/KeyPresses.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

class DialogTest : public StartedWindowFixture {};

// Sends real mouse events instead of calling click(), so whatever handles or filters input before
// the button takes part. sendEvent delivers synchronously: the button has reacted by the time this
// returns. The point (10, 10) must lie inside the control, or the release would not count as a
// click.
void press_and_release(QWidget* control)
{
    const QPointF inside(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, inside, control->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, control->mapToGlobal(inside), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
    QCoreApplication::sendEvent(control, &release);
}

// The key goes straight to the control, so it arrives whether or not that control has the focus.
void type_return(QWidget* control)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
    QCoreApplication::sendEvent(control, &release);
}

// findChildren searches the whole tree below the dialog and returns the labels in child order, so
// a test comparing the full list also depends on the order in which the dialog creates them.
QStringList label_texts(const QWidget* dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Keeps the event loop turning while time passes, so timers, repaints and window events of the
// open dialog still run; a plain sleep would hold them all up.
void wait(std::chrono::milliseconds time)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < time.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The game-over window opens over the board the player is clicking: input
// that reaches it in its first moments was meant for the board.
TEST_F(DialogTest, GameOverTakesNoClickOrKeyInItsFirstMoments)
{
    GameOverDialog game_over(nullptr, [] { return nullptr; });
    auto* ok_button = control<QPushButton>(&game_over, "okButton");
    const std::function<void(QWidget*)> answers[] = {press_and_release, type_return};
    // Both rounds use the same dialog object, so the second one also shows that the waiting time
    // starts anew at each opening.
    for (const auto& answer : answers) {
        // Starts as true so that the check below fails if the step never runs.
        bool closed_at_once = true;
        modal.then([&](QDialog* d) {
            answer(ok_button);
            closed_at_once = !d->isVisible();
            wait(platform::InputGrace::kDefault);
            // The same input again, now after the waiting time, has to close the dialog with
            // result 1.
            answer(ok_button);
        });
        game_over.show_end(25);
        EXPECT_EQ(game_over.result(), 1);
        EXPECT_FALSE(closed_at_once);
        EXPECT_TRUE(modal.all_answered());
    }
}

// Below the hall of fame's lowest score, so no name is asked for.
TEST_F(DialogTest, GameOverShowsTheScoreOfTheGameThatEndedUnderItsPicture)
{
    start();
    // The cases run in this order on one started game. A confirmation of 0 means that no question
    // is expected, so the answer used for a real question must not be 0.
    const struct {
        const char* how;
        int score;
        const char* item;
        int confirmation;  // the answer to a question before the game ends, if one comes
    } cases[] = {
        {"New Game", 25, "newGameAction", 0},
        {"New Game at once again", 0, "newGameAction", 0},
        {"mode switch", 30, "difficultModeAction", ModeChangeDialog::kYes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        set_score(game(), c.score);
        // Queued ahead of the score step because the question opens before the game-over window
        // does.
        if (c.confirmation != 0)
            modal.then_result(c.confirmation);
        QString shown;
        QRect label_place;
        QRect picture_frame;
        QRect ok_place;
        modal.then([&](QDialog* d) {
            auto* score_label = control<QLabel>(d, "scoreLabel");
            shown = score_label->text();
            label_place = score_label->geometry();
            // QLabel is itself a QFrame, so this finds the picture's frame only as long as no
            // label or other frame comes before it in the search.
            picture_frame = d->findChild<QFrame*>()->geometry();
            ok_place = control<QPushButton>(d, "okButton")->geometry();
            control<QPushButton>(d, "okButton")->click();
        });
        choose(c.item);
        EXPECT_TRUE(modal.all_answered());
        EXPECT_EQ(shown, QStringLiteral("Your score: %1").arg(c.score));
        // QRect::bottom() is top + height - 1: a frame at top 10 with height 20 has bottom 29, so
        // a label starting at 29 or lower down passes.
        EXPECT_GE(label_place.top(), picture_frame.bottom());
        EXPECT_LE(label_place.bottom(), ok_place.top());
        // The new game has already begun when choose returns, so the score is back at zero even
        // after a case that set 25 or 30.
        EXPECT_EQ(score(), 0);
    }
}

TEST_F(DialogTest, HelpTextIsFramedByTitleWebsiteAndContact)
{
    const QStringList lines = HowToPlayDialog::help_lines({"2.51", "Orbeline Website: w", "e-mail: e"});
    // Two lines come before the 38 lines of the manual and five after them: 0 and 1 are the head,
    // 2 to 39 the text, 40 to 44 the tail. The assertion stops the test before a shorter list is
    // indexed.
    ASSERT_EQ(lines.size(), 38 + 7);
    EXPECT_EQ(lines[0], " ");
    EXPECT_EQ(lines[1], "Orbeline 2.51");
    EXPECT_EQ(lines[2], "This is just a short manual to get you started. For a more comprehensive");
    EXPECT_EQ(lines[8], "Orbeline is a single player, highscore-oriented boardgame for the Linux");
    EXPECT_EQ(lines[9], "desktop. ");
    EXPECT_EQ(lines[39], "strategy  hints, please read the HTML-manual that came with the game.");
    EXPECT_EQ(lines.mid(40), (QStringList{" ", "Orbeline Website: w", " ", "e-mail: e", " "}));
}

TEST_F(DialogTest, HelpOpensBesideTheMainWindowScrolledAndOffersTheManual)
{
    install_file("Manual.htm");
    start();
    main_window->move(100, 60);
    // The help window exists as a child of the main window before it is first opened, and both
    // openings below use this one object.
    auto* help = main_window->findChild<HowToPlayDialog*>();
    ASSERT_NE(help, nullptr);
    auto* scroll = control<QScrollArea>(help, "helpScrollArea");
    modal.then([&](QDialog* d) {
        // The main window stands at (100, 60), so the help opens 20 to the left of it and 10
        // further down.
        EXPECT_EQ(d->pos(), QPoint(80, 70));
        EXPECT_EQ(scroll->verticalScrollBar()->value(), 63);
        EXPECT_EQ(scroll->horizontalScrollBar()->value(), 4);
        control<QPushButton>(d, "manualButton")->click();
        EXPECT_TRUE(d->isVisible());  // the manual button leaves the window open
        // Moves away from the opening position of 63, so the second opening can tell a kept
        // position from one that is set again.
        scroll->verticalScrollBar()->setValue(0);
        control<QPushButton>(d, "okButton")->click();
    });
    choose("howToPlayAction");
    EXPECT_TRUE(modal.all_answered());
    EXPECT_EQ(help->result(), 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(install->filePath("Manual.htm")));
    auto* text = control<QPlainTextEdit>(help, "helpText");
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->toPlainText().startsWith(" \nOrbeline 2.51\n"));

    modal.then([&](QDialog* d) {
        EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);  // where the player left it
        d->reject();
    });
    choose("howToPlayAction");
    EXPECT_TRUE(modal.all_answered());
}

TEST_F(DialogTest, HelpWithoutAManualStaysQuiet)
{
    // No manual is installed here, so the click must neither open an address nor raise an error
    // box.
    start();
    modal.then([&](QDialog* d) {
        control<QPushButton>(d, "manualButton")->click();
        d->reject();
    });
    choose("howToPlayAction");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(error_boxes.isEmpty());
}

TEST_F(DialogTest, ConfirmationTextsAndPlace)
{
    QWidget owner;
    owner.move(100, 60);
    ModeChangeDialog confirm(&owner);
    EXPECT_EQ(label_texts(&confirm),
              (QStringList{"In order to change the game mode, you have to restart the game.",
                           "Do you really want to do this?"}));
    EXPECT_EQ(confirm.windowTitle(), "Are you sure?");
    modal.then([&](QDialog* d) {
        // Offset from the owner at (100, 60) by 10 across and 75 down.
        EXPECT_EQ(d->pos(), QPoint(110, 135));
        // QApplication::focusWidget() is null until a window of the program is active, so the
        // focus check has to wait for that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(d, "yesButton"));
        control<QPushButton>(d, "noButton")->click();
    });
    EXPECT_FALSE(confirm.confirmed());
    EXPECT_TRUE(modal.all_answered());
}

// Only "Yes" itself, clicked or pressed with Return while it has the focus,
// says yes; Escape and the title bar's close say no.
TEST_F(DialogTest, ConfirmationAnswersByMouseKeyAndClose)
{
    // One dialog serves all cases, so an answer or focus left over from one case would show up in
    // the next.
    ModeChangeDialog confirm(nullptr);
    const struct {
        const char* how;
        std::function<void(ModeChangeDialog*)> answer;
        int result;
    } cases[] = {
        {"click on Yes", [](ModeChangeDialog* c) { control<QPushButton>(c, "yesButton")->click(); },
         ModeChangeDialog::kYes},
        {"click on No", [](ModeChangeDialog* c) { control<QPushButton>(c, "noButton")->click(); },
         ModeChangeDialog::kNo},
        {"Escape", [](ModeChangeDialog* c) { press_keys(c, {Qt::Key_Escape}); }, ModeChangeDialog::kNo},
        {"title bar close", [](ModeChangeDialog* c) { c->windowHandle()->close(); }, ModeChangeDialog::kNo},
        {"closed by the program", [](ModeChangeDialog* c) { c->reject(); }, ModeChangeDialog::kNo},
        {"Return on Yes", [](ModeChangeDialog* c) { press_keys(c, {Qt::Key_Return}); }, ModeChangeDialog::kYes},
        {"Tab to No, Return",
         [](ModeChangeDialog* c) {
             press_keys(c, {Qt::Key_Tab, Qt::Key_Return});
         },
         ModeChangeDialog::kNo},
        {"Tab to No, Tab back to Yes, Enter",
         [](ModeChangeDialog* c) {
             // The case before ended with the focus on No. This one gives Yes only if reopening
             // puts the focus back on Yes: Yes, No, Yes. Starting from No, the same keys would end
             // on No.
             press_keys(c, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Enter});
         },
         ModeChangeDialog::kYes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        bool closed = false;
        modal.then([&](QDialog* d) {
            c.answer(static_cast<ModeChangeDialog*>(d));
            // Read inside the step, so the answer must close the dialog at once and not some time
            // after.
            closed = !d->isVisible();
        });
        EXPECT_EQ(confirm.exec(), c.result);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(modal.all_answered());
    }
}

// Every click says whether the notice is to come again; the owner writes line 19.
TEST_F(DialogTest, AutosaveNoticeReportsEveryClickOfItsCheckBox)
{
    GameRestoredNotice notice(nullptr);
    std::vector<bool> reported;
    QObject::connect(&notice, &GameRestoredNotice::show_again_changed,
                     [&](bool show_again) { reported.push_back(show_again); });
    EXPECT_EQ(notice.pos(), QPoint(265, 160));
    EXPECT_TRUE(label_texts(&notice).contains("feature by clicking on \"Settings\" and \"Autosave Game\""));
    // Ticking the box means not showing the notice again, so three clicks report false, true,
    // false and leave it ticked, which is why show_again() is false afterwards.
    for (int k = 0; k < 3; ++k)
        control<QCheckBox>(&notice, "dontTellAgainBox")->click();
    EXPECT_EQ(reported, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(notice.show_again());
    modal.then([](QDialog* d) { control<QPushButton>(d, "okButton")->click(); });
    EXPECT_EQ(notice.exec(), 1);
}

}  // namespace
