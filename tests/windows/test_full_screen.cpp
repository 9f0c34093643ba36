#include "board/BoardView.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTest>

namespace {

class FullScreenTest : public StartedWindowFixture {
protected:
    void show_and_activate() const
    {
        main_window->show();
        QApplication::setActiveWindow(main_window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_window.get()));
    }

    // Where the window system sends a key: to the widget with the focus.
    static void press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }

    QSize client() const { return main_window->board_view().size(); }

    static QSize whole_screen_below(const QMenuBar* bar)
    {
        return QGuiApplication::primaryScreen()->geometry().size() - QSize(0, bar->height());
    }

    static QString window_value(const char* name)
    {
        return QSettings(SettingsStore::file_name(), QSettings::IniFormat)
            .value(QStringLiteral("window/") + name)
            .toString();
    }

    static QByteArray file_text()
    {
        QFile file(SettingsStore::file_name());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// F11 fills the screen with the scaled client area, as a large window would;
// F11 again and Escape give back the window as it was.
TEST_F(FullScreenTest, F11GoesFullScreenAndF11OrEscapeComeBack)
{
    start({{SettingsStore::ShowRestoreNotice, "0"}});
    show_and_activate();
    const QPoint place = main_window->pos();
    for (const Qt::Key back : {Qt::Key_F11, Qt::Key_Escape}) {
        press(Qt::Key_F11);
        EXPECT_TRUE(main_window->isFullScreen());
        EXPECT_TRUE(action("fullScreenAction")->isChecked());
        EXPECT_EQ(client(), whole_screen_below(main_window->menuBar()));
        EXPECT_GT(main_window->board_view().scale(), 1.0);
        press(back);
        EXPECT_FALSE(main_window->isFullScreen());
        EXPECT_FALSE(action("fullScreenAction")->isChecked());
        EXPECT_EQ(client(), BoardView::kClientSize);
        EXPECT_EQ(main_window->pos(), place);
    }
}

// Escape first takes back a selected ball, as it always does; the next one
// leaves full screen.
TEST_F(FullScreenTest, EscapeTakesBackASelectionBeforeItLeavesFullScreen)
{
    start({{SettingsStore::ShowRestoreNotice, "0"}});
    show_and_activate();
    choose("fullScreenAction");
    ASSERT_TRUE(main_window->isFullScreen());
    put_ball(game(), 40, 2);
    session().click_square(40);
    ASSERT_TRUE(game().model().selected);
    press(Qt::Key_Escape);
    EXPECT_FALSE(game().model().selected);
    EXPECT_TRUE(main_window->isFullScreen());
    press(Qt::Key_Escape);
    EXPECT_FALSE(main_window->isFullScreen());
}

// Closed full screen, the window comes back full screen, and leaves it for
// the size it had before; the file keeps that size and every line it had.
TEST_F(FullScreenTest, TheStateComesBackAtTheNextStartWithTheSizeOfTheWindowBefore)
{
    const QSize larger(500, 600);
    start({{SettingsStore::ShowRestoreNotice, "0"}});
    show_and_activate();
    main_window->resize(larger + QSize(0, main_window->menuBar()->height()));
    QCoreApplication::processEvents();
    ASSERT_EQ(client(), larger);
    choose("fullScreenAction");
    main_window->shutdown();
    EXPECT_EQ(window_value("fullscreen"), "1");
    EXPECT_EQ(window_value("size"), "500x600");
    const QByteArray closed_full_screen = file_text();
    main_window.reset();

    start();
    EXPECT_TRUE(main_window->isFullScreen());
    EXPECT_TRUE(action("fullScreenAction")->isChecked());
    show_and_activate();
    EXPECT_EQ(client(), whole_screen_below(main_window->menuBar()));
    main_window->shutdown();
    EXPECT_EQ(file_text().toStdString(), closed_full_screen.toStdString());
    main_window.reset();

    start();
    show_and_activate();
    press(Qt::Key_F11);
    ASSERT_FALSE(main_window->isFullScreen());
    EXPECT_EQ(client(), larger);
    main_window->shutdown();
    EXPECT_EQ(window_value("fullscreen"), "0");
    EXPECT_EQ(window_value("size"), "500x600");
}

// Anything but 1 or 0 is damage: the window opens as a window, and the
// file's other lines stay as they were.
TEST_F(FullScreenTest, AFullScreenValueOtherThanOneOrNoughtIsDamageAndOpensAWindow)
{
    for (const char* damaged : {"2", "yes", "", "01", "-1", "1 "}) {
        SCOPED_TRACE(damaged);
        begin_case();
        install_standard_libraries();
        store_lines({{SettingsStore::ShowRestoreNotice, "0"}});
        {
            QSettings file(SettingsStore::file_name(), QSettings::IniFormat);
            file.setValue(QStringLiteral("window/fullscreen"), QString::fromLatin1(damaged));
            file.setValue(QStringLiteral("window/size"), QStringLiteral("400x450"));
        }
        const QByteArray before = file_text();
        start();
        show_and_activate();
        EXPECT_FALSE(main_window->isFullScreen());
        EXPECT_FALSE(action("fullScreenAction")->isChecked());
        EXPECT_EQ(client(), QSize(400, 450));
        EXPECT_EQ(file_text(), before);
        main_window->shutdown();
        EXPECT_EQ(window_value("fullscreen"), "0");
        main_window.reset();
    }
}

// The mode in play stands at the right of the menu bar and follows a change of mode.
TEST_F(FullScreenTest, TheModeInPlayStandsBesideTheMenus)
{
    start({{SettingsStore::RegularMode, "0"}});
    const auto* mode = qobject_cast<QLabel*>(main_window->menuBar()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->text(), "Difficult mode");
    modal.then_result(2);  // Yes
    modal.then_result(1);  // the game-over window
    choose("difficultModeAction");
    ASSERT_TRUE(modal.all_answered());
    EXPECT_EQ(mode->text(), "Regular mode");
    modal.then_result(1);  // No
    choose("difficultModeAction");
    EXPECT_EQ(mode->text(), "Regular mode");
    EXPECT_EQ(main_window->windowTitle(), "Orbeline 2.51");
}

}  // namespace
