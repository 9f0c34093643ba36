/*
 * Plays a recorded game in a ReplayWindow and compares each position with the same record replayed
 * separately up to that move. Keys, buttons and the slider all act on the window's one
 * ReplayPlayer, and the labels, the slider and the board have to follow it. The tests share a
 * single record and change only copies of it. The last two tests go through the main window
 * instead: watching must leave its game and its files as they were, and damaged bytes must end in
 * a message and no window.
 */
#include "engine/BallPictures.h"
#include "engine/ReplayFile.h"
#include "protocol/CoreText.h"
#include "support/StartedWindowFixture.h"
#include "support/WatchedGames.h"
#include "windows/ReplayWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using watched_games::at_rest;
using watched_games::replayed;

// The game is played once, on the first call, and kept for the whole run. It is handed out as
// const because every test compares against it.
const GameRecord& recorded_game()
{
    static const GameRecord kRecord = watched_games::played(true, 17, 1000);
    return kRecord;
}

// A free function, so that the helpers outside the fixture can use it. A missing control is
// reported by name and null is returned.
template<typename Control>
Control* control_of(const ReplayWindow& window, const char* name)
{
    auto* found = window.findChild<Control*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString position_text(const ReplayWindow& window)
{
    return control_of<QLabel>(window, "positionLabel")->text();
}

// The game as it stands this moment, animations and selection included.
std::string live(const Game& game)
{
    // A square of colour 2, kind 0 and frame 1 adds "2/0/1,". With the frame included, a single
    // animation step in the game changes the text; -1 stands for no ball selected.
    std::string squares;
    for (int square = 0; square < board::kSquares; ++square) {
        const ShownSquare& shown = game.shown().square(square);
        squares += std::to_string(shown.ball.colour) + "/" + std::to_string(static_cast<int>(shown.ball.kind)) + "/"
            + std::to_string(shown.frame) + ",";
    }
    return squares + " selected " + std::to_string(game.model().selected.value_or(-1)) + " " + at_rest(game);
}

class ReplayWindowTest : public StartedWindowFixture {};

TEST_F(ReplayWindowTest, TheKeysWorkTheWatching)
{
    // The last argument is the speed the watching starts at, so Plus takes it from 1 to 2 and
    // Minus back to 1.
    ReplayWindow window(nullptr, open_built_library(), 1);
    window.watch(recorded_game(), QStringLiteral("Dana"));
    window.show();
    const ReplayPlayer& player = *window.player();
    const int moves = player.move_count();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Watch: Dana, %1 points").arg(recorded_game().score));
    EXPECT_FALSE(player.paused());

    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_TRUE(player.paused());
    // Two steps forward and one back leave one move played. The comparison with a separate replay
    // shows that stepping back restores the whole position and not just the counter.
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_EQ(player.moves_played(), 2);
    QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_EQ(player.moves_played(), 1);
    EXPECT_EQ(at_rest(player.game()), replayed(recorded_game(), 1));
    EXPECT_EQ(position_text(window), QStringLiteral("Move 1 of %1, paused").arg(moves));
    QTest::keyClick(&window, Qt::Key_Plus);
    EXPECT_EQ(player.speed(), 2);
    EXPECT_EQ(control<QLabel>(&window, "speedLabel")->text(), QStringLiteral("Speed: Fast"));
    QTest::keyClick(&window, Qt::Key_Minus);
    EXPECT_EQ(player.speed(), 1);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_FALSE(player.paused());
    EXPECT_EQ(position_text(window), QStringLiteral("Move 1 of %1").arg(moves));
    // The window is a local variable and outlives its closing, so the player can still be asked
    // whether it has stopped.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(player.paused()) << "a closed window plays on no more";
}

TEST_F(ReplayWindowTest, TheButtonsWorkTheWatching)
{
    // Speed 3 is the top of the range, so "faster" starts disabled, just as "back" does before the
    // first move. The window is not shown here; click() works on an enabled button all the same.
    ReplayWindow window(nullptr, open_built_library(), 3);
    window.watch(recorded_game(), QStringLiteral("Dana"));
    const ReplayPlayer& player = *window.player();
    auto* back = control<QAbstractButton>(&window, "backButton");
    auto* faster = control<QAbstractButton>(&window, "fasterButton");
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(faster->isEnabled());
    control<QAbstractButton>(&window, "pauseButton")->click();
    EXPECT_TRUE(player.paused());
    EXPECT_EQ(control<QAbstractButton>(&window, "pauseButton")->text(), QStringLiteral("Play"));
    control<QAbstractButton>(&window, "forwardButton")->click();
    EXPECT_EQ(player.moves_played(), 1);
    EXPECT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(player.moves_played(), 0);
    control<QAbstractButton>(&window, "slowerButton")->click();
    EXPECT_EQ(player.speed(), 2);
    EXPECT_TRUE(faster->isEnabled());
}

// What each square of the watch window shows is the picture of the watched game's square.
void expect_board_shown(const ReplayWindow& window)
{
    // The score and the squares are taken from game.shown(), the state with animations, and not
    // from the model, so this also holds in the middle of a move.
    const Game& game = window.player()->game();
    EXPECT_EQ(window.board_view().score_display().get_value(), game.shown().score());
    for (int square = 0; square < board::kSquares; ++square)
        EXPECT_EQ(window.board_view().shown_square(square),
                  core_text::to_qt(ball_pictures::of_square(game.shown().square(square))))
            << square;
}

// Every control shows its whole text inside the window.
void expect_controls_whole(const ReplayWindow& window)
{
    for (const char* name :
         {"backButton", "pauseButton", "forwardButton", "slowerButton", "fasterButton", "startButton", "endButton"}) {
        const auto* button = control_of<QAbstractButton>(window, name);
        // A button narrower than its size hint would cut its text off. Its corner is mapped to the
        // window because a widget's own position counts from its parent.
        EXPECT_GE(button->width(), button->sizeHint().width()) << name;
        const QRect in_window(button->mapTo(&window, QPoint(0, 0)), button->size());
        EXPECT_TRUE(window.rect().contains(in_window)) << name;
    }
    const auto* position = control_of<QLabel>(window, "positionLabel");
    EXPECT_GE(position->width(), position->sizeHint().width());
    const auto* slider = control_of<QSlider>(window, "moveSlider");
    EXPECT_GE(slider->width(), window.width() / 2);
}

// The start, the end and any move: by key, by button and by the slider,
// which follows the watching.
TEST_F(ReplayWindowTest, TheStartTheEndAndAnyMoveAreOneStepAway)
{
    ReplayWindow window(nullptr, open_built_library(), 1);
    window.watch(recorded_game(), QStringLiteral("Dana"));
    window.show();
    const ReplayPlayer& player = *window.player();
    const int last = player.move_count();
    // The steps below count on moves 10 and 20 lying inside the record, and on last - 3 being a
    // place of its own.
    ASSERT_GT(last, 25);
    auto* slider = control<QSlider>(&window, "moveSlider");
    auto* start = control<QAbstractButton>(&window, "startButton");
    auto* end = control<QAbstractButton>(&window, "endButton");
    EXPECT_EQ(std::pair(slider->minimum(), slider->maximum()), std::pair(0, last));
    EXPECT_FALSE(start->isEnabled());
    const auto go = [&](const std::function<void()>& command) {
        command();
        return player.moves_played();
    };
    // Each step starts where the one before it ended, so the order of the table matters: Page Down
    // goes from 0 to 10 and on to 20, and Page Up returns to 10.
    const struct {
        const char* name;
        std::function<void()> command;
        int lands_on;
    } steps[] = {
        {"End", [&] { QTest::keyClick(&window, Qt::Key_End); }, last},
        {"Home", [&] { QTest::keyClick(&window, Qt::Key_Home); }, 0},
        {"Page Down", [&] { QTest::keyClick(&window, Qt::Key_PageDown); }, 10},
        {"Page Down again", [&] { QTest::keyClick(&window, Qt::Key_PageDown); }, 20},
        {"Page Up", [&] { QTest::keyClick(&window, Qt::Key_PageUp); }, 10},
        {"the slider", [&] { slider->setValue(last - 3); }, last - 3},
        {"the end button", [&] { end->click(); }, last},
        {"the slider back", [&] { slider->setValue(7); }, 7},
        {"the start button", [&] { start->click(); }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(go(step.command), step.lands_on);
        // Jumping must give the same position as playing all the moves up to that point. The
        // slider and the two end buttons are then checked against the same number.
        EXPECT_EQ(at_rest(player.game()), replayed(recorded_game(), step.lands_on));
        EXPECT_EQ(slider->value(), step.lands_on);
        EXPECT_EQ(start->isEnabled(), step.lands_on > 0);
        EXPECT_EQ(end->isEnabled(), step.lands_on < last);
        expect_board_shown(window);
    }
    QTest::keyClick(&window, Qt::Key_End);
    // arg() replaces every %1 at once, so a record of 40 moves gives "Move 40 of 40, the end".
    EXPECT_EQ(position_text(window), QStringLiteral("Move %1 of %1, the end").arg(last));
    // The slider follows the watching as it plays on.
    QTest::keyClick(&window, Qt::Key_Home);
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 2);
}

TEST_F(ReplayWindowTest, MidWayTheBoardAndControlsAreDrawnAtOnceAndTwiceTheSize)
{
    ReplayWindow window(nullptr, open_built_library(), 1);
    window.watch(recorded_game(), QStringLiteral("Dana"));
    ReplayPlayer& player = *window.player();
    // Paused, the player moves only by the steps taken here, which end at the first points scored
    // or at the end of the record.
    player.pause();
    // Some points scored, and the ball of the next move on its way.
    while (player.game().model().score == 0 && !player.finished())
        player.step_forward();
    // One more move has to be left over, since the next lines catch it half done.
    const int moves_played = player.moves_played();
    ASSERT_LT(moves_played, player.move_count());
    // The player runs just until a ball is travelling and is then paused, which leaves the move
    // unfinished on the board.
    player.resume();
    watched_games::watch_until(player, [&] { return player.game().shown().travelling(); });
    player.pause();
    ASSERT_TRUE(player.move_under_way());
    // Shown only now, so the very first drawing already has to be that of a move under way.
    window.show();
    // Saving a picture does not create its directory.
    QDir().mkpath(built_file("screenshots"));
    const struct {
        const char* file;
        double factor;
    } sizes[] = {{"screenshots/replay-window-1x.png", 1.0}, {"screenshots/replay-window-2x.png", 2.0}};
    for (const auto& size : sizes) {
        // Factor 1 adds nothing to the smallest window; factor 2 adds one more board size, so the
        // board doubles while the controls need no more room than before.
        const QSize larger_board = BoardView::kClientSize * (size.factor - 1.0);
        window.resize(window.minimumSizeHint() + larger_board);
        // The new layout takes effect through events, which have to be handled before the scale
        // and the controls are measured.
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(window.board_view().scale(), size.factor);
        expect_board_shown(window);
        expect_controls_whole(window);
        EXPECT_TRUE(window.grab().save(built_file(size.file))) << size.file;
    }
    // The move under way is not counted: the label still gives the number of moves played before
    // it began.
    EXPECT_EQ(position_text(window),
              QStringLiteral("Move %1 of %2, paused").arg(moves_played).arg(player.move_count()));
}

TEST_F(ReplayWindowTest, ARefusedRecordIsToldAndNotPlayed)
{
    // A copy is changed, because the other tests use the shared record.
    GameRecord changed = recorded_game();
    changed.replayable = false;
    ReplayWindow window(nullptr, open_built_library(), 1);
    window.watch(changed, QStringLiteral("Dana"));
    window.show();
    EXPECT_EQ(window.refusal_shown(),
              QStringLiteral("This game was changed by other means than its moves and cannot be watched."));
    EXPECT_FALSE(window.board_view().isVisible());
    // Neither stepping nor playing may start while a refusal is shown.
    QTest::keyClick(&window, Qt::Key_Right);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(window.player()->moves_played(), 0);
    EXPECT_FALSE(window.player()->running());

    // The same window then gets a good record: the message has to go and the board has to come
    // back.
    window.watch(recorded_game(), QStringLiteral("Dana"));
    EXPECT_EQ(window.refusal_shown(), QString());
    EXPECT_TRUE(window.board_view().isVisible());
    expect_board_shown(window);
}

QByteArray file_bytes(const QString& path)
{
    QFile file(path);
    // A file that is missing before and after compares equal, while one created in between does
    // not.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

TEST_F(ReplayWindowTest, WatchingLeavesTheGameInProgressAndTheSettingsAlone)
{
    start();
    // Everything that must stay the same is noted before the watch window opens: the game with its
    // animation frames, the settings file, the saved record and the speed.
    const std::string game_before = live(game());
    const QByteArray settings_before = file_bytes(SettingsStore::file_name());
    const QByteArray record_before = file_bytes(BackgroundSave::record_file());
    const int speed_before = main_window->settings().animation_speed();

    // The record goes in as the bytes of a replay file. A QPointer turns null when its window is
    // destroyed, which is how the end of the window is noticed below.
    QPointer<ReplayWindow> window
        = main_window->watch_replay(core_text::bytes_of(replay_file::write(recorded_game())), QStringLiteral("Dana"));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    // The changes of speed belong to the watch window alone; the main window's own speed setting
    // is compared afterwards.
    QTest::keyClick(window, Qt::Key_Plus);
    QTest::keyClick(window, Qt::Key_Plus);
    for (int n = 0; n < 5; ++n)
        QTest::keyClick(window, Qt::Key_Right);
    QTest::keyClick(window, Qt::Key_Left);
    // The watched game plays on its timers while the main window's stand still.
    const int played = window->player()->moves_played();
    // Real timers are at work here, so the test waits for progress, for ten seconds at most, and
    // not for an exact number of moves.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->player()->moves_played() > played; }, 10000));
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::qWait(20);
    // Deletion through deleteLater() is a posted event. It is sent here explicitly, so that the
    // window is gone before the pointer is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "a closed watch window goes";

    EXPECT_EQ(live(game()), game_before);
    EXPECT_EQ(main_window->settings().animation_speed(), speed_before);
    EXPECT_EQ(file_bytes(SettingsStore::file_name()), settings_before);
    EXPECT_EQ(file_bytes(BackgroundSave::record_file()), record_before);
    EXPECT_TRUE(error_boxes.isEmpty()) << error_boxes.join('\n').toStdString();
}

TEST_F(ReplayWindowTest, BytesThatHoldNoReplayAreRefusedInAMessageBox)
{
    start();
    QByteArray damaged = core_text::bytes_of(replay_file::write(recorded_game()));
    // The offset of 3 steps over the newline, the "m" and the space to the first character after
    // them. Changing it leaves the check value of the bytes wrong, which is what the message
    // reports.
    damaged[damaged.indexOf("\nm ") + 3] = '9';
    EXPECT_EQ(main_window->watch_replay(damaged, QStringLiteral("Dana")), nullptr);
    EXPECT_EQ(error_boxes,
              QStringList{"Watch: This recorded game cannot be watched: damaged: the check value does not match."});
    // A refusal must not leave an empty watch window behind as a child of the main window.
    EXPECT_TRUE(main_window->findChildren<ReplayWindow*>().isEmpty());
}

}  // namespace
