/*
 * Tests that closing the form stores the running game as lines of text in the settings, and that
 * the next start takes it back, uses it up, or leaves it alone when it is damaged. A board is a
 * string of 81 digits, one for each square, with a second such string for the joker kinds. Tests
 * either change the engine and close the form, or store lines first and then start; the lines must
 * be in place before start, which is when they are read.
 */
#include "dialogs/Tautosave_notify1.h"
#include "support/ShellFixture.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

class AutosaveTest : public ShellFixture {
protected:
    // Fills in the squares that matter and leaves the others '0': {{3, '4'}} gives "0004" followed
    // by 77 zeros. Square numbers must lie between 0 and 80.
    static QString board_text(std::map<int, char> squares)
    {
        QString text(81, '0');
        for (const auto& [n, digit] : squares)
            text[n] = QLatin1Char(digit);
        return text;
    }

    // Switches autosave on as well, since a stored game is not read without it. The notice is off
    // by default, so that no dialog opens during start.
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
    Spielklasse& engine = *form->engine;
    // A new game already has balls on the board; they are cleared so that the expected strings
    // hold exactly the squares set below.
    for (int n = 0; n < 81; ++n)
        engine.set_picture(n, 0);
    engine.set_picture(3, 12);   // a blinking yellow
    engine.set_picture(10, 57);  // an appearing red
    engine.squares[20].joker_type = 2;
    engine.set_picture(20, 24);  // a blinking dynamite bar
    engine.set_picture(30, 6);
    engine.mark_for_removal(30);  // scored already: it must not come back
    engine.set_score(123);
    engine.extra_balls = 2;
    form->close();
    // Moving pictures are stored as their resting codes: 12 becomes 4, 57 becomes 1 and 24 becomes
    // 8. Square 30 is marked for removal and is stored as empty.
    EXPECT_EQ(stored(SettingsStore::SavedCodes), board_text({{3, '4'}, {10, '1'}, {20, '8'}}));
    EXPECT_EQ(stored(SettingsStore::SavedJokerTypes), board_text({{20, '2'}}));
    EXPECT_EQ(stored(SettingsStore::SavedScore), "123");
    EXPECT_EQ(stored(SettingsStore::SavedExtraBalls), "2");
}

TEST_F(AutosaveTest, NothingIsSavedWithAutosaveOff)
{
    start({{SettingsStore::Autosave, "0"}, {SettingsStore::SavedCodes, "untouched"}});
    form->close();
    EXPECT_EQ(stored(SettingsStore::SavedCodes), "untouched");
}

TEST_F(AutosaveTest, RestoreBringsTheGameBackConsumesItAndTellsThePlayer)
{
    store_game(board_text({{40, '3'}}), board_text({{5, '9'}, {40, '8'}, {80, '7'}}), "4999", "3", "1");
    // The dialog opens inside start, so its handler has to be queued before.
    modal.then([](QDialog* d) {
        auto* notice = static_cast<Tautosave_notify1*>(d);
        notice->CheckBox1->click();
        notice->Button1->click();
    });
    start();
    EXPECT_EQ(modal.titles, QStringList{"The game goes on..."});
    EXPECT_EQ(form->engine->squares[5].color, 9);
    EXPECT_EQ(form->engine->squares[40].joker_type, 3);
    EXPECT_TRUE(shown_at(*form, BoardView::square_rect(40)) == screenPicture(*form->library(), "quest0005"));
    EXPECT_EQ(form->engine->squares[80].color, 7);
    EXPECT_EQ(form->engine->count_balls(), 3);
    // The highest score that is taken back; 5000 already counts as damage.
    EXPECT_EQ(score(), 4999);
    EXPECT_EQ(form->engine->extra_balls, 3);
    QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
    for (const char* key : {"set/15", "set/16", "set/17", "set/19"})  // lines 14, 15, 16 and 18
        EXPECT_EQ(file.value(key).toString(), "") << key;
    EXPECT_EQ(line(SettingsStore::ShowRestoreNotice), "0");
}

TEST_F(AutosaveTest, RestoreWithoutNoticeWhenSwitchedOff)
{
    store_game(board_text({}), board_text({{0, '2'}}), "10", "0", "0");
    start();
    EXPECT_TRUE(modal.titles.isEmpty());
    EXPECT_EQ(form->engine->count_balls(), 1);
}

TEST_F(AutosaveTest, DamagedSavedGamesAreLeftAloneAndANewGameBegins)
{
    // Four balls, so that a restored board cannot be mistaken for a new game with its three.
    const QString good = board_text({{0, '1'}, {1, '1'}, {2, '1'}, {3, '1'}});
    const struct {
        const char* why;
        QString kinds;
        QString codes;
        QString score;
        QString extra;
        // Left unset, the codes must still be there as stored; an empty string means the line is
        // expected to be empty.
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
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        store_game(c.kinds, c.codes, c.score, c.extra);
        start();
        EXPECT_EQ(form->engine->count_balls(), 3) << c.why;
        EXPECT_EQ(score(), 0) << c.why;
        // Read while the form is still open: autosave is on, and closing would store the new game
        // over these lines.
        EXPECT_EQ(line(SettingsStore::SavedCodes), c.codes_after_start.value_or(c.codes)) << c.why;
        EXPECT_TRUE(modal.titles.isEmpty()) << c.why;
        form->shutdown();
        form.reset();
    }
}

TEST_F(AutosaveTest, SavedGameSurvivesTwoStartsWithoutAMove)
{
    store_lines({{SettingsStore::Autosave, "1"}, {SettingsStore::ShowRestoreNotice, "0"}});
    start();
    std::vector<int> first = board();
    // Balls come back at rest, so the codes to compare with are reduced to resting ones first.
    for (int& code : first)
        code = Spielklasse::rest_code(code);
    form->engine->set_score(42);
    // Each start uses up the saved game, so the second round passes only if closing stores it
    // again although nothing was moved.
    for (int round = 0; round < 2; ++round) {
        form->close();
        form.reset();
        start();
        EXPECT_EQ(board(), first) << round;
        EXPECT_EQ(score(), 42) << round;
    }
}

TEST_F(AutosaveTest, SavedGameIsNotReadWithAutosaveOff)
{
    store_game(board_text({}), board_text({{0, '2'}}), "10", "0");
    // Must follow store_game, which has just switched autosave on.
    store_lines({{SettingsStore::Autosave, "0"}});
    start();
    EXPECT_EQ(form->engine->count_balls(), 3);
    EXPECT_EQ(line(SettingsStore::SavedCodes), board_text({{0, '2'}}));
}

}  // namespace
