#include "dialogs/TConfirm1.h"
#include "main/TransformText.h"
#include "scores/LocalTable.h"
#include "scores/THighscores.h"
#include "scores/Tname_enter.h"
#include "support/ShellFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class HallOfFameTest : public ShellFixture {
protected:
    // Answers the name dialog with `name` the way a player must: OK only
    // once something is typed, no way out before.
    void enter_name(const QString& name, QString* offered = nullptr)
    {
        modal.then([this, name, offered](QDialog* d) {
            auto* dialog = static_cast<Tname_enter*>(d);
            if (offered)
                *offered = dialog->Edit1->text();
            dialog->Edit1->clear();
            EXPECT_FALSE(dialog->okbtn->isEnabled());
            dialog->reject();
            EXPECT_FALSE(dialog->close());
            EXPECT_TRUE(dialog->isVisible());
            dialog->Edit1->setText(name);
            EXPECT_TRUE(dialog->okbtn->isEnabled());
            dialog->okbtn->click();
        });
        modal.then_result(1);  // the highscores window that shows the new entry
    }

    QStringList table() const { return form->Highscores->local_list().mid(0, 9); }
    static QString line(int rank, int score, const QString& name)
    {
        return LocalTable::entry_start(rank, score) + name;
    }
};

TEST_F(HallOfFameTest, DefaultListHoldsTheSameTableTwice)
{
    const QStringList list = LocalTable::default_list();
    ASSERT_EQ(list.size(), 29);
    EXPECT_EQ(list.mid(0, 9), list.mid(20, 9));
    EXPECT_EQ(list[0], "1.    150      Marble Mae");
    EXPECT_EQ(list[8], "9.    30       Tilly Tumble");
    for (int n = 9; n < 20; ++n)
        EXPECT_TRUE(list[n].isEmpty());
}

TEST_F(HallOfFameTest, ScoresEnterAtTheirRankAndPushTheRestDown)
{
    const QStringList defaults = LocalTable::default_list();
    const struct {
        int score;
        int rank;
    } cases[] = {{30, 0}, {31, 9}, {151, 1}, {105, 5}, {0, 0}};
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        start();
        form->engine->score_display->set_value(c.score);
        if (c.rank)
            enter_name("Ann");
        form->check_hall_of_fame();
        EXPECT_TRUE(modal.all_answered()) << c.score;
        QStringList expected = defaults.mid(0, 9);
        if (c.rank) {
            expected.insert(c.rank - 1, line(c.rank, c.score, "Ann"));
            expected.removeLast();
            for (int k = c.rank; k < 9; ++k)
                expected[k] = QString::number(k + 1) + expected[k].mid(1);
        }
        EXPECT_EQ(table(), expected) << c.score;
        EXPECT_EQ(form->Highscores->local_list().mid(20), defaults.mid(20)) << c.score;
        form->shutdown();
        form.reset();
    }
}

TEST_F(HallOfFameTest, TheNameTypedLastIsOfferedAgainAndTheListIsSaved)
{
    start();
    form->engine->score_display->set_value(200);
    enter_name("Ann Lee");
    form->check_hall_of_fame();
    form->engine->score_display->set_value(300);
    QString offered;
    enter_name("Bo", &offered);
    form->check_hall_of_fame();
    EXPECT_EQ(offered, "Ann Lee");
    EXPECT_EQ(table()[0], line(1, 300, "Bo"));
    EXPECT_EQ(table()[1], line(2, 200, "Ann Lee"));

    // Stored through the settings' text transform, one value per line, and read back.
    QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
    EXPECT_EQ(TransformText(file.value("hi/1").toString()), line(1, 300, "Bo"));
    EXPECT_EQ(file.value("hi/10").toString(), "");
    const QStringList saved = form->Highscores->local_list();
    form->shutdown();
    form.reset();
    start();
    EXPECT_EQ(form->Highscores->local_list(), saved);
}

TEST_F(HallOfFameTest, MissingValuesReadAsEmptyLines)
{
    {
        QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
        file.setValue("hi/1", TransformText("1.    999       Zed"));
    }
    start();
    const QStringList list = form->Highscores->local_list();
    ASSERT_EQ(list.size(), 29);
    EXPECT_EQ(list[0], "1.    999       Zed");
    EXPECT_TRUE(list[1].isEmpty());
    EXPECT_TRUE(list[28].isEmpty());
}

TEST_F(HallOfFameTest, AnAlteredScoreCountsBelowEveryRealScore)
{
    start();
    QStringList list = form->Highscores->local_list();
    list[4] = "5.    lots     Someone";
    form->Highscores->set_local_list(list);
    form->engine->score_display->set_value(80);
    enter_name("Ann");
    form->check_hall_of_fame();
    EXPECT_EQ(table()[4], line(5, 80, "Ann"));
    EXPECT_EQ(table()[5], "6.    lots     Someone");
}

TEST_F(HallOfFameTest, ModeSwitchEntersTheOldModesTableThenTradesThem)
{
    start();
    form->engine->score_display->set_value(500);
    modal.then_result(TConfirm1::Yes);
    modal.then_result(1);  // game over
    enter_name("Ann");
    form->beginner_mode1->trigger();
    EXPECT_TRUE(modal.all_answered());
    const QStringList defaults = LocalTable::default_list();
    const QStringList list = form->Highscores->local_list();
    EXPECT_EQ(list.mid(0, 9), defaults.mid(0, 9));  // the difficult table, untouched
    EXPECT_EQ(list[20], line(1, 500, "Ann"));       // the regular table, with the new entry

    form->close();
    form.reset();
    start();
    EXPECT_FALSE(form->engine->regular_mode);
    EXPECT_EQ(form->Highscores->local_list(), list);

    modal.then_result(TConfirm1::Yes);
    modal.then_result(1);
    form->beginner_mode1->trigger();
    EXPECT_EQ(form->Highscores->local_list()[0], line(1, 500, "Ann"));
}

TEST_F(HallOfFameTest, WindowNamesTheModeAndSitsBesideTheMainWindow)
{
    start();
    const struct {
        bool regular;
        const char* caption;
        QPoint main_window;
        QPoint expected;
    } cases[] = {
        {true, "Regular Game Mode Highscores", {100, 50}, {90, 50}},
        {false, "Difficult Game mode highscores", {100, 50}, {90, 50}},
        {true, "Regular Game Mode Highscores", {0, 0}, {0, 0}},  // kept on the screen
    };
    for (const auto& c : cases) {
        form->engine->regular_mode = c.regular;
        form->QWidget::move(c.main_window);
        modal.then([&c](QDialog* d) {
            EXPECT_EQ(d->pos(), c.expected);
            static_cast<THighscores*>(d)->okbtn->click();
        });
        form->Highs->trigger();
        EXPECT_EQ(modal.titles.last(), c.caption);
        EXPECT_EQ(form->Highscores->post_button->text(), "Display The Website Highscores!");
        EXPECT_TRUE(form->Highscores->post_button->isEnabled());
    }
}

}  // namespace
