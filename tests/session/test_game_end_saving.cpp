#include "dialogs/HighscoresDialog.h"
#include "dialogs/ModeChangeDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "scores/LocalTable.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// At every moment of a game's end the settings file holds either the game as
// it stood before the final move and no entry for it, or a new game and the
// entry: a kill finds no finished game to restore, and no game is entered twice.
class GameEndSavingTest : public StartedWindowFixture {
protected:
    enum class Stored { GameBeforeTheEnd, NewGameAndEntry };
    enum class Window { GameOver, NameDialog, Highscores };

    static QString rowless_board()
    {
        QString codes;
        for (int n = 0; n < board::kSquares; ++n)
            codes += QString::number((board::row_of(n) * 3 + board::column_of(n)) % 7 + 1);
        return codes.left(79) + "00";
    }

    // A game of 200 points one move from a full board; the name dialog offers `prefilled`.
    void start_one_move_from_the_end(const QString& prefilled = {})
    {
        start({{SettingsStore::Autosave, "1"},
               {SettingsStore::ShowRestoreNotice, "0"},
               {SettingsStore::SavedJokerTypes, QString(board::kSquares, '0')},
               {SettingsStore::SavedCodes, rowless_board()},
               {SettingsStore::SavedScore, "200"},
               {SettingsStore::SavedExtraBalls, "0"}});
        auto* name_dialog = main_window->findChild<PlayerNameDialog*>();
        ASSERT_NE(name_dialog, nullptr);
        control<QLineEdit>(name_dialog, "nameEdit")->setText(prefilled);
    }

    // The final move: the board fills, its last ball lands, and the end
    // shows once the tick has returned.
    void play_the_final_move()
    {
        Game& engine = game();
        engine.click_square(78);
        engine.click_square(79);
        for (int tick = 0; tick < 10 && engine.shown().travelling(); ++tick)
            engine.move_step();
        ASSERT_TRUE(engine.game_over_pending());
        for (int tick = 0; tick < 10 && engine.shown().end_to_report(); ++tick)
            engine.animation_tick();
        QCoreApplication::processEvents();
    }

    static Stored stored_state()
    {
        const QStringList tables = SettingsStore::load_highscore_lines().value_or(QStringList());
        const std::optional<local_table::Entry> first = local_table::parse_entry_line(tables.value(0));
        const bool entry = first && first->score == 200;
        const QString codes = stored(SettingsStore::SavedCodes);
        if (!entry && codes == rowless_board() && stored(SettingsStore::SavedScore) == "200")
            return Stored::GameBeforeTheEnd;
        // The new game is empty until its first balls stand, then saved with them.
        if (entry && codes != rowless_board() && stored(SettingsStore::SavedScore) != "200")
            return Stored::NewGameAndEntry;
        ADD_FAILURE() << "the file holds neither: codes " << codes.toStdString() << ", entry " << entry;
        return Stored::GameBeforeTheEnd;
    }

    static QString stored_first_name()
    {
        const QStringList tables = SettingsStore::load_highscore_lines().value_or(QStringList());
        return local_table::parse_entry_line(tables.value(0)).value_or(local_table::Entry{}).name;
    }

    // Answers the three windows of the end as a player does, calling `at`
    // in the window named `where` before answering it.
    void answer_the_end(Window where, const std::function<void()>& at)
    {
        modal.then([=](QDialog* d) {
            if (where == Window::GameOver)
                at();
            d->done(1);
        });
        modal.then([=](QDialog* d) {
            control<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("Ann"));
            if (where == Window::NameDialog)
                at();
            control<QPushButton>(d, "okButton")->click();
        });
        modal.then([=](QDialog* d) {
            if (where == Window::Highscores)
                at();
            d->done(1);
        });
    }
};

// What a kill -9 would find in each window.
TEST_F(GameEndSavingTest, AKillInAnyWindowOfTheEndFindsTheGameBeforeItOrANewGameWithItsEntry)
{
    const struct {
        Window window;
        Stored expected;
    } cases[] = {
        {Window::GameOver, Stored::GameBeforeTheEnd},
        {Window::NameDialog, Stored::GameBeforeTheEnd},
        {Window::Highscores, Stored::NewGameAndEntry},
    };
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        start_one_move_from_the_end();
        std::optional<Stored> seen;
        answer_the_end(c.window, [&] {
            session().wait_for_saves();
            seen = stored_state();
        });
        play_the_final_move();
        ASSERT_TRUE(modal.all_answered());
        EXPECT_EQ(seen, c.expected) << static_cast<int>(c.window);
        session().wait_for_saves();
        EXPECT_EQ(stored_state(), Stored::NewGameAndEntry);
        EXPECT_EQ(stored(SettingsStore::SavedScore), "0") << "the new game is saved once it stands";
        EXPECT_EQ(session().hall_of_fame().selected[0].name, "Ann");
        main_window->shutdown();
        main_window.reset();
    }
}

// The program ends while a window of the end is open (SIGTERM): the end is
// entered under the name typed so far, or the one offered, and a new game
// waits; without any name, the game before its end is kept instead.
TEST_F(GameEndSavingTest, EndingTheProgramInAWindowOfTheEndEntersTheGameOnce)
{
    const struct {
        const char* why;
        Window window;
        QString prefilled;
        Stored expected;
        QString name;
    } cases[] = {
        {"over the game-over window, a name offered", Window::GameOver, "Bo", Stored::NewGameAndEntry, "Bo"},
        {"over the game-over window, no name yet", Window::GameOver, "", Stored::GameBeforeTheEnd, ""},
        {"over the name dialog", Window::NameDialog, "Bo", Stored::NewGameAndEntry, "Ann"},
        {"over the highscores window", Window::Highscores, "", Stored::NewGameAndEntry, "Ann"},
    };
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        start_one_move_from_the_end(c.prefilled);
        std::optional<Stored> seen;
        QString name;
        answer_the_end(c.window, [&] {
            main_window->shutdown();
            seen = stored_state();
            name = stored_first_name();
        });
        play_the_final_move();
        EXPECT_EQ(seen, c.expected) << c.why;
        if (c.expected == Stored::NewGameAndEntry) {
            EXPECT_EQ(name, c.name) << c.why;
        }
        main_window.reset();
    }
}

// The program ends after the final move while its last ball still lands,
// before the game-over window opens: as over that window, the end is entered
// under the name offered, and no window of the end opens after the last save.
TEST_F(GameEndSavingTest, EndingTheProgramWhileTheLastBallLandsEntersTheGameOnce)
{
    start_one_move_from_the_end(QStringLiteral("Bo"));
    Game& engine = game();
    engine.click_square(78);
    engine.click_square(79);
    for (int tick = 0; tick < 10 && engine.shown().travelling(); ++tick)
        engine.move_step();
    ASSERT_TRUE(engine.game_over_pending());
    ASSERT_TRUE(engine.shown().end_to_report());
    main_window->shutdown();
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    EXPECT_TRUE(modal.titles.isEmpty()) << modal.titles.join(", ").toStdString();
    EXPECT_EQ(stored_state(), Stored::NewGameAndEntry);
    EXPECT_EQ(stored_first_name(), "Bo");
}

// The session's save (a logout) lets the game go on: it records nothing of
// an end the player has not answered yet.
TEST_F(GameEndSavingTest, TheSessionsSaveInTheNameDialogKeepsTheGameBeforeTheEnd)
{
    start_one_move_from_the_end(QStringLiteral("Bo"));
    answer_the_end(Window::NameDialog, [&] {
        main_window->save_for_logout();
        EXPECT_EQ(stored_state(), Stored::GameBeforeTheEnd);
    });
    play_the_final_move();
    session().wait_for_saves();
    EXPECT_EQ(stored_state(), Stored::NewGameAndEntry);
    const local_table::Table& table = session().hall_of_fame().selected;
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const local_table::Entry& e) { return e.score == 200; }), 1);
}

// The mode and the order of the two tables go to the file together: a kill
// after a switch must not find one table in the other's place.
TEST_F(GameEndSavingTest, AModeSwitchSavesTheModeAndTheTablesInOneWrite)
{
    local_table::Tables tables;
    tables.insert(1, local_table::Entry{500, QStringLiteral("Regular Rae")});
    store_hall_of_fame(tables);
    start({{SettingsStore::Autosave, "1"}});
    set_score(game(), 0);
    modal.then_result(ModeChangeDialog::kYes);
    modal.then_result(1);  // the game-over window
    choose("difficultModeAction");
    ASSERT_TRUE(modal.all_answered());
    EXPECT_EQ(stored(SettingsStore::RegularMode), "0");
    const QStringList stored_tables = SettingsStore::load_highscore_lines().value_or(QStringList());
    ASSERT_EQ(stored_tables.size(), local_table::kLines);
    EXPECT_EQ(local_table::parse_entry_line(stored_tables[20]).value_or(local_table::Entry{}).name, "Regular Rae");
    EXPECT_NE(local_table::parse_entry_line(stored_tables[0]).value_or(local_table::Entry{}).name, "Regular Rae");
}

}  // namespace
