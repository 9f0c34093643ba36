#include "dialogs/ModeChangeDialog.h"
#include "dialogs/StatisticsDialog.h"
#include "scores/GameStatistics.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The statistics count a game once, at its end, in the mode it was played in.
class StatisticsTest : public StartedWindowFixture {
protected:
    // A move of the first ball to the first square it can reach, played
    // to its rest by hand.
    void make_a_move() const
    {
        Game& engine = game();
        const auto& squares = engine.model().squares;
        const auto ball = std::find_if(squares.begin(), squares.end(), [](const Square& s) { return s.holds_ball(); });
        engine.click_square(static_cast<int>(ball - squares.begin()));
        const auto& reachable = engine.model().squares;
        const auto goal = std::find_if(reachable.begin(), reachable.end(), [](const Square& s) { return s.reachable; });
        ASSERT_NE(goal, reachable.end());
        engine.click_square(static_cast<int>(goal - reachable.begin()));
        settle();
    }

    void settle() const
    {
        for (int tick = 0; tick < 200 && !game().settled(); ++tick) {
            game().move_step();
            game().animation_tick();
        }
        ASSERT_TRUE(game().settled());
    }

    // 79 balls in which no two neighbours on a line share a colour: moving
    // the ball on 78 to 79 fills the board.
    void one_move_from_a_full_board(int score) const
    {
        change_model(game(), [score](BoardModel& model) {
            for (int n = 0; n < board::kSquares; ++n)
                model.squares[n] = Square{n < 79 ? (board::row_of(n) * 3 + board::column_of(n)) % 7 + 1 : 0};
            model.ball_count = 79;
            model.score = score;
        });
    }

    void play_the_final_move() const
    {
        game().click_square(78);
        game().click_square(79);
        // The end is shown once the last balls have landed.
        for (int tick = 0; tick < 200 && !(game().game_over_pending() && game().settled()); ++tick) {
            game().move_step();
            game().animation_tick();
        }
        ASSERT_TRUE(game().game_over_pending());
    }

    const ModeStatistics& of(GameMode mode) const { return session().statistics().of(mode); }
    static GameStatistics stored() { return GameStatistics::load(GameSession::statistics_file()).statistics; }
};

TEST_F(StatisticsTest, AFullBoardNewGameAndAChangeOfModeEachCountTheirGameOnce)
{
    start();
    modal.then_result(1);  // the game-over window
    one_move_from_a_full_board(20);
    play_the_final_move();
    QCoreApplication::processEvents();
    ASSERT_TRUE(modal.all_answered());
    EXPECT_EQ(of(GameMode::Regular), (ModeStatistics{1, 1, 20, 20, 1}));

    make_a_move();
    make_a_move();
    set_score(game(), 10);
    modal.then_result(1);
    choose("newGameAction");
    ASSERT_TRUE(modal.all_answered());
    EXPECT_EQ(of(GameMode::Regular), (ModeStatistics{2, 1, 20, 30, 2}));

    make_a_move();
    modal.then_result(ModeChangeDialog::kYes);
    modal.then_result(1);
    choose("difficultModeAction");
    ASSERT_TRUE(modal.all_answered());
    EXPECT_EQ(of(GameMode::Regular), (ModeStatistics{3, 1, 20, 30, 2}));
    EXPECT_EQ(of(GameMode::Difficult), ModeStatistics{});

    make_a_move();
    modal.then_result(1);
    choose("newGameAction");
    EXPECT_EQ(of(GameMode::Difficult), (ModeStatistics{1, 0, 0, 0, 1}));
    EXPECT_EQ(stored(), session().statistics());
}

// A game in which nothing was played, or that the developer controls
// changed, is no game of the player's.
TEST_F(StatisticsTest, GamesWithoutAMoveOrChangedByTheDeveloperControlsAreNotCounted)
{
    start();
    modal.then_result(1);
    choose("newGameAction");
    make_a_move();
    session().developer_add_points();
    modal.then_result(1);
    choose("newGameAction");
    ASSERT_TRUE(modal.all_answered());
    EXPECT_EQ(session().statistics(), GameStatistics());
    EXPECT_FALSE(QFile::exists(GameSession::statistics_file()));
}

// Closed while its end is on screen, the game counts as the hall of fame
// enters it: once, whatever the window goes on to do.
TEST_F(StatisticsTest, AGameClosedWhileItsEndIsOnScreenCountsOnce)
{
    start();
    modal.then([this](QDialog* d) {
        main_window->shutdown();
        EXPECT_EQ(stored().of(GameMode::Regular), (ModeStatistics{1, 1, 0, 0, 1}));
        d->done(1);
    });
    one_move_from_a_full_board(0);
    play_the_final_move();
    QCoreApplication::processEvents();
    ASSERT_TRUE(modal.all_answered());
    EXPECT_EQ(stored().of(GameMode::Regular), (ModeStatistics{1, 1, 0, 0, 1}));
}

// The game goes on; the file is written anew, whole, at the next game's end.
TEST_F(StatisticsTest, ADamagedFileIsToldAndTheNextGameEndWritesASoundOne)
{
    QFile file(GameSession::statistics_file());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("orbeline-statistics 1\nregular 3 9 0 0 0\n");
    file.close();
    start();
    ASSERT_EQ(error_boxes.size(), 1);
    EXPECT_TRUE(error_boxes[0].contains(GameSession::statistics_file())) << error_boxes[0].toStdString();
    EXPECT_TRUE(error_boxes[0].contains("is damaged in line 2")) << error_boxes[0].toStdString();
    EXPECT_EQ(session().statistics(), GameStatistics());
    EXPECT_EQ(game().model().count_balls(), 3);

    make_a_move();
    modal.then_result(1);
    choose("newGameAction");
    const StatisticsLoaded loaded = GameStatistics::load(GameSession::statistics_file());
    EXPECT_EQ(loaded.problem, QString());
    EXPECT_EQ(loaded.statistics.of(GameMode::Regular), (ModeStatistics{1, 0, 0, 0, 1}));
    EXPECT_EQ(error_boxes.size(), 1);
}

// Statistics that cannot be written are told once while that lasts; the game goes on.
TEST_F(StatisticsTest, AFileThatCannotBeWrittenIsToldOnce)
{
    start();
    // A folder in the file's place: no file can be put there.
    ASSERT_TRUE(QDir().mkpath(GameSession::statistics_file()));
    for (int n = 0; n < 2; ++n) {
        make_a_move();
        modal.then_result(1);
        choose("newGameAction");
    }
    EXPECT_EQ(of(GameMode::Regular).games, 2);
    ASSERT_EQ(error_boxes.size(), 1);
    EXPECT_TRUE(error_boxes[0].contains("The statistics could not be saved")) << error_boxes[0].toStdString();
    ASSERT_TRUE(QDir(GameSession::statistics_file()).removeRecursively());
}

class StatisticsDialogTest : public StatisticsTest {
protected:
    static QString shown(QDialog* d, const char* name) { return control<QLabel>(d, name)->text(); }
};

TEST_F(StatisticsDialogTest, ShowsBothModesAndResetsOnlyWhenTheQuestionIsAnsweredSo)
{
    start();
    make_a_move();
    set_score(game(), 30);
    modal.then_result(1);
    choose("newGameAction");
    make_a_move();
    set_score(game(), 15);
    modal.then_result(1);
    choose("newGameAction");

    QStringList regular;
    QStringList difficult;
    modal.then([&](QDialog* d) {
        for (const char* row : StatisticsDialog::kRowNames) {
            regular << shown(d, (QByteArray("regular") + row).constData());
            difficult << shown(d, (QByteArray("difficult") + row).constData());
        }
        control<QPushButton>(d, "okButton")->click();
    });
    choose("statisticsAction");
    ASSERT_TRUE(modal.all_answered());
    EXPECT_EQ(regular, (QStringList{"2", "0", "30", "22.5", "45", "1"}));
    EXPECT_EQ(difficult, (QStringList{"0", "0", "0", "0.0", "0", "0"}));

    // Keep, Escape and the title bar's close keep every number.
    const std::function<void(QDialog*)> keeps[] = {
        [](QDialog* q) { control<QPushButton>(q, "keepButton")->click(); },
        [](QDialog* q) { q->reject(); },
    };
    const auto ask_to_reset = [](QDialog* d) {
        control<QPushButton>(d, "resetButton")->click();
        d->done(1);
    };
    for (const auto& keep : keeps) {
        modal.then_opening_more(ask_to_reset);
        modal.then([&](QDialog* q) {
            EXPECT_NE(qobject_cast<QMessageBox*>(q), nullptr);
            keep(q);
        });
        choose("statisticsAction");
        ASSERT_TRUE(modal.all_answered());
        EXPECT_EQ(of(GameMode::Regular).games, 2);
        EXPECT_EQ(stored().of(GameMode::Regular).games, 2);
    }

    QString games_after_reset;
    modal.then_opening_more([&](QDialog* d) {
        control<QPushButton>(d, "resetButton")->click();
        games_after_reset = shown(d, "regularGames");
        d->done(1);
    });
    modal.then([](QDialog* q) { control<QPushButton>(q, "confirmResetButton")->click(); });
    choose("statisticsAction");
    ASSERT_TRUE(modal.all_answered());
    EXPECT_EQ(games_after_reset, "0");
    EXPECT_EQ(session().statistics(), GameStatistics());
    EXPECT_EQ(stored(), GameStatistics());
    EXPECT_TRUE(QFile::exists(GameSession::statistics_file()));
}

}  // namespace
