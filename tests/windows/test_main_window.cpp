/*
 * Starts a MainWindow on settings written beforehand and checks what it shows, restores and saves
 * again. A typical test stores lines, constructs the window, calls init(), which has to find them
 * already in place, then reads the session, the board view and the menu actions, and ends with
 * shutdown(). The settings file is the state that windows share: a second window in the same test
 * sees what the first one saved. Loops over several cases therefore call begin_case() and install
 * the libraries again before each window.
 */
#include "board/BoardView.h"
#include "dialogs/ProgramTexts.h"
#include "engine/Game.h"
#include "platform/ImageControl.h"
#include "platform/ProgramVersion.h"
#include "scores/LocalTable.h"
#include "session/GameSession.h"
#include "settings/TransformText.h"
#include "support/MainWindowFixture.h"
#include "support/ModelChange.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <QAccessible>
#include <QAction>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>

namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    // GoogleTest runs this once for a test, not once for a case, so the loops below repeat the
    // library step after begin_case().
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        install_standard_libraries();
    }

    // The action is found by its object name, so a renamed action has to be renamed here too.
    static bool checked(const MainWindow& main_window, const char* action)
    {
        return main_window.findChild<QAction*>(QLatin1String(action))->isChecked();
    }

    // A missing control is reported with its name, but the test goes on with the null pointer: a
    // fatal ASSERT can only be used in functions that return void.
    template<typename Control>
    static Control* control(const MainWindow& main_window, const char* name)
    {
        auto* found = main_window.findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(MainWindowTest, StartUpBuildsTheBoardWithThreeNewBallsUnderTheTopStrip)
{
    // Speed 3 is the lightning setting and regular mode 0 the difficult one, as the checks on the
    // actions below show.
    store_lines({{SettingsStore::AnimationSpeed, "3"},
                 {SettingsStore::RegularMode, "0"},
                 {SettingsStore::WindowLeft, "30"},
                 {SettingsStore::WindowTop, "40"}});
    MainWindow main_window;
    ASSERT_TRUE(main_window.init());
    EXPECT_EQ(main_window.windowTitle(), "Orbeline 2.51");
    // Nine squares of 40 pixels under a strip of 50 make 360 by 410; the client area is one pixel
    // more each way.
    EXPECT_EQ(main_window.centralWidget()->size(), QSize(361, 411));
    EXPECT_EQ(main_window.pos(), QPoint(30, 40));
    EXPECT_TRUE(checked(main_window, "lightningSpeedAction"));
    EXPECT_FALSE(checked(main_window, "normalSpeedAction"));
    EXPECT_EQ(main_window.session().move_interval(), 15);
    EXPECT_EQ(main_window.session().animation_interval(), 70);
    EXPECT_TRUE(checked(main_window, "difficultModeAction"));
    EXPECT_TRUE(main_window.session().animating());

    const auto library = open_built_library();
    int balls = 0;
    for (int n = 0; n < 81; ++n) {
        // Squares are numbered row by row: square 40 is in column 40 % 9 = 4 and row 40 / 9 = 4,
        // so it starts at x 160 and y 50 + 160 = 210.
        EXPECT_EQ(BoardView::square_rect(n), QRect(40 * (n % 9), 50 + 40 * (n / 9), 40, 40)) << n;
        // Colour 0 marks an empty square. Such a square must show the library's "empty" picture,
        // and the others are counted as the new balls.
        if (main_window.session().game().model().squares[n].colour == 0)
            EXPECT_EQ(shown_at(main_window, BoardView::square_rect(n)), screen_picture(*library, "empty")) << n;
        else
            ++balls;
    }
    EXPECT_EQ(balls, 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(BoardView::preview_rect(k), QRect(237 + 40 * k, 3, 40, 40));
    // The caption ends at 128 + 97 = 225, before the first preview ball at 237; the third ball
    // ends at 317 + 40 = 357, still inside the width of 361.
    EXPECT_EQ(BoardView::next_caption_rect(), QRect(128, 8, 97, 33));
    EXPECT_EQ(main_window.board_view().next_caption().size(), QSize(97, 33));
    main_window.shutdown();
}

// A position saved on another monitor layout, or damaged, would show no
// window; the rule itself is tested with made-up screens in tests/platform.
TEST_F(MainWindowTest, AWindowSavedOffTheScreenComesBackWholeOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The last two pairs are the limits of a 32-bit int, where sums or differences of position and
    // size can overflow.
    const struct {
        const char* left;
        const char* top;
    } cases[] = {{"1800", "900"}, {"-300", "5000"}, {"-2147483648", "-2147483648"}, {"2147483647", "2147483647"}};
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        store_lines({{SettingsStore::WindowLeft, c.left}, {SettingsStore::WindowTop, c.top}});
        MainWindow main_window;
        ASSERT_TRUE(main_window.init());
        // The window is not shown in this test, so its rectangle is made from its position and its
        // size hint. All of it has to fit, not just a corner.
        EXPECT_TRUE(screen.contains(QRect(main_window.pos(), main_window.sizeHint()))) << c.left << "," << c.top;
        main_window.shutdown();
    }
}

// Lines written by another program, far too long or of another type, cost
// only their own entry, which a default takes the place of.
TEST_F(MainWindowTest, DamagedHighscoreLinesCostOnlyThemselves)
{
    const QStringList defaults = local_table::default_list();
    QStringList stored = defaults;
    // Only lines that begin with a number, a dot and a space get the suffix; any other line stays
    // equal to its default.
    for (QString& line : stored)
        if (line.contains(QRegularExpression(QStringLiteral("^\\d+\\. "))))
            line += QStringLiteral(" Jr");  // entries of our own, told apart from the defaults
    {
        // The keys count from 1 and the list from 0. The block ends before the file is read below,
        // because QSettings writes its pending values at the latest when it is destroyed.
        QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
        for (int n = 1; n <= local_table::kLines; ++n)
            file.setValue(QStringLiteral("hi/%1").arg(n), transform_text(stored[n - 1]));
    }
    // The damage is done to the raw text, since setValue() would write well-formed entries.
    QFile ini(SettingsStore::file_name());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    // The search starts at the [hi] section, so the same key in an earlier section is left alone,
    // and the newline before the key keeps "3=" from matching inside "13=". That newline is part
    // of the replaced span and is put back with the new value.
    const auto replace_value = [&text](const QByteArray& key, const QByteArray& raw) {
        const qsizetype at = text.indexOf("\n" + key + "=", text.indexOf("[hi]"));
        ASSERT_GE(at, 0) << key.constData();
        const qsizetype end = text.indexOf('\n', at + 1);
        text.replace(at, (end < 0 ? text.size() : end) - at, "\n" + key + "=" + raw);
    };
    // QSettings reads the @Variant form as a typed value instead of plain text. The other entry is
    // ten megabytes long, which gives the size check at the end its meaning: the file drops below
    // 10000 bytes only if saving has replaced that entry.
    replace_value("3", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)");
    replace_value("5", QByteArray(10 * 1024 * 1024, 'x'));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
    ini.close();

    MainWindow main_window;
    ASSERT_TRUE(main_window.init());
    const QStringList list = main_window.session().hall_of_fame().lines();
    ASSERT_EQ(list.size(), local_table::kLines);
    // The suffix shows that the other entries really came from the file and were not replaced by
    // defaults as well.
    for (int n = 1; n <= local_table::kLines; ++n)
        EXPECT_EQ(list[n - 1], n == 3 || n == 5 ? defaults[n - 1] : stored[n - 1]) << n;
    main_window.shutdown();
    EXPECT_LT(QFileInfo(SettingsStore::file_name()).size(), 10000);
}

// The window can be resized, and the client area's size of the last run
// comes back; a damaged or absurd size gives the size of a first start.
TEST_F(MainWindowTest, TheClientSizeOfTheLastRunComesBackAndADamagedOneIsIgnored)
{
    store_lines({{SettingsStore::ShowRestoreNotice, "0"}});
    {
        MainWindow main_window;
        ASSERT_TRUE(main_window.init());
        main_window.show();
        EXPECT_EQ(main_window.board_view().size(), BoardView::kClientSize);
        main_window.resize(main_window.size() + QSize(200, 100));
        // The pending resize events are delivered first, so the board view has its new size by the
        // time of shutdown().
        QCoreApplication::processEvents();
        main_window.shutdown();
    }
    {
        MainWindow main_window;
        ASSERT_TRUE(main_window.init());
        main_window.show();
        EXPECT_EQ(main_window.board_view().size(), BoardView::kClientSize + QSize(200, 100));
        main_window.shutdown();
    }
    // In turn: no numbers, zero, a negative width, an absurd width, a missing height and one part
    // too many. The value is stored as it stands, without the transform_text() that the numbered
    // lines go through.
    for (const char* damaged : {"abc", "0x0", "-5x700", "999999999x500", "700x", "700x500x3"}) {
        begin_case();
        install_standard_libraries();
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel")
            .setValue(QStringLiteral("window/size"), QString::fromLatin1(damaged));
        MainWindow main_window;
        ASSERT_TRUE(main_window.init());
        main_window.show();
        EXPECT_EQ(main_window.board_view().size(), BoardView::kClientSize) << damaged;
        main_window.shutdown();
    }
}

// Every name and value in the window's accessibility tree, as a screen
// reader finds them.
QStringList accessible_texts(QAccessibleInterface* node)
{
    // The node's own texts come first, then those of its children, depth first. A child the
    // interface does not supply is skipped; the node passed in must not be null.
    QStringList texts{node->text(QAccessible::Name), node->text(QAccessible::Value)};
    for (int k = 0; k < node->childCount(); ++k)
        if (QAccessibleInterface* child = node->child(k))
            texts << accessible_texts(child);
    return texts;
}

// Only --developer makes the developer controls: without it no widget of
// theirs exists, nor anything a screen reader could find and press.
TEST_F(MainWindowTest, DeveloperControlsExistOnlyWhenAskedFor)
{
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "--developer" : "no option");
        begin_case();
        install_standard_libraries();
        MainWindow main_window(asked);
        ASSERT_TRUE(main_window.init());
        main_window.show();
        const QStringList texts = accessible_texts(QAccessible::queryAccessibleInterface(&main_window));
        for (const char* caption : {"Button1", "Mirror", "Button4", "Memo1"})
            EXPECT_EQ(texts.contains(QLatin1String(caption)), asked) << caption;
        EXPECT_EQ(main_window.findChildren<QPushButton*>(QStringLiteral("addPointsButton")).size(), asked ? 1 : 0);
        // findChildren() searches all levels, so without the option the board view must be the
        // single widget in the client area and have no child widgets itself. With the option there
        // must be others.
        const QList<QWidget*> in_client = main_window.centralWidget()->findChildren<QWidget*>();
        EXPECT_EQ(in_client.size() == 1 && in_client.front() == &main_window.board_view(), !asked);
        main_window.shutdown();
    }
}

TEST_F(MainWindowTest, DeveloperControlsLieOutOfSightAndWork)
{
    MainWindow main_window(true);
    ASSERT_TRUE(main_window.init());
    auto* add_points = control<QPushButton>(main_window, "addPointsButton");
    auto* mirror = control<QPushButton>(main_window, "mirrorButton");
    auto* count = control<QPushButton>(main_window, "countButton");
    auto* numbers_box = control<QScrollArea>(main_window, "numbersScrollArea");
    // The client area of a first start is 411 pixels high, so a control at 424 or lower begins
    // beneath its bottom edge.
    for (QWidget* developer_control : std::initializer_list<QWidget*>{add_points, mirror, count, numbers_box})
        EXPECT_GE(developer_control->y(), 424);
    EXPECT_EQ(mirror->text(), "Mirror");

    Game& game = main_window.session().game();
    // The click adds eight points. From 45 they carry the score past 50 to 53, and the model then
    // counts one extra ball.
    set_score(game, 45);
    add_points->click();
    EXPECT_EQ(game.model().score, 53);
    EXPECT_EQ(game.model().extra_balls, 1);

    // The button shows the number of balls as its own text: first the three of a new game, then
    // none once every square has been set to colour 0.
    count->click();
    EXPECT_EQ(count->text(), "3");
    for (int n = 0; n < 81; ++n)
        put_ball(game, n, 0);
    count->click();
    EXPECT_EQ(count->text(), "0");
    EXPECT_EQ(game.model().ball_count, 0);

    put_ball(game, 0, 2);
    count->click();  // one ball: the rows change places
    mirror->click();
    // Only the outcome of both steps is checked: the ball from square 0, the start of row 0, ends
    // on 45 = 5 * 9, the start of row 5.
    EXPECT_EQ(game.model().squares[45].colour, 2);

    // The ball count at the top of the numbers strip and the numbers one below the other.
    const QImage numbers = control<platform::ImageControl>(main_window, "squareNumbers")->picture();
    // 2460 = 82 * 30: one entry for the ball count and one for each of the 81 squares, 30 pixels
    // apart. Entry 81, the last, starts at 2430.
    ASSERT_EQ(numbers.size(), QSize(153, 2460));
    // Looks for a single pixel that is not opaque white in the 30 by 20 corner of an entry, so it
    // tells that something is written there, not what.
    const auto inked = [&](int top) {
        for (int y = top; y < top + 20; ++y)
            for (int x = 0; x < 30; ++x)
                if (numbers.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    for (int n : {0, 1, 40, 81})
        EXPECT_TRUE(inked(30 * n)) << n;
    main_window.shutdown();
}

TEST_F(MainWindowTest, UnknownSpeedKeepsTheDesignedIntervals)
{
    store_lines({{SettingsStore::AnimationSpeed, "7"}});
    MainWindow main_window;
    ASSERT_TRUE(main_window.init());
    // A move interval of 100 belongs to none of the three speeds in the menu, which is why no
    // speed action may be checked.
    EXPECT_EQ(main_window.session().move_interval(), 100);
    EXPECT_EQ(main_window.session().animation_interval(), 150);
    EXPECT_FALSE(checked(main_window, "normalSpeedAction") || checked(main_window, "fastSpeedAction")
                 || checked(main_window, "lightningSpeedAction"));
    main_window.shutdown();
}

TEST_F(MainWindowTest, ShutdownStopsTheTimersAndSavesPositionAndAllLines)
{
    // Index 0 of the store is key set/1 in the file. The window has to carry this text through
    // unchanged.
    store_lines({{0, "kept"}});
    MainWindow main_window;
    ASSERT_TRUE(main_window.init());
    main_window.move(210, 140);
    // Closing the window must do the whole shutdown by itself; no call of shutdown() follows.
    main_window.close();
    EXPECT_FALSE(main_window.session().animating());
    EXPECT_EQ(main_window.library(), nullptr);

    QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
    // Compared with the window's actual position, not with 210 and 140, so the check holds where
    // the window system adjusts the move.
    EXPECT_EQ(transform_text(file.value("set/4").toString()), QString::number(main_window.x()));
    EXPECT_EQ(transform_text(file.value("set/5").toString()), QString::number(main_window.y()));
    EXPECT_EQ(transform_text(file.value("set/1").toString()), "kept");
    for (int n = 1; n <= 20; ++n)
        EXPECT_TRUE(file.contains(QStringLiteral("set/%1").arg(n))) << n;
}

TEST_F(MainWindowTest, VersionAndContactTexts)
{
    EXPECT_EQ(platform::program_version_text(), "2.51");
    EXPECT_EQ(platform::version_text(2.51f), "2.51");
    EXPECT_EQ(platform::version_text(3.0f), "3.00");
    // The contact address is taken from the environment when current() is called. The variable is
    // removed again so that later tests in this process do not see it.
    qputenv("ORBELINE_CONTACT_EMAIL", "someone@example.org");
    EXPECT_EQ(ProgramTexts::current().email_text, "e-mail: someone@example.org");
    qunsetenv("ORBELINE_CONTACT_EMAIL");
    EXPECT_TRUE(ProgramTexts::current().website_text.startsWith("Orbeline Website: "));
}

}  // namespace
