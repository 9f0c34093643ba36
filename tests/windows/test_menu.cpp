/*
 * Works the menu of a started main window as a player would and checks the settings lines, the
 * session's timers, the game and the dialogs that follow. choose() triggers an action by its
 * object name. A modal dialog holds up that call until it is closed, so the answers have to be
 * queued in modal before the action is chosen, in the order in which the dialogs will open. What a
 * dialog shows is read inside its answer, while it is open; the effects on the game and the
 * settings are checked after choose() has returned.
 */
#include "dialogs/ModeChangeDialog.h"
#include "dialogs/ProgramTexts.h"
#include "support/KeyPresses.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

class MenuTest : public StartedWindowFixture {};

TEST_F(MenuTest, AnimationSpeedsSetTheTimersAndLine12AndRepairABadLine)
{
    // The game starts with a speed that does not exist, so the first choice also has to replace
    // the bad line, here with "2".
    start({{SettingsStore::AnimationSpeed, "7"}});
    const struct {
        const char* item;
        int move_ms;
        int animation_ms;
        const char* line;
    } speeds[] = {
        {"fastSpeedAction", 50, 100, "2"}, {"lightningSpeedAction", 15, 70, "3"}, {"normalSpeedAction", 85, 150, "1"}};
    for (const auto& speed : speeds) {
        choose(speed.item);
        EXPECT_EQ(session().move_interval(), speed.move_ms);
        EXPECT_EQ(session().animation_interval(), speed.animation_ms);
        EXPECT_EQ(line(SettingsStore::AnimationSpeed), speed.line);
        for (const char* item : {"normalSpeedAction", "fastSpeedAction", "lightningSpeedAction"})
            EXPECT_EQ(action(item)->isChecked(), item == speed.item) << speed.line;
    }
}

TEST_F(MenuTest, SwitchesWriteTheirLinesAtOnce)
{
    start();
    // The sound action is worded the other way round from its line: a check mark on "sound off"
    // stores "0" for sound on.
    const struct {
        const char* item;
        int line;
        const char* checked_text;
        const char* cleared_text;
    } switches[] = {
        {"standardCursorAction", SettingsStore::StandardCursor, "1", "0"},
        {"autosaveAction", SettingsStore::Autosave, "1", "0"},
        {"soundOffAction", SettingsStore::SoundOn, "0", "1"},
    };
    for (const auto& s : switches) {
        QAction* item = action(s.item);
        // The state at the start is read, not assumed. Triggering twice has to bring it back, so
        // each switch is tried in both directions.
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
    choose("soundOffAction");
    EXPECT_TRUE(action("soundOffAction")->isChecked());
    EXPECT_EQ(line(SettingsStore::SoundOn), "0");
    EXPECT_FALSE(game().sound_on());
    choose("soundOffAction");
    EXPECT_TRUE(game().sound_on());
}

TEST_F(MenuTest, StandardCursorComesAtOnceAndTheHandsReturnWithTheNextUpdate)
{
    start();
    // The cast is needed because board_view() is const while sendEvent() takes a pointer it may
    // modify. The made-up mouse move puts the pointer on square 40, at (179, 229) in the view,
    // without moving the real one.
    auto* square = const_cast<BoardView*>(&main_window->board_view());  // the pointer rests on square 40
    const QPointF over = BoardView::square_rect(40).center();
    QMouseEvent hover(QEvent::MouseMove, over, square->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(square, &hover);
    // click_preview() serves as the update that makes the board choose its cursor again. Qt sets
    // WA_SetCursor when a widget is given a cursor of its own and clears it on unsetCursor(), so
    // the attribute tells a hand from the standard cursor.
    game().click_preview();
    ASSERT_TRUE(square->testAttribute(Qt::WA_SetCursor));
    choose("standardCursorAction");
    EXPECT_FALSE(square->testAttribute(Qt::WA_SetCursor));
    game().click_preview();
    EXPECT_FALSE(square->testAttribute(Qt::WA_SetCursor));

    choose("standardCursorAction");
    EXPECT_FALSE(square->testAttribute(Qt::WA_SetCursor));
    game().click_preview();
    EXPECT_TRUE(square->testAttribute(Qt::WA_SetCursor));
}

// Every way out of the question but "Yes" keeps the game in progress.
TEST_F(MenuTest, ModeSwitchAnsweredOtherwiseThanYesChangesNothing)
{
    // Each answer runs while the question is open. The title bar case closes the window handle, so
    // the dialog gets its close event from the window, not through one of its buttons.
    const struct {
        const char* how;
        std::function<void(QDialog*)> answer;
    } answers[] = {
        {"click on No", [](QDialog* d) { control<QPushButton>(d, "noButton")->click(); }},
        {"Escape", [](QDialog* d) { press_keys(d, {Qt::Key_Escape}); }},
        {"title bar close", [](QDialog* d) { d->windowHandle()->close(); }},
        {"Tab to No, Return",
         [](QDialog* d) {
             // The question opens with the focus on "Yes", where Return alone would accept, so one
             // Tab is needed to reach "No".
             press_keys(d, {Qt::Key_Tab, Qt::Key_Return});
         }},
    };
    start();
    set_score(game(), 20);
    const std::vector<int> before = board();
    const QString stored_before = stored(SettingsStore::RegularMode);
    for (const auto& a : answers) {
        SCOPED_TRACE(a.how);
        // The titles pile up over the cases and are cleared so that the comparison below sees only
        // this question.
        modal.titles.clear();
        modal.then(a.answer);
        choose("difficultModeAction");
        EXPECT_TRUE(modal.all_answered());
        EXPECT_EQ(modal.titles, QStringList{"Are you sure?"});  // no game-over window
        EXPECT_TRUE(game().model().regular_mode);
        // A checkable action changes its mark as soon as it is triggered, so a refused switch has
        // to take the mark back.
        EXPECT_FALSE(action("difficultModeAction")->isChecked());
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
        {"click on Yes", [](QDialog* d) { control<QPushButton>(d, "yesButton")->click(); }},
        {"Return on Yes", [](QDialog* d) { press_keys(d, {Qt::Key_Return}); }},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.how);
        begin_case();
        install_standard_libraries();
        start();
        set_score(game(), 20);
        modal.then(a.answer);
        // Agreeing opens two dialogs one after the other, the question and then the game-over
        // window, and the queued answers are used up in that order.
        modal.then_result(1);  // the game-over window
        choose("difficultModeAction");
        EXPECT_TRUE(modal.all_answered());
        EXPECT_FALSE(game().model().regular_mode);
        EXPECT_TRUE(action("difficultModeAction")->isChecked());
        EXPECT_EQ(line(SettingsStore::RegularMode), "0");
        EXPECT_EQ(stored(SettingsStore::RegularMode), "0");
        EXPECT_EQ(score(), 0);
        EXPECT_EQ(game().model().count_balls(), 3);

        // The way back to regular mode gives the results directly, without pressing buttons, and
        // again needs both answers.
        modal.then_result(ModeChangeDialog::kYes);
        modal.then_result(1);
        choose("difficultModeAction");
        EXPECT_TRUE(game().model().regular_mode);
        EXPECT_EQ(stored(SettingsStore::RegularMode), "1");
        // The window is shut down and destroyed before the next case starts from fresh settings.
        main_window->shutdown();
        main_window.reset();
    }
}

// The animations go on under the window: both timers run while it is open.
TEST_F(MenuTest, NewGameShowsGameOverAtTheMainWindowFirstAndOnceTheWindowHasMoved)
{
    start();
    main_window->move(150, 90);
    set_score(game(), 25);  // below the hall of fame
    QPoint first_place;
    QImage logo;
    bool animating = false;
    // The dialog may be gone once choose() returns, so its position, its picture and the state of
    // the timers are copied out while it is open.
    modal.then([&](QDialog* d) {
        first_place = d->pos();
        logo = control<platform::ImageControl>(d, "gameOverPicture")->picture();
        animating = session().animating();
        control<QPushButton>(d, "okButton")->click();
    });
    choose("newGameAction");
    // The game-over window is the only dialog to appear; its title is a single space.
    EXPECT_EQ(modal.titles, QStringList{" "});
    EXPECT_EQ(first_place, QPoint(150, 90));
    EXPECT_TRUE(animating);
    EXPECT_EQ(logo, library_picture(*main_window->library(), "game_over"));
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(game().model().count_balls(), 3);

    // The second place must come from where the main window is now, not from the first opening.
    main_window->move(60, 40);
    QPoint second_place;
    modal.then([&](QDialog* d) {
        second_place = d->pos();
        d->done(1);
    });
    choose("newGameAction");
    EXPECT_EQ(second_place, QPoint(60, 40));
}

TEST_F(MenuTest, AboutShowsTitleVersionContactAndWebsiteAtTheMainWindow)
{
    start();
    main_window->move(70, 30);
    modal.then([&](QDialog* d) {
        EXPECT_EQ(d->pos(), QPoint(70, 30));
        EXPECT_EQ(control<QLabel>(d, "versionLabel")->text(), "Orbeline 2.51");
        EXPECT_EQ(control<QLabel>(d, "emailLabel")->text(), ProgramTexts::current().email_text);
        EXPECT_EQ(control<QLabel>(d, "websiteLabel")->text(), ProgramTexts::current().website_text);
        EXPECT_EQ(control<platform::ImageControl>(d, "titlePicture")->picture(),
                  library_picture(*main_window->library(), "title"));
        EXPECT_EQ(d->size(), QSize(497, 316));
        control<QPushButton>(d, "okButton")->click();
    });
    choose("aboutAction");
    // The checks above run only if the dialog really opened; without this line a missing dialog
    // would let them be skipped unnoticed.
    EXPECT_TRUE(modal.all_answered());
    EXPECT_EQ(modal.titles, QStringList{"About Orbeline"});
}

TEST_F(MenuTest, QuitClosesAndSaves)
{
    start();
    main_window->move(33, 44);
    choose("quitAction");
    EXPECT_FALSE(session().animating());
    // The position has to be in the settings after the action alone, with no call of shutdown().
    EXPECT_EQ(stored(SettingsStore::WindowLeft), QString::number(main_window->x()));
}

// The standard shortcuts through real key events on the shown window, whose
// keyboard focus starts on the board.
TEST_F(MenuTest, ShortcutsStartANewGameShowHowToPlayAndQuit)
{
    start();
    main_window->show();
    // Qt's window shortcuts work only in the active window, and each dialog takes the activation
    // away, so this is called again before every key press that relies on it.
    const auto activate = [this] {
        QApplication::setActiveWindow(main_window.get());
        return QTest::qWaitForWindowActive(main_window.get());
    };
    ASSERT_TRUE(activate());
    EXPECT_EQ(QApplication::focusWidget(), &main_window->board_view());

    set_score(game(), 25);  // below the hall of fame
    modal.then_result(1);
    QTest::keyClick(main_window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(modal.all_answered());
    EXPECT_EQ(score(), 0);

    ASSERT_TRUE(activate());
    modal.then_result(0);
    QTest::keyClick(main_window.get(), Qt::Key_F1);
    EXPECT_TRUE(modal.all_answered());
    // The list still holds the game-over window opened by Ctrl+N, followed by the one that F1
    // opened.
    EXPECT_EQ(modal.titles, (QStringList{" ", "How to play Orbeline"}));

    main_window->move(55, 66);
    ASSERT_TRUE(activate());
    QTest::keyClick(main_window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(main_window->isVisible());
    EXPECT_EQ(stored(SettingsStore::WindowLeft), QString::number(main_window->x()));
}

}  // namespace
