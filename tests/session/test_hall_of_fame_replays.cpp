#include "dialogs/HighscoresDialog.h"
#include "dialogs/ModeChangeDialog.h"
#include "engine/ReplayFile.h"
#include "platform/ProgramVersion.h"
#include "protocol/CoreText.h"
#include "session/BackgroundSave.h"
#include "support/LongGame.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"
#include "windows/ReplayWindow.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace {

// The games that enter the hall of fame keep their replays, in the data
// folder, through mode changes and restarts.
class HallOfFameReplaysTest : public StartedWindowFixture {
protected:
    void SetUp() override
    {
        StartedWindowFixture::SetUp();
        remove_replays();
    }

    void TearDown() override
    {
        StartedWindowFixture::TearDown();
        remove_replays();
    }

    static void remove_replays()
    {
        QFile::remove(BackgroundSave::replays_folder());
        QDir(BackgroundSave::replays_folder()).removeRecursively();
    }

    // The game in progress, a game played to `score` points or more in the
    // mode of the game, ends and enters under `name`; what its record held
    // at its end, as the program writes it.
    GameRecord end_and_enter(int score, const QString& name, bool developer_changed = false)
    {
        take_up_recorded_game(game(), long_game::played(300, game().model().regular_mode, score));
        if (developer_changed)
            session().developer_add_points();
        GameRecord ended;
        modal.then([&](QDialog* d) {
            ended = game().record();
            d->done(1);
        });
        modal.then([&](QDialog* d) {
            control<QLineEdit>(d, "nameEdit")->setText(name);
            control<QPushButton>(d, "okButton")->click();
        });
        modal.then_result(1);  // the highscores window
        choose("newGameAction");
        EXPECT_TRUE(modal.all_answered());
        ended.program_version = core_text::from_qt(platform::program_version_text());
        return ended;
    }

    // The one menu command switches between the two modes.
    void change_mode()
    {
        modal.then_result(ModeChangeDialog::kYes);
        modal.then_result(1);  // the game-over window of a game that makes no table
        choose("difficultModeAction");
        EXPECT_TRUE(modal.all_answered());
    }

    void restart()
    {
        main_window->shutdown();
        main_window.reset();
        start();
    }

    std::optional<GameRecord> kept_record(GameMode mode, int rank)
    {
        const std::optional<HallOfFameReplays::KeptReplay> replay = session().replay_for(mode, rank);
        if (!replay)
            return std::nullopt;
        return replay_file::read(core_text::view_of(replay->bytes)).record;
    }
};

TEST_F(HallOfFameReplaysTest, AnEnteredGameKeepsItsReplayAfterARestartEvenWhenItCannotBeReplayed)
{
    const struct {
        const char* why;
        bool developer_changed;
    } cases[] = {
        {"a game as played", false},
        {"a game the developer controls changed", true},
    };
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        remove_replays();
        start({{SettingsStore::Autosave, "1"}});
        const GameRecord ended = end_and_enter(500, QStringLiteral("Ann"), c.developer_changed);
        EXPECT_EQ(ended.moves_alone(), !c.developer_changed) << c.why;
        EXPECT_EQ(kept_record(GameMode::Regular, 1), ended) << c.why;
        EXPECT_FALSE(session().replay_for(GameMode::Regular, 2).has_value()) << c.why;
        restart();
        EXPECT_EQ(kept_record(GameMode::Regular, 1), ended) << c.why;
        EXPECT_EQ(session().hall_of_fame().selected[0].name, "Ann") << c.why;
        main_window->shutdown();
        main_window.reset();
    }
}

// The highscores window offers Watch on the line of an entry whose game is
// kept; Watch closes it and opens the game in a window of its own.
TEST_F(HallOfFameReplaysTest, WatchIsOfferedForAnEntryWithItsGameAndOpensIt)
{
    start({{SettingsStore::Autosave, "1"}});
    end_and_enter(500, QStringLiteral("Ann"));
    bool enabled_on_ann = true;
    bool enabled_on_second = true;
    modal.then([&](QDialog* d) {
        auto* pane = control<QPlainTextEdit>(d, "localPane");
        auto* watch = control<QPushButton>(d, "watchButton");
        QTextCursor cursor(pane->document()->findBlockByNumber(1));
        pane->setTextCursor(cursor);
        enabled_on_second = watch->isEnabled();
        pane->setTextCursor(QTextCursor(pane->document()->findBlockByNumber(0)));
        enabled_on_ann = watch->isEnabled();
        watch->click();
    });
    choose("highscoresAction");
    EXPECT_TRUE(modal.all_answered());
    EXPECT_TRUE(enabled_on_ann);
    EXPECT_FALSE(enabled_on_second);  // a default entry: no game behind it
    auto* watched = main_window->findChild<ReplayWindow*>();
    ASSERT_NE(watched, nullptr);
    EXPECT_TRUE(watched->isVisible());
    EXPECT_TRUE(watched->windowTitle().contains(QStringLiteral("Ann"))) << watched->windowTitle().toStdString();
    watched->close();
}

TEST_F(HallOfFameReplaysTest, EachModesReplaysStayWithItsEntriesAcrossModeChanges)
{
    start({{SettingsStore::Autosave, "1"}});
    const GameRecord regular = end_and_enter(500, QStringLiteral("Regular Rae"));
    change_mode();
    EXPECT_EQ(kept_record(GameMode::Regular, 1), regular);
    EXPECT_FALSE(session().replay_for(GameMode::Difficult, 1).has_value());
    const GameRecord difficult = end_and_enter(400, QStringLiteral("Difficult Dan"));
    EXPECT_EQ(difficult.mode, GameMode::Difficult);
    for (const char* when : {"in difficult mode", "after a restart", "back in regular mode"}) {
        EXPECT_EQ(kept_record(GameMode::Regular, 1), regular) << when;
        EXPECT_EQ(kept_record(GameMode::Difficult, 1), difficult) << when;
        EXPECT_FALSE(session().replay_for(GameMode::Regular, 2).has_value()) << when;
        EXPECT_FALSE(session().replay_for(GameMode::Difficult, 2).has_value()) << when;
        if (QByteArray(when) == "in difficult mode")
            restart();
        else
            change_mode();
    }
}

// The entry itself is saved; its replay is written by a later save once the
// folder can be written again.
TEST_F(HallOfFameReplaysTest, AReplayThatCannotBeWrittenIsToldAndWrittenLater)
{
    start({{SettingsStore::Autosave, "0"}});
    const QString folder = BackgroundSave::replays_folder();
    QFile in_the_way(folder);
    ASSERT_TRUE(in_the_way.open(QIODevice::WriteOnly));
    in_the_way.close();
    const GameRecord ended = end_and_enter(500, QStringLiteral("Ann"));
    ASSERT_EQ(error_boxes.size(), 1);
    const QString reason = QStringLiteral("the folder %1 cannot be created: %1 is not a folder").arg(folder);
    // The settings file was written: only the replay is said to have failed.
    EXPECT_TRUE(error_boxes[0].startsWith(
        QStringLiteral("Orbeline: The replays of the highscores could not be saved.\n\nFile: %1/").arg(folder)))
        << error_boxes[0].toStdString();
    EXPECT_TRUE(error_boxes[0].endsWith(QStringLiteral(".replay\nReason: %1").arg(reason)))
        << error_boxes[0].toStdString();
    EXPECT_EQ(local_table::parse_entry_line(SettingsStore::load_highscore_lines().value_or(QStringList()).value(0))
                  .value_or(local_table::Entry{})
                  .name,
              "Ann");
    ASSERT_TRUE(QFile::remove(folder));
    EXPECT_EQ(kept_record(GameMode::Regular, 1), ended);
    restart();
    EXPECT_EQ(kept_record(GameMode::Regular, 1), ended);
    EXPECT_EQ(error_boxes.size(), 1);
}

}  // namespace
