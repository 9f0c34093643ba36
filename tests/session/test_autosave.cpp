/*
 * Plays, closes and restarts the main window and checks which game the settings and the record
 * file hold afterwards. A test writes settings with store_game() or store_lines(), calls start(),
 * and then moves balls through Game or acts through the session. Saves after a move run in the
 * background, so wait_for_saves() must come before stored(), which reads the file; line() gives
 * the settings in memory. RecordedAutosaveTest adds the game's record, which must lead to the
 * saved game for undo, redo and replay to survive a restart.
 */
#include "dialogs/GameRestoredNotice.h"
#include "engine/BallCharacters.h"
#include "engine/GameReplay.h"
#include "platform/ProgramVersion.h"
#include "protocol/CoreText.h"
#include "session/BackgroundSave.h"
#include "support/HighScorer.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <functional>

namespace {

class AutosaveTest : public StartedWindowFixture {
protected:
    // Makes the saved form of a board: one digit for each of the 81 squares, with the square's
    // number as the index and 0 where none is named. {{3, '4'}} gives "0004" and 77 more zeros.
    // Codes and kinds both use this form.
    static QString board_text(std::map<int, char> squares)
    {
        QString text(81, '0');
        for (const auto& [n, digit] : squares)
            text[n] = QLatin1Char(digit);
        return text;
    }

    // Moves a ball as the player does and runs the ticks until the board rests.
    void play(int from, int to)
    {
        Game& engine = game();
        engine.click_square(from);
        engine.click_square(to);
        // Makes sure that the clicks began a move; otherwise the loop would find a settled board
        // and the test would compare an unplayed one.
        ASSERT_TRUE(engine.shown().travelling());
        // The limit of 100 ticks ends the loop even if the board does not come to rest.
        for (int tick = 0; tick < 100 && !engine.settled(); ++tick) {
            engine.move_step();
            engine.animation_tick();
        }
        // The save after the move may still be under way; until it has ended, the file can hold
        // the board before.
        session().wait_for_saves();
        QCoreApplication::processEvents();
    }

    // Gives the colours in the order of the squares, which matches the saved codes as long as each
    // colour is a single digit.
    QString rest_codes() const
    {
        QString codes;
        for (const Square& square : game().model().squares)
            codes += QString::number(square.colour);
        return codes;
    }

    // Takes all values as text, so that a test can also store what no game would write. Autosave
    // is on, since a saved game is not read without it, and the notice is off by default so that
    // start() opens no dialog.
    void store_game(const QString& kinds, const QString& codes, const QString& score, const QString& extra,
                    const QString& notice = "0")
    {
        store_lines({{SettingsStore::SavedJokerTypes, kinds},
                     {SettingsStore::SavedCodes, codes},
                     {SettingsStore::SavedScore, score},
                     {SettingsStore::SavedExtraBalls, extra},
                     {SettingsStore::Autosave, "1"},
                     {SettingsStore::ShowRestoreNotice, notice}});
    }
};

TEST_F(AutosaveTest, ShutdownSavesRestCodesKindsScoreAndDebt)
{
    start();
    Game& engine = game();
    // Squares 30 to 33 and the ball on 43, just below 34, make a row of five once it moves up. The
    // other two balls and the debt of 2 show what must outlast the row.
    change_model(engine, [](BoardModel& model) {
        model.squares.fill(Square{});
        for (int square : {30, 31, 32, 33, 43})
            model.squares[square] = Square{6};
        model.squares[3] = Square{4};
        model.squares[20] = Square{8, SpecialKind::Dynamite};
        model.score = 120;
        model.extra_balls = 2;
    });
    engine.click_square(43);
    engine.click_square(34);
    // Steps alone bring the ball to its square, and the single animation tick after them starts
    // the vanishing. The window is then closed in the middle of it.
    while (engine.shown().travelling())
        engine.move_step();
    engine.animation_tick();
    ASSERT_TRUE(engine.shown().busy());  // the row vanishes: scored already, it must not come back
    main_window->close();
    EXPECT_EQ(stored(SettingsStore::SavedCodes), board_text({{3, '4'}, {20, '8'}}));
    // The dynamite is written as kind 2 on its square; the ordinary ball on square 3 leaves a 0.
    EXPECT_EQ(stored(SettingsStore::SavedJokerTypes), board_text({{20, '2'}}));
    // The row of five adds 3 points to the 120.
    EXPECT_EQ(stored(SettingsStore::SavedScore), "123");
    EXPECT_EQ(stored(SettingsStore::SavedExtraBalls), "2");
}

TEST_F(AutosaveTest, NothingIsSavedWithAutosaveOff)
{
    // The word is no board of 81 digits, so a save of any game would replace it visibly.
    start({{SettingsStore::Autosave, "0"}, {SettingsStore::SavedCodes, "untouched"}});
    main_window->close();
    EXPECT_EQ(stored(SettingsStore::SavedCodes), "untouched");
}

TEST_F(AutosaveTest, RestoreBringsTheGameBackConsumesItAndTellsThePlayer)
{
    // 4999 is the highest score taken back without a record; the damaged games further down
    // include one of 5000, which is refused.
    store_game(board_text({{40, '3'}}), board_text({{5, '9'}, {40, '8'}, {80, '7'}}), "4999", "3", "1");
    // The answer has to be ready before start(), because the notice is modal and opens during it.
    // Ticking the box is what turns ShowRestoreNotice to 0 at the end.
    modal.then([](QDialog* d) {
        control<QCheckBox>(d, "dontTellAgainBox")->click();
        control<QPushButton>(d, "okButton")->click();
    });
    start();
    EXPECT_EQ(modal.titles, QStringList{"The game goes on..."});
    EXPECT_EQ(game().model().squares[5].colour, 1);  // no save writes a 9: it stood for a red ball
    EXPECT_EQ(game().model().squares[40].kind, SpecialKind::Question);
    EXPECT_TRUE(shown_at(*main_window, BoardView::square_rect(40))
                == screen_picture(*main_window->library(), "quest0005"));
    EXPECT_EQ(game().model().squares[80].colour, 7);
    EXPECT_EQ(game().model().count_balls(), 3);
    EXPECT_EQ(score(), 4999);
    EXPECT_EQ(game().model().extra_balls, 3);
    // line() looks at the settings in memory, which the restore has changed. The file is a
    // different matter, shown by the next test.
    for (int n : {SettingsStore::SavedJokerTypes, SettingsStore::SavedCodes, SettingsStore::SavedScore,
                  SettingsStore::SavedExtraBalls})
        EXPECT_EQ(line(n), "") << n;
    EXPECT_EQ(line(SettingsStore::ShowRestoreNotice), "0");
}

// The restore consumes the game in memory only: a crash before the next save
// must find it in the file again.
TEST_F(AutosaveTest, AfterARestoreTheFileKeepsTheGameUntilTheNextSave)
{
    const QString codes = board_text({{5, '2'}, {40, '8'}});
    store_game(board_text({{40, '1'}}), codes, "120", "1");
    start();
    EXPECT_EQ(game().model().count_balls(), 2);
    EXPECT_EQ(stored(SettingsStore::SavedCodes), codes);
    EXPECT_EQ(stored(SettingsStore::SavedScore), "120");
    EXPECT_EQ(stored(SettingsStore::SavedExtraBalls), "1");
}

// With autosave on the file always holds the last board at rest, so that a
// kill or a crash loses at most the move under way.
TEST_F(AutosaveTest, EveryMoveIsSavedOnceTheBoardIsAtRest)
{
    // The first move makes no row, so balls drop and the score stays 0. In the second, 13 lies
    // just below 4, and moving there completes 0 to 4 for 3 points.
    const struct {
        const char* why;
        std::vector<std::pair<int, int>> balls;  // square, code
        int from;
        int to;
        int score;
    } cases[] = {
        {"a move without a row, after the drop", {{40, 2}}, 40, 43, 0},
        {"a move that scores, after the vanish", {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {13, 1}}, 13, 4, 3},
    };
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        start({{SettingsStore::Autosave, "1"}, {SettingsStore::SavedCodes, "before"}});
        // Clears the balls the new game began with; one of them could block the way or change the
        // row.
        for (int n = 0; n < board::kSquares; ++n)
            put_ball(game(), n, 0);
        for (const auto& [square, code] : c.balls)
            put_ball(game(), square, code);
        set_score(game(), 0);
        play(c.from, c.to);
        // Compared with the model and not with a fixed text, because the balls that drop after a
        // move are not set by the test.
        EXPECT_EQ(stored(SettingsStore::SavedCodes), rest_codes()) << c.why;
        EXPECT_EQ(stored(SettingsStore::SavedScore), QString::number(c.score)) << c.why;
        EXPECT_EQ(score(), c.score) << c.why;
        main_window->shutdown();
        main_window.reset();
    }
}

// A logout in the middle of a move saves the board before it, and the move
// goes on to its end, which is saved in its turn.
TEST_F(AutosaveTest, TheSessionsSaveDuringAMoveKeepsTheBoardBeforeItAndTheMoveGoesOn)
{
    start({{SettingsStore::Autosave, "1"}});
    Game& engine = game();
    for (int n = 0; n < board::kSquares; ++n)
        put_ball(engine, n, 0);
    put_ball(engine, 0, 3);
    const QString before = rest_codes();
    engine.click_square(0);
    engine.click_square(80);
    // Squares 0 and 80 are opposite corners, and six steps are too few for the way between them.
    // The check after the save confirms that the ball is still travelling.
    for (int tick = 0; tick < 6; ++tick)
        engine.move_step();
    main_window->save_for_logout();
    // There is no wait before this check: at a logout the save must be in the file by the time
    // save_for_logout() returns.
    EXPECT_EQ(stored(SettingsStore::SavedCodes), before);
    EXPECT_TRUE(engine.shown().travelling());
    // No animation tick is given here. The model and the save must be complete when the ball
    // arrives, whatever is still to be drawn.
    for (int tick = 0; tick < 30 && engine.shown().travelling(); ++tick)
        engine.move_step();
    session().wait_for_saves();
    EXPECT_EQ(engine.model().squares[80].colour, 3);
    EXPECT_EQ(stored(SettingsStore::SavedCodes), rest_codes());
}

TEST_F(AutosaveTest, NoMoveIsSavedWithAutosaveOff)
{
    start({{SettingsStore::Autosave, "0"}, {SettingsStore::SavedCodes, "untouched"}});
    for (int n = 0; n < board::kSquares; ++n)
        put_ball(game(), n, 0);
    put_ball(game(), 40, 2);
    // play() waits for saves too, so an unchanged line means that none was made, not that it came
    // late.
    play(40, 43);
    EXPECT_EQ(stored(SettingsStore::SavedCodes), "untouched");
}

TEST_F(AutosaveTest, ANewGameIsSavedAtOnce)
{
    start({{SettingsStore::Autosave, "1"}});
    set_score(game(), 25);  // below the hall of fame
    // Queued before the action, which opens the window and waits for its answer; all_answered()
    // then proves that the window did appear.
    modal.then_result(1);   // the game-over window
    choose("newGameAction");
    EXPECT_TRUE(modal.all_answered());
    session().wait_for_saves();
    EXPECT_EQ(stored(SettingsStore::SavedCodes), rest_codes());
    EXPECT_EQ(stored(SettingsStore::SavedScore), "0");
}

TEST_F(AutosaveTest, RestoreWithoutNoticeWhenSwitchedOff)
{
    store_game(board_text({}), board_text({{0, '2'}}), "10", "0", "0");
    start();
    EXPECT_TRUE(modal.titles.isEmpty());
    EXPECT_EQ(game().model().count_balls(), 1);
}

TEST_F(AutosaveTest, DamagedSavedGamesAreLeftAloneAndANewGameBegins)
{
    // Four balls, where a new game begins with three, so the count tells a restored game from a
    // new one.
    const QString good = board_text({{0, '1'}, {1, '1'}, {2, '1'}, {3, '1'}});
    const struct {
        const char* why;
        QString kinds;
        QString codes;
        QString score;
        QString extra;
        // Without a value here, the codes must still be in the settings exactly as they were
        // stored.
        std::optional<QString> codes_after_start;  // when not the codes as stored
    } cases[] = {
        {"codes of 80 digits", board_text({}), good.left(80), "5", "0", {}},
        {"codes of 82 digits", board_text({}), good + "0", "5", "0", ""},  // too long to be kept at all
        {"a space in the codes", board_text({}), QString(good).replace(40, 1, " "), "5", "0", {}},
        {"a letter in the kinds", QString(board_text({})).replace(7, 1, "x"), good, "5", "0", {}},
        {"kinds of 82 digits", board_text({}) + "0", good, "5", "0", {}},
        {"a kind out of range", board_text({{9, '7'}}), good, "5", "0", {}},
        {"a score of 5000", board_text({}), good, "5000", "0", {}},
        {"a negative score", board_text({}), good, "-1", "0", {}},
        {"a debt no game can owe", board_text({}), good, "5", "99999", {}},
    };
    // Each case spoils one value and keeps the others good, so the refusal can be traced to that
    // value. Replacing one character by another keeps the length at 81.
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        store_game(c.kinds, c.codes, c.score, c.extra);
        start();
        EXPECT_EQ(game().model().count_balls(), 3) << c.why;
        EXPECT_EQ(score(), 0) << c.why;
        EXPECT_EQ(line(SettingsStore::SavedCodes), c.codes_after_start.value_or(c.codes)) << c.why;
        EXPECT_TRUE(modal.titles.isEmpty()) << c.why;
        main_window->shutdown();
        main_window.reset();
    }
}

TEST_F(AutosaveTest, SavedGameSurvivesTwoStartsWithoutAMove)
{
    store_lines({{SettingsStore::Autosave, "1"}, {SettingsStore::ShowRestoreNotice, "0"}});
    start();
    const std::vector<int> first = board();
    set_score(game(), 42);
    // The first start has consumed the saved game, so the second round succeeds only if closing
    // saves a restored game again although no move was made.
    for (int round = 0; round < 2; ++round) {
        main_window->close();
        main_window.reset();
        start();
        EXPECT_EQ(board(), first) << round;
        EXPECT_EQ(score(), 42) << round;
    }
}

TEST_F(AutosaveTest, SavedGameIsNotReadWithAutosaveOff)
{
    store_game(board_text({}), board_text({{0, '2'}}), "10", "0");
    // Must come after store_game(), which switches autosave on.
    store_lines({{SettingsStore::Autosave, "0"}});
    start();
    EXPECT_EQ(game().model().count_balls(), 3);
    EXPECT_EQ(line(SettingsStore::SavedCodes), board_text({{0, '2'}}));
}

// A game saved and restored goes on with its record, so that the whole
// game, before and after the restart, replays.
class RecordedAutosaveTest : public AutosaveTest {
protected:
    void SetUp() override
    {
        AutosaveTest::SetUp();
        // Done before start(), so that the window cannot take up a record left by an earlier test.
        QFile::remove(BackgroundSave::record_file());
        start({{SettingsStore::Autosave, "1"}, {SettingsStore::ShowRestoreNotice, "0"}});
    }

    // Moves the first ball that can move to the first square it can reach,
    // and lets every animation end.
    void play_a_move()
    {
        Game& engine = game();
        for (int from = 0; from < board::kSquares; ++from) {
            if (engine.model().squares[from].colour == 0)
                continue;
            // Selecting the ball sets the reachable marks that the inner loop reads. A ball that
            // is shut in has none, and the search goes on with the next one.
            engine.click_square(from);
            for (int to = 0; to < board::kSquares; ++to) {
                if (!engine.model().squares[to].reachable)
                    continue;
                engine.click_square(to);
                // Runs all 100 ticks without asking whether the board is at rest; ticks after that
                // do no harm to the move.
                for (int tick = 0; tick < 100; ++tick) {
                    engine.move_step();
                    engine.animation_tick();
                }
                session().wait_for_saves();
                QCoreApplication::processEvents();
                return;
            }
        }
        FAIL() << "no ball can move";
    }

    // The old window is shut down and destroyed before the new one starts and reads what it saved.
    // start() gets no settings here, so those in the file stay in force.
    void restart()
    {
        main_window->shutdown();
        main_window.reset();
        start();
    }
};

TEST_F(RecordedAutosaveTest, ARestoredGameGoesOnRecordingAndReplaysWhole)
{
    play_a_move();
    play_a_move();
    GameRecord before = game().record();
    // The restored record carries the version of the running program. Setting it in the copy lets
    // the comparison cover all the other fields.
    before.program_version = core_text::from_qt(platform::program_version_text());
    const std::string preview = ball_characters::line_of(game().model().preview);
    restart();
    EXPECT_EQ(game().record(), before);
    EXPECT_EQ(ball_characters::line_of(game().model().preview), preview);
    play_a_move();
    const GameRecord whole = game().record();
    // Two moves from before the restart and one after it are in the same record.
    EXPECT_EQ(whole.steps.size(), 3U);
    EXPECT_TRUE(whole.moves_alone());
    EXPECT_EQ(GameReplay::check(whole), "");
}

// A game the developer controls changed keeps a record that replays: it
// comes back with it, and takes back its moves through it.
TEST_F(RecordedAutosaveTest, AGameTheDeveloperControlsChangedComesBackWithItsRecord)
{
    play_a_move();
    session().developer_add_points();
    session().developer_mirror();
    // Taken after the developer's changes and before the next move, because this is the position
    // that a single undo must return to.
    const std::vector<int> changed = board();
    const int score_changed = score();
    play_a_move();
    GameRecord before = game().record();
    before.program_version = core_text::from_qt(platform::program_version_text());
    ASSERT_TRUE(before.changed_by_developer());
    restart();
    EXPECT_EQ(game().record(), before);
    session().undo();
    EXPECT_EQ(board(), changed);
    EXPECT_EQ(score(), score_changed);
    EXPECT_TRUE(session().can_redo());
}

// The moves taken back before the close can be made again after it: the
// record saved with the game says which.
TEST_F(RecordedAutosaveTest, WhatCouldBeMadeAgainSurvivesARestart)
{
    play_a_move();
    play_a_move();
    const std::vector<int> after = board();
    const int score_after = score();
    session().undo();
    session().undo();
    ASSERT_TRUE(session().can_redo());
    // What can be made again is part of the saved record, so the saves begun by the two undos have
    // to end before the restart.
    session().wait_for_saves();
    restart();
    // The game must come back at the position after the undos, not at the end of its record; two
    // redos then lead to that end.
    EXPECT_NE(board(), after);
    EXPECT_TRUE(session().can_redo());
    session().redo();
    session().redo();
    EXPECT_EQ(board(), after);
    EXPECT_EQ(score(), score_after);
    EXPECT_FALSE(session().can_redo());
    EXPECT_EQ(GameReplay::check(game().record()), "");
}

TEST_F(RecordedAutosaveTest, ARecordThatDoesNotLeadToTheSavedGameIsLeftAndTheGameIsNotReplayable)
{
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a damaged record",
         [] {
             QFile file(BackgroundSave::record_file());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
             // Appended, so the file keeps the record it had and gains one line that the saved
             // game knows nothing of.
             file.write("m 1 2\n");
         }},
        {"no record", [] { QFile::remove(BackgroundSave::record_file()); }},
        {"another saved game",
         [this] {
             // Changes the saved score alone; the record is whole but no longer leads to the game
             // in the settings.
             store_lines({{SettingsStore::SavedScore, "6"}});
         }},
    };
    for (const auto& c : cases) {
        play_a_move();
        main_window->shutdown();
        main_window.reset();
        // Must lie between the shutdown, which writes the game and its record, and the start,
        // which compares them.
        c.change();
        start();
        EXPECT_EQ(game().model().count_balls() > 0, true) << c.name;
        EXPECT_FALSE(game().record().moves_alone()) << c.name;
        // Gives the next case a game whose record is whole again, since the loop goes on in the
        // same window.
        choose("newGameAction");
        QCoreApplication::processEvents();
    }
}

// Nothing caps the score: a saved game of 5000 points or more is this
// program's own when the record saved with it leads to exactly that game.
TEST_F(RecordedAutosaveTest, AGameOfManyPointsComesBackWhenItsRecordLeadsToIt)
{
    // 5000 is the first score that is refused without a record, and 6123 lies well beyond it.
    for (const int points : {5000, 6123}) {
        take_up_recorded_game(game(), high_scorer::played_to(points));
        ASSERT_GE(game().model().score, points);
        GameRecord before = game().record();
        before.program_version = core_text::from_qt(platform::program_version_text());
        restart();
        // The game played may end above the points asked for, so the score is compared with that
        // of the record.
        EXPECT_EQ(score(), before.score) << points;
        EXPECT_EQ(game().record(), before) << points;
        EXPECT_TRUE(game().record().moves_alone()) << points;
    }
    main_window->shutdown();
    main_window.reset();
    // The saved settings are still those of the last game in the loop. With the record gone,
    // nothing vouches for a score this high and a new game begins.
    ASSERT_TRUE(QFile::remove(BackgroundSave::record_file()));
    start();
    EXPECT_EQ(score(), 0) << "without its record";
    EXPECT_EQ(game().model().count_balls(), 3) << "without its record";
}

}  // namespace
