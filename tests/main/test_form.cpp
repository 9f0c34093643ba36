/*
 * Starts a real MainWindow on a settings file prepared by the test and checks what it shows,
 * restores and writes back. Stored lines go in before the window is built, init() brings the
 * window up, and shutdown() or close() saves what a second window or a plain QSettings object then
 * reads. The tests reach straight into the window's members: its engine, timers, menu entries and
 * buttons. A test that loops over several cases calls begin_case() and installs the libraries
 * again before it builds the next window.
 */
#include "dialogs/HighscoresDialog.h"
#include "engine/Game.h"
#include "main/BoardView.h"
#include "main/TransformText.h"
#include "platform/ImageControl.h"
#include "scores/LocalTable.h"
#include "support/FormFixture.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <QPushButton>
#include <QScrollArea>
#include <QSettings>

namespace {

// Puts the standard libraries in place on top of what FormFixture prepares, so a test body can
// start a window at once.
class MainWindowTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        install_standard_libraries();
    }
};

TEST_F(MainWindowTest, StartUpBuildsTheBoardWithThreeNewBallsUnderTheTopStrip)
{
    // Speed 3 is the Lightning1 choice with the intervals 15 and 70, mode 0 checks beginner_mode1,
    // and 30 and 40 are the window's position.
    store_lines({{SettingsStore::AnimationSpeed, "3"},
                 {SettingsStore::RegularMode, "0"},
                 {SettingsStore::WindowLeft, "30"},
                 {SettingsStore::WindowTop, "40"}});
    MainWindow form;
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.windowTitle(), "Orbeline 2.51");
    // Nine squares of 40 make 360; with the 50 above the board that is 360 by 410, and the client
    // area is one pixel more each way.
    EXPECT_EQ(form.centralWidget()->size(), QSize(361, 411));
    EXPECT_EQ(form.pos(), QPoint(30, 40));
    EXPECT_TRUE(form.Lightning1->isChecked());
    EXPECT_FALSE(form.Normal1->isChecked());
    EXPECT_EQ(form.movetimer.interval(), 15);
    EXPECT_EQ(form.highlighttimer.interval(), 70);
    EXPECT_TRUE(form.beginner_mode1->isChecked());
    EXPECT_TRUE(form.movetimer.isActive() && form.highlighttimer.isActive());

    const auto library = openBuiltLibrary();
    int balls = 0;
    for (int n = 0; n < 81; ++n) {
        // Squares are numbered row by row: n = 13 is column 4 of row 1, so its rectangle starts at
        // (160, 90).
        EXPECT_EQ(BoardView::square_rect(n), QRect(40 * (n % 9), 50 + 40 * (n / 9), 40, 40)) << n;
        // Colour 0 is an empty square. Only these are compared with the library's picture; the
        // others are counted and must be the three starting balls.
        if (form.engine->squares[n].color == 0)
            EXPECT_EQ(shown_at(form, BoardView::square_rect(n)), screenPicture(*library, "empty")) << n;
        else
            ++balls;
    }
    EXPECT_EQ(balls, 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(BoardView::preview_rect(k), QRect(237 + 40 * k, 3, 40, 40));
    EXPECT_EQ(BoardView::next_caption_rect(), QRect(128, 8, 97, 33));
    EXPECT_EQ(form.board_view->next_caption().size(), QSize(97, 33));
    form.shutdown();
}

// A position saved on another monitor layout, or damaged, would show no
// window; the rule itself is tested with made-up screens in tests/platform.
TEST_F(MainWindowTest, AWindowSavedOffTheScreenComesBackWholeOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* left;
        // The last two pairs are the limits of a 32-bit int, where adding the window's size to the
        // larger one would overflow.
        const char* top;
    } cases[] = {{"1800", "900"}, {"-300", "5000"}, {"-2147483648", "-2147483648"}, {"2147483647", "2147483647"}};
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        store_lines({{SettingsStore::WindowLeft, c.left}, {SettingsStore::WindowTop, c.top}});
        MainWindow form;
        ASSERT_TRUE(form.init());
        // contains() asks for the whole rectangle, so a window with just a corner on the screen
        // fails as well.
        EXPECT_TRUE(screen.contains(QRect(form.pos(), form.sizeHint()))) << c.left << "," << c.top;
        form.shutdown();
    }
}

// Lines written by another program, far too long or of another type, cost
// only their own entry, which a default takes the place of.
TEST_F(MainWindowTest, DamagedHighscoreLinesCostOnlyThemselves)
{
    const QStringList defaults = LocalTable::default_list();
    QStringList stored = defaults;
    for (QString& line : stored)
        if (line.contains(QRegularExpression(QStringLiteral("^\\d+\\. "))))
            line += QStringLiteral(" Jr");  // entries of our own, told apart from the defaults
    {
        // The block ends the QSettings object, which writes its values out before the file is read
        // as raw bytes below.
        QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
        for (int n = 1; n <= LocalTable::kLines; ++n)
            file.setValue(QStringLiteral("hi/%1").arg(n), TransformText(stored[n - 1]));
    }
    QFile ini(SettingsStore::fileName());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    // Swaps one raw line of the [hi] section. The search starts at the section's header because
    // other sections have numbered keys too, and the leading line break keeps key 3 from matching
    // 13. A last line without a line break runs to the end of the text.
    const auto replace_value = [&text](const QByteArray& key, const QByteArray& raw) {
        const qsizetype at = text.indexOf("\n" + key + "=", text.indexOf("[hi]"));
        ASSERT_GE(at, 0) << key.constData();
        const qsizetype end = text.indexOf('\n', at + 1);
        text.replace(at, (end < 0 ? text.size() : end) - at, "\n" + key + "=" + raw);
    };
    replace_value("3", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)");
    replace_value("5", QByteArray(10 * 1024 * 1024, 'x'));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
    ini.close();

    MainWindow form;
    ASSERT_TRUE(form.init());
    const QStringList list = form.Highscores->local_list();
    ASSERT_EQ(list.size(), LocalTable::kLines);
    for (int n = 1; n <= LocalTable::kLines; ++n)
        EXPECT_EQ(list[n - 1], n == 3 || n == 5 ? defaults[n - 1] : stored[n - 1]) << n;
    form.shutdown();
    // The ten megabytes put under key 5 must not be carried over into the file that shutdown()
    // writes.
    EXPECT_LT(QFileInfo(SettingsStore::fileName()).size(), 10000);
}

// The window can be resized, and the client area's size of the last run
// comes back; a damaged or absurd size gives the size of a first start.
TEST_F(MainWindowTest, TheClientSizeOfTheLastRunComesBackAndADamagedOneIsIgnored)
{
    store_lines({{SettingsStore::ShowRestoreNotice, "0"}});
    {
        MainWindow form;
        ASSERT_TRUE(form.init());
        form.show();
        EXPECT_EQ(form.board_view->size(), BoardView::kClientSize);
        // The whole growth goes to the board view, so the second window expects the first-start
        // size plus 200 by 100.
        form.resize(form.size() + QSize(200, 100));
        // Lets the pending layout work finish, so that shutdown() saves the new size.
        QCoreApplication::processEvents();
        form.shutdown();
    }
    {
        MainWindow form;
        ASSERT_TRUE(form.init());
        form.show();
        EXPECT_EQ(form.board_view->size(), BoardView::kClientSize + QSize(200, 100));
        form.shutdown();
    }
    // In turn: no numbers, zero, a negative width, a width beyond reason, a missing height and a
    // third number.
    for (const char* damaged : {"abc", "0x0", "-5x700", "999999999x500", "700x", "700x500x3"}) {
        begin_case();
        install_standard_libraries();
        // The temporary object is destroyed at the end of this statement and so writes the value
        // before the window is built.
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel")
            .setValue(QStringLiteral("window/size"), QString::fromLatin1(damaged));
        MainWindow form;
        ASSERT_TRUE(form.init());
        form.show();
        EXPECT_EQ(form.board_view->size(), BoardView::kClientSize) << damaged;
        form.shutdown();
    }
}

TEST_F(MainWindowTest, DeveloperControlsLieOutOfSightAndWork)
{
    MainWindow form;
    ASSERT_TRUE(form.init());
    // The controls differ in type, so the list's element type has to be spelled out. The client
    // area is 411 high at the start, which puts a top edge of 424 or more below it.
    for (QWidget* control : std::initializer_list<QWidget*>{form.Button1, form.Button3, form.Button4, form.ScrollBox1})
        EXPECT_GE(control->y(), 424);
    EXPECT_EQ(form.Button3->text(), "Mirror");

    // One click takes 45 to 53, and the same click has to bring the first extra ball.
    form.engine->set_score(45);
    form.Button1->click();
    EXPECT_EQ(form.engine->score, 53);
    EXPECT_EQ(form.engine->extra_balls, 1);

    // The click counts the balls on the board and shows the result as the button's own text.
    form.Button4->click();
    EXPECT_EQ(form.Button4->text(), "3");
    for (int n = 0; n < 81; ++n)
        form.engine->set_picture(n, 0);
    form.Button4->click();
    EXPECT_EQ(form.Button4->text(), "0");
    EXPECT_EQ(form.engine->ball_count, 0);

    form.engine->set_picture(0, 2);
    // The count is set by hand to go with the one ball just placed.
    form.engine->ball_count = 1;
    form.Button3->click();
    // Square 45 is row 5, column 0: the ball has left row 0 but kept its column.
    EXPECT_EQ(form.engine->squares[45].color, 2);

    // The ball count at the top of the numbers strip and the numbers one below the other.
    const QImage numbers = form.Image1->picture();
    // The strip is 82 steps of 30 pixels high, one for each number from 0 to 81.
    ASSERT_EQ(numbers.size(), QSize(153, 2460));
    // Tells whether the 30 by 20 pixels below `top` hold anything but white.
    const auto inked = [&](int top) {
        for (int y = top; y < top + 20; ++y)
            for (int x = 0; x < 30; ++x)
                if (numbers.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    for (int n : {0, 1, 40, 81})
        EXPECT_TRUE(inked(30 * n)) << n;
    form.shutdown();
}

TEST_F(MainWindowTest, UnknownSpeedKeepsTheDesignedIntervals)
{
    // None of the three speeds has the number 7, so no menu entry is checked.
    store_lines({{SettingsStore::AnimationSpeed, "7"}});
    MainWindow form;
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.movetimer.interval(), 100);
    EXPECT_EQ(form.highlighttimer.interval(), 150);
    EXPECT_FALSE(form.Normal1->isChecked() || form.Fast1->isChecked() || form.Lightning1->isChecked());
    form.shutdown();
}

TEST_F(MainWindowTest, ShutdownStopsTheTimersAndSavesPositionAndAllLines)
{
    MainWindow form;
    ASSERT_TRUE(form.init());
    form.QWidget::move(210, 140);
    // Lines are counted from 0 and keys from 1, so this line is read back below as set/1.
    form.Settings.setLine(0, "kept");
    form.close();
    EXPECT_FALSE(form.movetimer.isActive() || form.highlighttimer.isActive());
    EXPECT_EQ(form.LibraryModule, nullptr);

    QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
    // The stored text is transformed, and the same function turns it back. The comparison uses the
    // window's actual position, not the 210 asked for.
    EXPECT_EQ(TransformText(file.value("set/4").toString()), QString::number(form.x()));
    EXPECT_EQ(TransformText(file.value("set/5").toString()), QString::number(form.y()));
    EXPECT_EQ(TransformText(file.value("set/1").toString()), "kept");
    for (int n = 1; n <= 20; ++n)
        EXPECT_TRUE(file.contains(QStringLiteral("set/%1").arg(n))) << n;
}

TEST_F(MainWindowTest, VersionAndContactTexts)
{
    // These texts need no init(), so the window is only constructed.
    MainWindow form;
    form.Version = 2.51f;
    EXPECT_EQ(form.VersionText(), "2.51");
    form.Version = 3.0f;
    EXPECT_EQ(form.VersionText(), "3.00");
    qputenv("ORBELINE_CONTACT_EMAIL", "someone@example.org");
    EXPECT_EQ(form.EmailText(), "e-mail: someone@example.org");
    // The variable belongs to the whole process and would otherwise reach later tests.
    qunsetenv("ORBELINE_CONTACT_EMAIL");
    EXPECT_TRUE(form.WebsiteText().startsWith("Orbeline Website: "));
}

}  // namespace
