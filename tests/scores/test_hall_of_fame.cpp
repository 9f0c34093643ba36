/*
 * Follows a score from the end of a game to its stored line: ranking, the name dialog, saving,
 * loading of damaged settings, the trade of the two modes' tables and the highscores window. The
 * list has 29 lines: the selected mode's table in 0 to 8, blanks in 9 to 19, the other mode's
 * table in 20 to 28; the settings keys count the same lines from 1. Dialogs are modal, so a test
 * queues its answers in the order of the boxes before the call that opens them. To restart, it
 * closes the window, resets it and starts again.
 */
#include "dialogs/HighscoresDialog.h"
#include "dialogs/ModeChangeDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "scores/LocalTable.h"
#include "settings/TransformText.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <variant>

namespace {

using local_table::Entry;
using local_table::Table;
}  // namespace

namespace local_table {
// GoogleTest finds this through the namespace of Entry, which is why it stands in local_table. The
// quotes make leading and trailing spaces of a name visible in a failure.
void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << entry.score << " \"" << entry.name.toStdString() << "\" (" << entry.score_field << ")";
}
}  // namespace local_table

namespace {

class HallOfFameTest : public StartedWindowFixture {
protected:
    // Answers the name dialog with `name` the way a player must: OK only
    // once something is typed, no way out before.
    void enter_name(const QString& name, QString* offered = nullptr)
    {
        // The answer runs later, when the dialog opens, so the name is captured by value. The
        // string behind `offered` must outlive that call.
        modal.then([name, offered](QDialog* dialog) {
            auto* name_edit = control<QLineEdit>(dialog, "nameEdit");
            auto* ok_button = control<QPushButton>(dialog, "okButton");
            if (offered)
                *offered = name_edit->text();
            // The offered name has to be read before this clears the field.
            name_edit->clear();
            EXPECT_FALSE(ok_button->isEnabled());
            // Neither Escape's path nor the window's close button may end the dialog while the
            // name is empty.
            dialog->reject();
            EXPECT_FALSE(dialog->close());
            EXPECT_TRUE(dialog->isVisible());
            name_edit->setText(name);
            EXPECT_TRUE(ok_button->isEnabled());
            ok_button->click();
        });
        modal.then_result(1);  // the highscores window that shows the new entry
    }

    // The nine lines of the selected mode's table, without the blanks and the other table.
    QStringList table() const { return session().hall_of_fame().lines().mid(0, 9); }

    // The local pane of the highscores window as it shows the tables.
    QStringList shown_local_pane()
    {
        QStringList shown;
        modal.then([&shown](QDialog* d) {
            shown = control<QPlainTextEdit>(d, "localPane")->toPlainText().split('\n');
            d->done(1);
        });
        // Returns once the dialog has closed, so the answer above may fill the local list by
        // reference.
        choose("highscoresAction");
        EXPECT_TRUE(modal.all_answered());
        return shown;
    }
    static QString line(int rank, int score, const QString& name)
    {
        return local_table::entry_line(rank, Entry{score, name});
    }
};

// The default table with `entries` in the places they take, best first; as
// many defaults as they push out drop off the end.
Table defaults_with(const std::vector<Entry>& entries)
{
    // The new entries come first, so the stable sort keeps them ahead of defaults with the same
    // score. One default is dropped from the end for each entry, which keeps the total at the
    // table's size: {300, "Ann"} leads the result and the 30 of Tilly Tumble is gone. There may be
    // no more entries than places.
    std::vector<Entry> all(entries);
    const Table defaults = local_table::default_table();
    all.insert(all.end(), defaults.begin(), defaults.end() - static_cast<std::ptrdiff_t>(entries.size()));
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    Table table;
    std::copy(all.begin(), all.end(), table.begin());
    return table;
}

TEST_F(HallOfFameTest, DefaultListHoldsTheSameTableTwice)
{
    const QStringList list = local_table::default_list();
    // 9 entries, 11 blank lines and 9 entries again.
    ASSERT_EQ(list.size(), 29);
    EXPECT_EQ(list.mid(0, 9), list.mid(20, 9));
    EXPECT_EQ(list[0], "1.    150      Marble Mae");
    EXPECT_EQ(list[8], "9.    30       Tilly Tumble");
    for (int n = 9; n < 20; ++n)
        EXPECT_TRUE(list[n].isEmpty());
}

TEST_F(HallOfFameTest, ScoresEnterAtTheirRankAndPushTheRestDown)
{
    const QStringList defaults = local_table::default_list();
    // Rank 0 means that the score does not enter. A tie with the last default, 30, is not enough,
    // while 31 takes the ninth place.
    const struct {
        int score;
        int rank;
    } cases[] = {{30, 0}, {31, 9}, {151, 1}, {105, 5}, {0, 0}};
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        start();
        set_score(game(), c.score);
        // A dialog is expected only for a score that enters; an answer queued for nothing would
        // stay open and fail all_answered.
        if (c.rank)
            enter_name("Ann");
        session().enter_hall_of_fame();
        EXPECT_TRUE(modal.all_answered()) << c.score;
        QStringList expected = defaults.mid(0, 9);
        if (c.rank) {
            // For 105 at rank 5 the line goes in at index 4 and the old last line falls off. The
            // lines now at indexes 5 to 8 still say ranks 5 to 8 and are renumbered 6 to 9.
            // Replacing one character is enough, as ranks have one digit.
            expected.insert(c.rank - 1, line(c.rank, c.score, "Ann"));
            expected.removeLast();
            for (int k = c.rank; k < 9; ++k)
                expected[k] = QString::number(k + 1) + expected[k].mid(1);
        }
        EXPECT_EQ(table(), expected) << c.score;
        EXPECT_EQ(session().hall_of_fame().lines().mid(20), defaults.mid(20)) << c.score;
        main_window->shutdown();
        main_window.reset();
    }
}

TEST_F(HallOfFameTest, TheNameTypedLastIsOfferedAgainAndTheListIsSaved)
{
    start();
    set_score(game(), 200);
    enter_name("Ann Lee");
    session().enter_hall_of_fame();
    set_score(game(), 300);
    QString offered;
    enter_name("Bo", &offered);
    session().enter_hall_of_fame();
    EXPECT_EQ(offered, "Ann Lee");
    EXPECT_EQ(table()[0], line(1, 300, "Bo"));
    EXPECT_EQ(table()[1], line(2, 200, "Ann Lee"));

    // Stored through the settings' text transform, one value per line, and read back.
    QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
    EXPECT_EQ(transform_text(file.value("hi/1").toString()), line(1, 300, "Bo"));
    // Keys count from 1, so hi/10 is the first blank line after the nine entries.
    EXPECT_EQ(file.value("hi/10").toString(), "");
    const QStringList saved = session().hall_of_fame().lines();
    main_window->shutdown();
    main_window.reset();
    start();
    EXPECT_EQ(session().hall_of_fame().lines(), saved);
}

// A settings value as a damaged file may hold it: a text (stored through the
// settings' transform), or a value of another type.
using StoredValue = std::variant<QString, QVariant>;

// One damaged settings file and the two tables that loading it must give. Keys 1 to 9 belong to
// the selected table, 21 to 29 to the other.
struct DamagedFileCase {
    const char* why;
    std::map<int, StoredValue> values;  // "hi/<n>"; the others are missing
    Table selected;
    Table other;
};

// Picks the QString alternative, which the test passes through transform_text before storing; a
// QVariant is stored as it is.
StoredValue text(const QString& line)
{
    return line;
}

// Does the work of HallOfFameTest::line, which is protected and so out of reach for the tables
// built at namespace scope.
QString stored_line(int rank, int score, const QString& name)
{
    return local_table::entry_line(rank, Entry{score, name});
}

// The file the pasted name "Ann<LF>Evil<LF>More" left behind: its junk lines
// pushed the rest of the list down, so the other table lost its last two.
std::map<int, StoredValue> shifted_by_a_pasted_name()
{
    std::map<int, StoredValue> values;
    const QStringList defaults = local_table::default_list();
    values[1] = text(stored_line(1, 300, "Ann"));
    values[2] = text("Evil");
    values[3] = text("More");
    // The two junk lines move each following entry two keys on: the default of rank 1, now rank 2,
    // lands at hi/4, and the last one at hi/11 instead of hi/9.
    for (int k = 1; k < 9; ++k)
        values[3 + k] = text(QString::number(k + 1) + defaults[k - 1].mid(1));
    for (int n = 12; n <= 22; ++n)
        values[n] = text("");
    // The other table starts at hi/23 instead of hi/21, so only seven of its nine entries fit up
    // to hi/29.
    for (int k = 0; k < 7; ++k)
        values[23 + k] = text(defaults[20 + k]);
    return values;
}

// Starts from a complete valid file, so that a wrong result can come only from the changed keys.
std::map<int, StoredValue> all_defaults_but(const std::map<int, StoredValue>& changed)
{
    const QStringList defaults = local_table::default_list();
    std::map<int, StoredValue> values;
    for (int n = 1; n <= 29; ++n)
        values[n] = text(defaults[n - 1]);
    for (const auto& [n, value] : changed)
        values[n] = value;
    return values;
}

// The longest name a stored line may carry: the cases below keep 40 characters and drop 41,
// although the name dialog stops at 24. It must stay above kDamagedFiles, since objects at
// namespace scope are initialized in the order of their definition.
const QString kForty = QString(40, QLatin1Char('n'));

// The default table with the entries of some ranks replaced, then ordered by score.
Table defaults_replacing(const std::map<int, Entry>& by_rank)
{
    // The entry takes the place of the default at its rank, where defaults_with drops defaults
    // from the end. With {10, "Low"} at rank 1 and {5000, "High"} at rank 9, the first and last
    // defaults are gone, and sorting puts High first and Low last.
    Table table = local_table::default_table();
    for (const auto& [rank, entry] : by_rank)
        table[rank - 1] = entry;
    std::stable_sort(table.begin(), table.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    return table;
}

// A dropped line leaves the default of its rank in place, so the expected tables list only the
// entries that survive. Key 21 is rank 1 of the other table: in the second case hi/23 keeps Gil at
// rank 3 there, while the broken names at hi/21 and hi/22 fall back to defaults. 99999999999 is
// dropped because it does not fit an int.
const DamagedFileCase kDamagedFiles[] = {
    {"a pasted name shifted the lines", shifted_by_a_pasted_name(), defaults_with({{300, "Ann"}}),
     local_table::default_table()},
    {"line and paragraph breaks inside names",
     all_defaults_but({{1, text(stored_line(1, 900, "Bo\nEvil"))},
                       {2, text(stored_line(2, 800, "Cy"))},
                       {3, text(stored_line(3, 700, QString::fromUtf8("Di\u2028Eve")))},
                       {21, text(stored_line(1, 600, "Ed\rQUIT"))},
                       {22, text(stored_line(2, 500, QString::fromUtf8("Fay\u2029x")))},
                       {23, text(stored_line(3, 400, "Gil"))}}),
     defaults_replacing({{2, {800, "Cy"}}}), defaults_replacing({{3, {400, "Gil"}}})},
    {"values that are no text",
     all_defaults_but({{1, QVariant(QPoint(1, 2))},
                       {2, QVariant(QByteArray("2.    900       Bin"))},
                       {4, text("@Variant(\\0\\0\\0\\x7f)")},
                       {5, text(stored_line(5, 95, "Kept"))}}),
     defaults_replacing({{5, {95, "Kept"}}}), local_table::default_table()},
    {"names too long, scores no number, no rank",
     all_defaults_but({{1, text(stored_line(1, 900, kForty + "x"))},
                       {2, text(stored_line(2, 800, kForty))},
                       {3, text("3.    lots     Someone")},
                       {4, text("    700       NoRank")},
                       {5, text("5.    99999999999 Huge")},
                       {21, text("1.    600")}}),
     defaults_replacing({{2, {800, kForty}}}), local_table::default_table()},
    {"entries out of order",
     all_defaults_but({{1, text(stored_line(1, 10, "Low"))}, {9, text(stored_line(9, 5000, "High"))}}),
     defaults_replacing({{1, {10, "Low"}}, {9, {5000, "High"}}}), local_table::default_table()},
    {"only the first value",
     {{1, text(stored_line(1, 999, "Zed"))}},
     defaults_replacing({{1, {999, "Zed"}}}),
     local_table::default_table()},
};

// Without this, GoogleTest would print a failing parameter as raw bytes.
void PrintTo(const DamagedFileCase& c, std::ostream* out)
{
    *out << c.why;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class DamagedFileTest : public HallOfFameTest, public ::testing::WithParamInterface<DamagedFileCase> {};

// Every well-formed entry stays; the places of damaged lines go to defaults;
// what is saved afterwards is clean again.
TEST_P(DamagedFileTest, LoadingKeepsEveryWellFormedEntryAndSavesACleanTable)
{
    {
        // The enclosing block ends before start(), so the destructor has written the values out by
        // the time the game reads them.
        QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
        for (const auto& [n, value] : GetParam().values) {
            // transform_text undoes itself: the same call encodes a line here and decodes the
            // saved one below.
            if (const auto* line = std::get_if<QString>(&value))
                file.setValue(QString("hi/%1").arg(n), transform_text(*line));
            else
                file.setValue(QString("hi/%1").arg(n), std::get<QVariant>(value));
        }
    }
    start();
    const local_table::Tables tables = session().hall_of_fame();
    EXPECT_EQ(tables.selected, GetParam().selected);
    EXPECT_EQ(tables.other, GetParam().other);
    EXPECT_EQ(shown_local_pane(), tables.shown_lines());

    main_window->shutdown();
    QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
    // All 29 keys are read, so those the damaged file lacked must have been filled in too.
    for (int n = 1; n <= 29; ++n) {
        const QString saved = transform_text(file.value(QString("hi/%1").arg(n)).toString());
        EXPECT_EQ(saved, tables.lines()[n - 1]) << n;
        // The blank lines hi/10 to hi/20 must not parse as entries, and the others must.
        EXPECT_EQ(local_table::parse_entry_line(saved).has_value(), n <= 9 || n >= 21) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamagedFiles), [](const auto& info) {
    std::string name;
    // GoogleTest allows only letters, digits and underscores in these names. The cast matters
    // because std::isalnum is undefined for a negative char.
    for (const char* c = info.param.why; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

TEST_F(HallOfFameTest, EntryLinesReadBackAsTheyWereWritten)
{
    // The third value of the first entry matches the default lines, where a score and its padding
    // fill 9 characters: 150 and six spaces. New entries use 10, as in 4999 and six spaces. Names
    // that begin with spaces or hold nothing else must survive, although the padding before them
    // is spaces as well.
    const Entry entries[] = {
        {150, "Marble Mae", 9},   {4999, "Ann Lee"}, {0, "Zero"}, {2147483647, "Max"},
        {12, "  leading spaces"}, {12, "   "},       {7, kForty}, {5, QString::fromUtf8("Zoë 東京")},
    };
    for (const Entry& entry : entries) {
        const QString line = local_table::entry_line(3, entry);
        EXPECT_EQ(local_table::parse_entry_line(line), entry) << line.toStdString();
    }
}

// Where the pane draws the parts of each entry line of both tables.
struct ShownColumns {
    // Horizontal positions, with one value per entry line in each list.
    std::vector<qreal> rank_left, rank_right, score_right, name_left;
    std::map<int, std::vector<qreal>> digit_left;  // by place: 1 the units, 2 the tens...
    int lines = 0;
};

ShownColumns shown_columns(QPlainTextEdit& pane)
{
    ShownColumns columns;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
        // A shown entry is rank, tab, score, tab, name; blank lines split into fewer parts and are
        // skipped.
        const QStringList parts = block.text().split(QLatin1Char('\t'));
        if (parts.size() != 3)
            continue;
        // Called for its effect: it makes the layout break this block into lines, without which
        // lineAt(0) may have nothing to return.
        pane.document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineAt(0);
        // The cursor position just after the last digit. With a rank part of 2 characters and a
        // score of 4 it is 2 + 1 + 4 = 7, and the name starts past the tab at 8.
        const int score_end = static_cast<int>(parts[0].size() + 1 + parts[1].size());
        columns.rank_left.push_back(line.cursorToX(0));
        columns.rank_right.push_back(line.cursorToX(static_cast<int>(parts[0].size())));
        columns.score_right.push_back(line.cursorToX(score_end));
        columns.name_left.push_back(line.cursorToX(score_end + 1));
        // Places count from the right, so place 1 is the left edge of the last digit, at score_end
        // - 1.
        for (int place = 1; place <= parts[1].size(); ++place)
            columns.digit_left[place].push_back(line.cursorToX(score_end - place));
        ++columns.lines;
    }
    return columns;
}

bool lined_up(const std::vector<qreal>& xs)
{
    // An empty list does not count as lined up, or a pane without entries would pass. Half a pixel
    // is allowed for rounding.
    return !xs.empty() && *std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end()) < 0.5;
}

// Scores of different lengths, names with wide and narrow letters, in both
// tables: the digits of each place, the ranks and the names stand in
// columns, while the stored lines stay as they were.
TEST_F(HallOfFameTest, LocalPaneShowsRanksScoresAndNamesInColumns)
{
    local_table::Tables tables;
    tables.selected[0] = Entry{2147483647, "Wide Wanda"};
    tables.selected[1] = Entry{4999, "Ann Lee"};
    tables.selected[3] = Entry{111, "iii"};
    tables.other[0] = Entry{88888, "MMM"};
    tables.other[8] = Entry{1, "Ivy"};
    const QStringList stored = tables.lines();
    // The tables must be stored before start(), which reads them.
    store_hall_of_fame(tables);
    start();

    ShownColumns columns;
    modal.then([&columns](QDialog* d) {
        columns = shown_columns(*control<QPlainTextEdit>(d, "localPane"));
        d->done(1);
    });
    choose("highscoresAction");
    ASSERT_TRUE(modal.all_answered());
    EXPECT_EQ(columns.lines, 18);
    EXPECT_TRUE(lined_up(columns.rank_left));
    EXPECT_TRUE(lined_up(columns.score_right));
    EXPECT_TRUE(lined_up(columns.name_left));
    for (const auto& [place, xs] : columns.digit_left)
        EXPECT_TRUE(lined_up(xs)) << "digit place " << place;
    // The longest score, 2147483647, has ten digits, so ten places must have been seen.
    ASSERT_EQ(columns.digit_left.size(), 10u);
    const qreal widest_rank = *std::max_element(columns.rank_right.begin(), columns.rank_right.end());
    // Only the longest score has a tenth digit; even that one must start to the right of every
    // rank.
    EXPECT_GT(columns.digit_left.at(10).front(), widest_rank);
    EXPECT_GT(columns.name_left.front(), columns.score_right.front());

    // The tabs belong to the display alone; the stored lines keep their padding with spaces.
    EXPECT_EQ(session().hall_of_fame().lines(), stored);
    EXPECT_EQ(stored[1], "2.    4999      Ann Lee");
    EXPECT_EQ(stored[20], "1.    88888     MMM");
}

// Whatever is pasted into the name dialog stays one entry on one line, and
// the other mode's table keeps every entry.
TEST_F(HallOfFameTest, APastedNameStaysOneEntry)
{
    // Line breaks and control characters are removed, not replaced by spaces. Of an escape
    // sequence only the escape character goes, so "[2J" stays. A name of spaces alone is accepted.
    const struct {
        const char* why;
        QString pasted;
        QString name;
    } cases[] = {
        {"carriage return and line feed", "Ann\r\nEvil\nMore", "AnnEvilMore"},
        {"line and paragraph separators", QString::fromUtf8("Ann\u2028Lee\u2029Jr"), "AnnLeeJr"},
        {"other control characters", QString::fromUtf8("\tBo\u0085\x7f\x1b[2J"), "Bo[2J"},
        {"longer than the column", QString(30, QLatin1Char('W')), QString(local_table::kNameLength, QLatin1Char('W'))},
        {"only spaces", "   ", "   "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        begin_case();
        install_standard_libraries();
        start();
        const local_table::Tables before = session().hall_of_fame();
        set_score(game(), 500);
        QString typed;
        modal.then([&](QDialog* d) {
            auto* name_edit = control<QLineEdit>(d, "nameEdit");
            name_edit->clear();
            // Goes through the clipboard so that the text takes the field's own path for pasting.
            QApplication::clipboard()->setText(c.pasted);
            name_edit->paste();
            typed = name_edit->text();
            control<QPushButton>(d, "okButton")->click();
        });
        modal.then_result(1);
        session().enter_hall_of_fame();
        EXPECT_TRUE(modal.all_answered());
        EXPECT_EQ(typed, c.name);

        const local_table::Tables after = session().hall_of_fame();
        EXPECT_EQ(after.selected[0], (Entry{500, c.name}));
        // The old entries each moved down one place: places 2 to 9 now hold what 1 to 8 held.
        EXPECT_TRUE(std::equal(after.selected.begin() + 1, after.selected.end(), before.selected.begin()));
        EXPECT_EQ(after.other, before.other);
        EXPECT_EQ(shown_local_pane().size(), 29);

        main_window->shutdown();
        main_window.reset();
        start();
        EXPECT_EQ(session().hall_of_fame(), after);
        main_window->shutdown();
        main_window.reset();
    }
}

TEST_F(HallOfFameTest, ModeSwitchEntersTheOldModesTableThenTradesThem)
{
    start();
    set_score(game(), 500);
    // The answers follow the order of the boxes: the question about the mode, the end of the game,
    // then the name and the highscores window.
    modal.then_result(ModeChangeDialog::kYes);
    modal.then_result(1);  // game over
    enter_name("Ann");
    choose("difficultModeAction");
    EXPECT_TRUE(modal.all_answered());
    const QStringList defaults = local_table::default_list();
    const QStringList list = session().hall_of_fame().lines();
    EXPECT_EQ(list.mid(0, 9), defaults.mid(0, 9));  // the difficult table, untouched
    EXPECT_EQ(list[20], line(1, 500, "Ann"));       // the regular table, with the new entry

    main_window->close();
    main_window.reset();
    start();
    EXPECT_FALSE(game().model().regular_mode);
    EXPECT_EQ(session().hall_of_fame().lines(), list);

    // The same action switches back to the regular mode. No name is queued this time, and the
    // tables trade places again, which brings Ann's line back to the top.
    modal.then_result(ModeChangeDialog::kYes);
    modal.then_result(1);
    choose("difficultModeAction");
    EXPECT_EQ(session().hall_of_fame().lines()[0], line(1, 500, "Ann"));
}

// The local pane as the highscores window shows it: its lines, the line of
// its cursor, and the lines in bold.
struct ShownLocalPane {
    QStringList lines;
    int cursor_line = -1;
    std::vector<int> bold;
};

ShownLocalPane shown_local_pane_of(QDialog* d)
{
    const auto* pane = d->findChild<QPlainTextEdit*>("localPane");
    ShownLocalPane shown;
    shown.cursor_line = pane->textCursor().blockNumber();
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
        shown.lines << block.text();
        // At the start of a block charFormat gives the format of its first character, which stands
        // here for the whole line. Blank lines have no such character and are left out.
        if (!block.text().isEmpty() && QTextCursor(block).charFormat().fontWeight() == QFont::Bold)
            shown.bold.push_back(block.blockNumber());
    }
    return shown;
}

// The highscores window that follows a new entry shows it in bold with a
// word after it and starts with its cursor on it, at a game's end and at a
// switch of the mode alike; opened from the menu it marks nothing.
TEST_F(HallOfFameTest, TheWindowAfterANewEntryMarksIt)
{
    const struct {
        const char* how;
        int score;
        bool switch_mode;
        int rank;
    } cases[] = {{"a game's end", 100, false, 5}, {"a switch of the mode", 500, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        begin_case();
        install_standard_libraries();
        start();
        set_score(game(), c.score);
        if (c.switch_mode) {
            modal.then_result(ModeChangeDialog::kYes);
            modal.then_result(1);  // game over
        }
        modal.then([](QDialog* d) {
            control<QLineEdit>(d, "nameEdit")->setText("Zed");
            control<QPushButton>(d, "okButton")->click();
        });
        ShownLocalPane after_entry;
        modal.then([&after_entry](QDialog* d) {
            after_entry = shown_local_pane_of(d);
            d->done(1);
        });
        if (c.switch_mode)
            choose("difficultModeAction");
        else
            session().enter_hall_of_fame();
        ASSERT_TRUE(modal.all_answered());
        const int line = c.rank - 1;
        // value() gives an empty string for a line that is not there, so a short pane fails the
        // comparison instead of stopping the test.
        EXPECT_EQ(after_entry.lines.value(line), local_table::shown_line(c.rank, Entry{c.score, "Zed"}) + "  (new)");
        EXPECT_EQ(after_entry.cursor_line, line);
        EXPECT_EQ(after_entry.bold, std::vector<int>{line});

        ShownLocalPane from_menu;
        modal.then([&from_menu](QDialog* d) {
            from_menu = shown_local_pane_of(d);
            d->done(1);
        });
        choose("highscoresAction");
        // The mark belongs to the one window after the entry: opened again, the same dialog shows
        // the plain lines.
        EXPECT_EQ(from_menu.lines, session().hall_of_fame().shown_lines());
        EXPECT_EQ(from_menu.cursor_line, 0);
        EXPECT_TRUE(from_menu.bold.empty());
        main_window->shutdown();
        main_window.reset();
    }
}

// The name dialog says how long a name may be, and says it in red once the
// name reaches that length, as whatever is typed beyond it is cut.
TEST_F(HallOfFameTest, TheNameDialogTellsItsLimit)
{
    start();
    set_score(game(), 500);
    // The last name has 30 characters and loses six, which leaves "Maximilian Wolfgang Ober".
    const struct {
        QString typed;
        int kept;
        bool at_the_limit;
    } cases[] = {{"Ann", 3, false}, {QString(24, 'x'), 24, true}, {"Maximilian Wolfgang Oberhausen", 24, true}};
    const QColor warning(0xa0, 0, 0);
    modal.then([&](QDialog* d) {
        auto* limit = control<QLabel>(d, "nameLimit");
        auto* name_edit = control<QLineEdit>(d, "nameEdit");
        EXPECT_TRUE(limit->isVisible());
        EXPECT_EQ(limit->text(), "Up to 24 characters");
        EXPECT_FALSE(control<QPushButton>(d, "cancelButton")->isVisible());  // a name must be given
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            name_edit->clear();
            QTest::keyClicks(name_edit, c.typed);
            EXPECT_EQ(name_edit->text().size(), c.kept);
            // Colours from a style sheet reach the palette only when the widget is polished, so
            // this must come before the palette is read.
            limit->ensurePolished();
            EXPECT_EQ(limit->palette().color(limit->foregroundRole()) == warning, c.at_the_limit);
        }
        // The field still holds the last case, so its cut name is the one that enters the table.
        control<QPushButton>(d, "okButton")->click();
    });
    modal.then_result(1);
    session().enter_hall_of_fame();
    EXPECT_TRUE(modal.all_answered());
    EXPECT_EQ(session().hall_of_fame().selected[0].name, "Maximilian Wolfgang Ober");
}

TEST_F(HallOfFameTest, WindowNamesTheModeAndSitsBesideTheMainWindow)
{
    start();
    // The window belongs 10 pixels to the left of the main window: 100 gives 90. At 0 that would
    // be -10, so it stays at 0.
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
        // Sets the mode directly, so no question about the switch has to be answered.
        game().set_regular_mode(c.regular);
        main_window->move(c.main_window);
        modal.then([&c](QDialog* d) {
            EXPECT_EQ(d->pos(), c.expected);
            auto* website_button = control<QPushButton>(d, "websiteButton");
            EXPECT_EQ(website_button->text(), "Display The Website Highscores!");
            EXPECT_TRUE(website_button->isEnabled());
            control<QPushButton>(d, "okButton")->click();
        });
        choose("highscoresAction");
        EXPECT_EQ(modal.titles.last(), c.caption);
    }
}

}  // namespace
