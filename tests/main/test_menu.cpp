/*
 * Triggers the menu entries of a running main window and checks what they leave behind in the
 * settings lines, the engine and the dialogs. Entries that open a dialog follow one pattern: the
 * test first queues answers in modal, then triggers the entry, and reads the results straight
 * afterwards, because the trigger returns only once the dialog is closed. line() gives the value
 * of a setting right after a switch, while stored() shows whether it has been saved as well.
 */
#include "dialogs/AboutDialog.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/HowToPlayDialog.h"
#include "dialogs/ModeChangeDialog.h"
#include "support/KeyPresses.h"
#include "support/ShellFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

class MenuTest : public ShellFixture {};

TEST_F(MenuTest, AnimationSpeedsSetTheTimersAndLine12AndRepairABadLine)
{
    // The value 7 is none of the three the menu writes, so the first trigger has to replace it
    // with 2 as well as set the timers.
    start({{SettingsStore::AnimationSpeed, "7"}});
    const struct {
        QAction* MainWindow::*item;
        int move_ms;
        int highlight_ms;
        const char* line;
    } speeds[] = {{&MainWindow::Fast1, 50, 100, "2"},
                  {&MainWindow::Lightning1, 15, 70, "3"},
                  {&MainWindow::Normal1, 85, 150, "1"}};
    for (const auto& speed : speeds) {
        (form.get()->*speed.item)->trigger();
        EXPECT_EQ(form->movetimer.interval(), speed.move_ms);
        EXPECT_EQ(form->highlighttimer.interval(), speed.highlight_ms);
        EXPECT_EQ(line(SettingsStore::AnimationSpeed), speed.line);
        for (QAction* item : {form->Normal1, form->Fast1, form->Lightning1})
            EXPECT_EQ(item->isChecked(), item == form.get()->*speed.item) << speed.line;
    }
}

TEST_F(MenuTest, SwitchesWriteTheirLinesAtOnce)
{
    start();
    // Turn_Off_Sound1 works the other way round from its line: checked means that SoundOn holds 0.
    // The two texts in each row carry this, so the loop needs no special case.
    const struct {
        QAction* MainWindow::*item;
        int line;
        const char* checked_text;
        const char* cleared_text;
    } switches[] = {
        {&MainWindow::CursorSetting, SettingsStore::StandardCursor, "1", "0"},
        {&MainWindow::AutosaveGame, SettingsStore::Autosave, "1", "0"},
        {&MainWindow::Turn_Off_Sound1, SettingsStore::SoundOn, "0", "1"},
    };
    for (const auto& s : switches) {
        QAction* item = form.get()->*s.item;
        const bool before = item->isChecked();
        item->trigger();
        EXPECT_NE(item->isChecked(), before) << item->text().toStdString();
        EXPECT_EQ(line(s.line), item->isChecked() ? s.checked_text : s.cleared_text) << item->text().toStdString();
        item->trigger();
        EXPECT_EQ(item->isChecked(), before);
    }
}

TEST_F(MenuTest, SoundSwitchFollowsLineTwo)
{
    start();
    form->Turn_Off_Sound1->trigger();
    EXPECT_TRUE(form->Turn_Off_Sound1->isChecked());
    EXPECT_EQ(line(SettingsStore::SoundOn), "0");
    EXPECT_FALSE(form->engine->sound_on);
    form->Turn_Off_Sound1->trigger();
    EXPECT_TRUE(form->engine->sound_on);
}

TEST_F(MenuTest, StandardCursorComesAtOnceAndTheHandsReturnWithTheNextUpdate)
{
    start();
    BoardView* square = form->board_view;  // the pointer rests on square 40
    // Square 40 is the middle of the indexes 0 to 80. The move event is built by hand and
    // sendEvent delivers it before returning, so the board has seen the pointer there when
    // update_cursors runs.
    const QPointF over = BoardView::square_rect(40).center();
    QMouseEvent hover(QEvent::MouseMove, over, square->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(square, &hover);
    form->engine->update_cursors();
    // WA_SetCursor is set while a widget has a cursor of its own. That must hold first, or the
    // later checks that it is gone would prove nothing.
    ASSERT_TRUE(square->testAttribute(Qt::WA_SetCursor));
    form->CursorSetting->trigger();
    EXPECT_FALSE(square->testAttribute(Qt::WA_SetCursor));
    form->engine->update_cursors();
    EXPECT_FALSE(square->testAttribute(Qt::WA_SetCursor));

    form->CursorSetting->trigger();
    // Switching back does not set a cursor by itself; the hand waits for the update_cursors call
    // below.
    EXPECT_FALSE(square->testAttribute(Qt::WA_SetCursor));
    form->engine->update_cursors();
    EXPECT_TRUE(square->testAttribute(Qt::WA_SetCursor));
}

// Every way out of the question but "Yes" keeps the game in progress.
TEST_F(MenuTest, ModeSwitchAnsweredOtherwiseThanYesChangesNothing)
{
    const struct {
        const char* how;
        std::function<void(QDialog*)> answer;
    } answers[] = {
        {"click on No", [](QDialog* d) { static_cast<ModeChangeDialog*>(d)->Button2->click(); }},
        {"Escape", [](QDialog* d) { press_keys(d, {Qt::Key_Escape}); }},
        {"title bar close", [](QDialog* d) { d->windowHandle()->close(); }},
        {"Tab to No, Return",
         [](QDialog* d) {
             // Yes has the focus when the question opens, as Return alone accepts it, so one Tab
             // moves to No before Return presses it.
             press_keys(d, {Qt::Key_Tab, Qt::Key_Return});
         }},
    };
    start();
    form->engine->set_score(20);
    const std::vector<int> before = board();
    const QString stored_before = stored(SettingsStore::RegularMode);
    for (const auto& a : answers) {
        SCOPED_TRACE(a.how);
        // The titles add up over the rounds, so without clearing them the second answer would be
        // compared with two titles.
        modal.titles.clear();
        modal.then(a.answer);
        form->beginner_mode1->trigger();
        EXPECT_TRUE(modal.all_answered());
        EXPECT_EQ(modal.titles, QStringList{"Are you sure?"});  // no game-over window
        EXPECT_TRUE(form->engine->regular_mode);
        EXPECT_FALSE(form->beginner_mode1->isChecked());
        EXPECT_EQ(line(SettingsStore::RegularMode), "1");
        EXPECT_EQ(stored(SettingsStore::RegularMode), stored_before);
        EXPECT_EQ(board(), before);
        EXPECT_EQ(score(), 20);
    }
}

TEST_F(MenuTest, ModeSwitchByYesRestartsAndSaves)
{
    const struct {
        const char* how;
        std::function<void(QDialog*)> answer;
    } answers[] = {
        {"click on Yes", [](QDialog* d) { static_cast<ModeChangeDialog*>(d)->Button1->click(); }},
        {"Return on Yes", [](QDialog* d) { press_keys(d, {Qt::Key_Return}); }},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.how);
        begin_case();
        install_standard_libraries();
        start();
        form->engine->set_score(20);
        // Answers are used in the order they are queued: first the question, then the game-over
        // window that follows a Yes.
        modal.then(a.answer);
        modal.then_result(1);  // the game-over window
        form->beginner_mode1->trigger();
        EXPECT_TRUE(modal.all_answered());
        EXPECT_FALSE(form->engine->regular_mode);
        EXPECT_TRUE(form->beginner_mode1->isChecked());
        EXPECT_EQ(line(SettingsStore::RegularMode), "0");
        EXPECT_EQ(stored(SettingsStore::RegularMode), "0");
        EXPECT_EQ(score(), 0);
        EXPECT_EQ(form->engine->count_balls(), 3);

        modal.then_result(ModeChangeDialog::Yes);
        modal.then_result(1);
        form->beginner_mode1->trigger();
        EXPECT_TRUE(form->engine->regular_mode);
        EXPECT_EQ(stored(SettingsStore::RegularMode), "1");
        form->shutdown();
        form.reset();
    }
}

TEST_F(MenuTest, ModeSwitchesEvenWhenTheGameGoesOn)
{
    start();
    for (int n = 0; n < 81; ++n)
        form->engine->set_picture(n, 0);
    for (int red = 1; red <= 4; ++red)
        form->engine->set_picture(red, 1);
    // Squares 1 to 4 hold picture 1, and square 5, which drop_ring[3] names below, holds picture
    // 81. From this position the switch completes a row that scores 3 instead of ending the game,
    // so only the question gets an answer.
    form->engine->set_picture(5, 81);
    form->engine->drop_ring[3] = 5;
    modal.then_result(ModeChangeDialog::Yes);
    form->beginner_mode1->trigger();
    EXPECT_TRUE(modal.all_answered());  // no game-over window
    EXPECT_FALSE(form->engine->regular_mode);
    EXPECT_EQ(stored(SettingsStore::RegularMode), "0");
    EXPECT_EQ(score(), 3);  // the row scored, the game goes on
}

TEST_F(MenuTest, NewGameShowsGameOverFirstCentredThenAtTheMainWindow)
{
    start();
    form->QWidget::move(150, 90);
    form->engine->set_score(25);  // below the hall of fame
    QPoint first_place;
    QImage logo;
    // The place and the picture are read while the dialog is open. The locals can be captured by
    // reference because the answer runs inside the trigger below, while they still exist.
    modal.then([&](QDialog* d) {
        first_place = d->geometry().center();
        logo = static_cast<GameOverDialog*>(d)->go_logo->picture();
        static_cast<GameOverDialog*>(d)->OKBtn->click();
    });
    form->New->trigger();
    EXPECT_EQ(modal.titles, QStringList{" "});
    // manhattanLength adds the distances across and down, so the dialog may be off by 6 pixels in
    // all: 2 and 4 pass, 4 and 3 do not.
    EXPECT_LE((first_place - QGuiApplication::primaryScreen()->availableGeometry().center()).manhattanLength(), 6);
    EXPECT_EQ(logo, libraryPicture(*form->library(), "game_over"));
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(form->engine->count_balls(), 3);

    form->QWidget::move(60, 40);
    QPoint second_place;
    modal.then([&](QDialog* d) {
        second_place = d->pos();
        d->done(1);
    });
    form->New->trigger();
    EXPECT_EQ(second_place, QPoint(60, 40));
}

TEST_F(MenuTest, AboutShowsTitleVersionContactAndWebsiteAtTheMainWindow)
{
    start();
    form->QWidget::move(70, 30);
    // The dialog object stays after it is closed, so its labels and picture can be read afterwards
    // through this pointer.
    AboutDialog* about = form->about_box;
    modal.then([&](QDialog* d) {
        EXPECT_EQ(d->pos(), QPoint(70, 30));
        d->findChild<QPushButton*>()->click();
    });
    form->About->trigger();
    EXPECT_TRUE(modal.all_answered());
    EXPECT_EQ(modal.titles, QStringList{"About Orbeline"});
    EXPECT_EQ(about->Label2->text(), "Orbeline 2.51");
    EXPECT_EQ(about->Label3->text(), form->EmailText());
    EXPECT_EQ(about->Label4->text(), form->WebsiteText());
    EXPECT_EQ(about->Image1->picture(), libraryPicture(*form->library(), "title"));
    EXPECT_EQ(about->size(), QSize(497, 316));
}

TEST_F(MenuTest, QuitClosesAndSaves)
{
    start();
    // This value is set in the lines alone, so stored(0) can return it only if quitting saves
    // them.
    form->Settings.setLine(0, "bye");
    form->Quit->trigger();
    EXPECT_FALSE(form->movetimer.isActive());
    EXPECT_EQ(stored(0), "bye");
}

// The standard shortcuts through real key events on the shown window, whose
// keyboard focus starts on the board.
TEST_F(MenuTest, ShortcutsStartANewGameShowHowToPlayAndQuit)
{
    start();
    form->show();
    // Shortcuts reach only the active window, and a dialog that closes need not hand activation
    // back, so this runs again before each key press.
    const auto activate = [this] {
        QApplication::setActiveWindow(form.get());
        return QTest::qWaitForWindowActive(form.get());
    };
    ASSERT_TRUE(activate());
    EXPECT_EQ(QApplication::focusWidget(), form->board_view);

    form->engine->set_score(25);  // below the hall of fame
    modal.then_result(1);
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(modal.all_answered());
    EXPECT_EQ(score(), 0);

    ASSERT_TRUE(activate());
    modal.then_result(0);
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_TRUE(modal.all_answered());
    EXPECT_EQ(modal.titles, (QStringList{" ", form->help_box->windowTitle()}));

    form->Settings.setLine(0, "by key");
    ASSERT_TRUE(activate());
    QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(stored(0), "by key");
}

}  // namespace
