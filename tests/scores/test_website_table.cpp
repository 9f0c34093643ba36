/*
 * Checks how WebsiteTable reads a highscore page, turns it into lines to show, and works out which
 * local entries would enter it. Rows go through page() to become the text of a page, read() parses
 * that text, and the table is then asked for its shown lines or for an offer against the stored
 * lines that local() builds. Later tests take their pages or cells from HighscorePage::render and
 * the protocol::page functions instead, so that writer and reader are held to the same layout. The
 * tests share helpers but no state, so they can run in any order.
 */
#include "HighscorePage.h"
#include "protocol/HighscorePageFormat.h"
#include "scores/LocalTable.h"
#include "scores/WebsiteTable.h"

#include <gtest/gtest.h>

namespace {

// The cells are plain text, points included, so that a test can also write points with spaces
// around them or points that are no number.
struct Row {
    QString points;
    QString name;
    QString country;
};

// A page of the website's layout: a marker line, then three lines per row
// with the row's cells on the middle one.
QString page(const std::vector<Row>& rows, const QString& marker = "<!-- first row -->")
{
    // The marker has a line to itself directly before the first row. The reader needs it: a page
    // with another marker text is expected not to be read at all.
    QStringList lines{"<html><body><table>", marker};
    for (const Row& row : rows) {
        lines << "<TR>";
        // All three cells are filled in by one arg call, which replaces its markers in a single
        // pass, so a percent sign and digit inside a name would not be taken for the next marker.
        // Nothing is escaped here: a test that wants entities must write them itself.
        lines << QString("  <TD><!--poi-->%1</TD><TD><!--nam-->%2</TD><TD><!--cou-->%3</TD>")
                     .arg(row.points, row.name, row.country);
        lines << "</TR>";
    }
    lines << "</table></body></html>";
    return lines.join('\n');
}

// The website's nine rows: 1000, 900, ... 200 points.
std::vector<Row> website()
{
    std::vector<Row> rows;
    for (int k = 0; k < 9; ++k)
        rows.push_back({QString::number(1000 - 100 * k), QString("Web%1").arg(k), "Iceland"});
    return rows;
}

// The selected mode's nine stored lines with these entries (best first) on
// top; the rest stay placeholders.
QStringList local(const std::vector<std::pair<int, QString>>& entries)
{
    local_table::Tables tables;
    // Entries fill the slots from the top in the order given, without sorting, so callers must
    // list the best first.
    for (std::size_t k = 0; k < entries.size(); ++k)
        tables.selected[k] = local_table::Entry{entries[k].first, entries[k].second};
    // The selected mode's lines come first in lines(), so the first kEntries of them are its table
    // and whatever follows is left out.
    return tables.lines().mid(0, local_table::kEntries);
}

// Negative positions are dropped, leaving just the places in the website's table. An offer with
// nothing to add therefore gives an empty list.
std::vector<int> offered(const WebsiteTable::Offer& offer)
{
    std::vector<int> positions;
    for (int p : offer.positions)
        if (p >= 0)
            positions.push_back(p);
    return positions;
}

// A failed read is recorded with EXPECT_TRUE, because ASSERT_TRUE cannot be used in a function
// that returns a value. The test then goes on with the plain nine-row table, so that one
// unreadable page does not end the run by dereferencing an empty optional.
WebsiteTable read(const QString& text)
{
    const std::optional<WebsiteTable> table = WebsiteTable::read(text);
    EXPECT_TRUE(table.has_value());
    return table.value_or(*WebsiteTable::read(page(website())));
}

TEST(WebsiteTableTest, RowsAreShownAsReceived)
{
    std::vector<Row> rows = website();
    // The spaces around the points and the tab after the country must be gone from the shown line,
    // where tabs separate the columns. The marker in capitals on the next line must be found as
    // well.
    rows[0] = {" 1234 ", "Ann Lee", "Norway\t"};
    const WebsiteTable table = read(page(rows, "<!-- FIRST ROW -->"));
    const QStringList shown = table.shown_lines();
    ASSERT_EQ(shown.size(), 9);
    EXPECT_EQ(shown[0], QString("1.\t1234\tAnn Lee\tNorway"));
    EXPECT_EQ(shown[8], QString("9.\t200\tWeb8\tIceland"));
    EXPECT_EQ(table.rows()[8].points, 200);
    EXPECT_TRUE(table.offer(local({}), {}).empty());  // only placeholders locally

    // The same rows with Windows line ends must show the same lines, with no carriage return left
    // in a cell.
    QString with_carriage_returns = page(rows);
    with_carriage_returns.replace("\n", "\r\n");
    EXPECT_EQ(read(with_carriage_returns).shown_lines(), shown);
}

TEST(WebsiteTableTest, LocalEntriesThatWouldEnterAreOffered)
{
    // Positions count from 0 in the table as it would be after merging. Web4 holds 600 points, so
    // 550 or 600 under that name adds nothing, while 750 lands below 1000, 900 and 800 at position
    // 3. A tie with the ninth row's 200 does not enter, but 201 does. The placeholder name is
    // passed over at 955 points yet offered at 952, so the name alone does not make an entry a
    // placeholder.
    const struct {
        const char* why;
        std::vector<std::pair<int, QString>> entries;
        std::vector<int> positions;
    } cases[] = {
        {"nothing good enough", {{150, "Ann"}}, {}},
        {"equal to the ninth", {{200, "Ann"}}, {}},
        {"one more than the ninth", {{201, "Ann"}}, {8}},
        {"best of all", {{5000, "Ann"}}, {0}},
        {"on the website with more points", {{550, "Web4"}}, {}},
        {"on the website with equal points", {{600, "Web4"}}, {}},
        {"on the website with fewer points", {{750, "Web4"}}, {3}},
        {"one name twice: only the better", {{950, "Ann"}, {850, "Ann"}}, {1}},
        {"equal points, one after the other", {{950, "Ann"}, {950, "Bo"}}, {1, 2}},
        {"a placeholder name off the fives", {{952, "Marble Mae"}}, {1}},
        {"a placeholder entry", {{955, "Marble Mae"}}, {}},
    };
    const WebsiteTable table = read(page(website()));
    for (const auto& c : cases) {
        const WebsiteTable::Offer offer = table.offer(local(c.entries), {});
        EXPECT_EQ(offered(offer), c.positions) << c.why;
        // empty() must agree with the positions, since a caller may ask just the one.
        EXPECT_EQ(offer.empty(), c.positions.empty()) << c.why;
    }
}

TEST(WebsiteTableTest, MergedEntriesTakeTheirPlaceInTheTable)
{
    // Ann and Bo, both with 950 points, go between 1000 and 900 in their local order. That moves
    // Web1 from index 1 to 3 and Web6 from 6 to 8, and pushes Web7 and Web8 off the table, which
    // stays at nine rows.
    const WebsiteTable::Offer offer = read(page(website())).offer(local({{950, "Ann"}, {950, "Bo"}}), {});
    ASSERT_EQ(offer.merged.size(), 9u);
    EXPECT_EQ(offer.merged[1].name, "Ann");
    EXPECT_EQ(offer.merged[2].name, "Bo");
    EXPECT_EQ(offer.merged[3].name, "Web1");
    EXPECT_EQ(offer.merged[8].name, "Web6");
    EXPECT_TRUE(offer.keys.contains("950 Ann"));
}

TEST(WebsiteTableTest, PostedEntriesAreNotOfferedAgain)
{
    // The key is the points, a space and the name. The posted key differs from Ann's in case alone
    // and must still hold her entry back.
    const WebsiteTable::Offer offer = read(page(website())).offer(local({{950, "Ann"}}), {"950 ann"});
    EXPECT_TRUE(offered(offer).empty());
}

TEST(WebsiteTableTest, PagesWithoutTheTableAreNotRead)
{
    std::vector<Row> bad_points = website();
    bad_points[4].points = "many";
    std::vector<Row> five_rows = website();
    five_rows.resize(5);
    QString cut_in_a_row = page(website());
    // Adding 4 keeps the name Web8 but cuts its closing tag, so the last row has neither a
    // finished name nor a country.
    cut_in_a_row.truncate(cut_in_a_row.indexOf("Web8</TD>") + 4);
    QString without_country = page(website());
    // The pattern runs on to the closing table tag, so just the last of the nine identical country
    // cells is removed.
    without_country.replace("<TD><!--cou-->Iceland</TD>\n</TR>\n</table>", "\n</TR>\n</table>");
    QString without_name = page(website());
    without_name.replace("<TD><!--nam-->Web3</TD>", "");
    const struct {
        const char* why;
        QString text;
    } cases[] = {
        {"no marker", page(website(), "<!-- rows -->")}, {"too few lines", page(five_rows)},
        {"points that are no number", page(bad_points)}, {"an empty page", ""},
        {"cut off inside the last row", cut_in_a_row},   {"a row without its country", without_country},
        {"a row without its name", without_name},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(WebsiteTable::read(c.text).has_value()) << c.why;
}

TEST(WebsiteTableTest, CellsReadTheirEntitiesAsTheCharactersTheyStandFor)
{
    // Entities are decoded once, so an escaped ampersand followed by "lt;" stays the text of an
    // entity. One without its semicolon, or one the reader does not decode, such as nbsp, stays as
    // written. The country that decodes to a closing cell tag shows that cells are cut out before
    // decoding; the other way round, it would end its own cell.
    const struct {
        QString name;
        QString country;
        QString read_name;
        QString read_country;
    } cases[] = {
        {"Tom &amp; Jerry", "A&amp;B", "Tom & Jerry", "A&B"},
        {"&lt;b&gt;Ace&lt;/b&gt;", "&quot;Here&quot;", "<b>Ace</b>", "\"Here\""},
        {"O&#39;Neil", "&lt;/TD&gt;", "O'Neil", "</TD>"},
        {"&amp;lt;", "&amp;amp;", "&lt;", "&amp;"},
        {"Fish &amp Chips", "&nbsp;&#39", "Fish &amp Chips", "&nbsp;&#39"},
        {"Scout", "France", "Scout", "France"},
        {"Jacques Cousteau", "Monaco", "Jacques Cousteau", "Monaco"},
    };
    for (const auto& c : cases) {
        const std::optional<protocol::ScoreEntry> entry = protocol::page::read_cells_line(
            QString("<TD><!--poi-->5</TD><TD><!--nam-->%1</TD><TD><!--cou-->%2</TD>").arg(c.name, c.country));
        // This one has to be an ASSERT, since the lines below dereference the entry.
        ASSERT_TRUE(entry.has_value()) << c.name.toStdString();
        EXPECT_EQ(entry->name, c.read_name);
        EXPECT_EQ(entry->country, c.read_country) << c.name.toStdString();
    }
}

// The pages of the highscore service, as the game reads them: the viewer's
// links beside the replays' change nothing the game reads.
TEST(WebsiteTableTest, TheServicePagesReadAsTheirTable)
{
    using service::HighscorePage;
    const QString link = protocol::page::replay_link(GameMode::Regular, 12);
    // There are two entries but one link, so the first row alone counts as verified. Render fills
    // the table up to nine rows with unheld ones.
    const QString page = QString::fromUtf8(
        HighscorePage::render(GameMode::Regular, {{"Tom & <Jerry>", "A&B", 700}, {"Scout", "Chile", 600}}, {link}));
    ASSERT_TRUE(page.contains("<a href=\"watch.html#regular-12\">watch</a>"));
    const WebsiteTable table = read(page);
    ASSERT_EQ(table.rows().size(), 9u);
    EXPECT_EQ(table.replay_link(0), link);
    EXPECT_TRUE(table.is_verified(0));
    EXPECT_FALSE(table.is_verified(1));
    EXPECT_EQ(table.rows()[0].name, "Tom & <Jerry>");
    EXPECT_EQ(table.rows()[0].country, "A&B");
    EXPECT_EQ(table.rows()[1].country, "Chile");
    for (int k = 2; k < 9; ++k) {
        EXPECT_EQ(table.rows()[static_cast<std::size_t>(k)], protocol::page::unheld_entry());
        EXPECT_FALSE(table.is_held(k));
        EXPECT_EQ(table.shown_lines().value(k), QString("%1.").arg(k + 1));
    }
    EXPECT_TRUE(table.is_held(1));
    EXPECT_EQ(table.shown_lines().value(0), QString("1.\t700\tTom & <Jerry>\tA&B"));
}

// A row nobody holds reads as 0 points, "-" and "-" in the game's old parser
// too, and nothing else in the line looks like the mark.
TEST(WebsiteTableTest, RowsNobodyHoldsAreMarkedOrHaveNoPoints)
{
    const QString unheld = protocol::page::unheld_cells_line();
    EXPECT_EQ(protocol::page::read_cells_line(unheld), protocol::page::unheld_entry());
    EXPECT_EQ(protocol::page::read_replay_link(unheld), "");
    const QString verified = protocol::page::replay_link(GameMode::Regular, 3);
    // The mark counts in the replay cell alone, and there it outweighs the other cells, even 500
    // points. Without it, 0 points are enough to make a row unheld, whatever its name or replay
    // link, while a single point makes it held.
    const struct {
        const char* why;
        QString cells;
        bool held;
        bool verified;
    } cases[] = {
        {"the service's unheld row", unheld, false, false},
        {"a row of 0 points from before the mark", protocol::page::cells_line({"-", "-", 0}), false, false},
        {"a row of 0 points with a name", protocol::page::cells_line({"Ann", "Peru", 0}, verified), false, false},
        {"marked, whatever its cells", QString(unheld).replace(">0<", ">500<").replace(">-<", ">Ann<"), false, false},
        {"one point", protocol::page::cells_line({"Ann", "Peru", 1}, verified), true, true},
        {"the mark as a name", protocol::page::cells_line({"<!--unheld-->", "<!--rep--><!--unheld-->", 5}), true,
         false},
        {"the mark outside the replay cell", protocol::page::cells_line({"Ann", "Peru", 5}) + "<!--unheld-->", true,
         false},
    };
    for (const auto& c : cases) {
        QStringList lines{"<!-- first row -->"};
        // The case under test is the fifth row, between ordinary held ones. The check of row 3
        // below shows that it does not affect its neighbour.
        for (int k = 0; k < 9; ++k)
            lines << "<TR>" << (k == 4 ? c.cells : protocol::page::cells_line({"Bo", "Chile", 900 - k})) << "</TR>";
        const WebsiteTable table = read(lines.join('\n'));
        EXPECT_EQ(table.is_held(4), c.held) << c.why;
        EXPECT_EQ(table.is_verified(4), c.verified) << c.why;
        EXPECT_TRUE(table.is_held(3)) << c.why;
        if (!c.held) {
            EXPECT_EQ(table.rows()[4], protocol::page::unheld_entry()) << c.why;
            EXPECT_EQ(table.shown_lines("*").value(4), "5.") << c.why;
        }
    }
}

// Each row stays one line of the pane, its fields one column each.
TEST(WebsiteTableTest, ShownNamesAndCountriesKeepToTheirLineAndColumn)
{
    std::vector<Row> rows = website();
    // The tab would start a new column, and U+2028, U+2029 and U+0085 are line breaks in Unicode.
    // They are dropped without a space in their place, so the words on both sides join up.
    rows[2] = {"800", QString::fromUtf8("Tab\tand\u2029paragraph\u2028line"), "Pe\u0085ru"};
    const QStringList shown = read(page(rows)).shown_lines();
    EXPECT_EQ(shown.value(2), QString("3.\t800\tTabandparagraphline\tPeru"));
    EXPECT_EQ(shown.size(), 9);
}

TEST(WebsiteTableTest, ThePlaceholdersOfTheServiceTakeAnyRealScoreAndNothingElse)
{
    using service::HighscorePage;
    std::vector<protocol::ScoreEntry> full;
    for (int k = 0; k < 9; ++k)
        full.push_back({QString("Web%1").arg(k), "Chile", 900 - 100 * k});
    // Unheld rows have 0 points, so with one real row of 700, entries of 90 and 80 take positions
    // 1 and 2. A full table ends at 100 points and turns 50 away. Names are compared after
    // decoding: the local "Tom & <Jerry>" matches the escaped one on the page, so 500 points add
    // nothing and 501 take position 0.
    const struct {
        const char* why;
        std::vector<protocol::ScoreEntry> page;
        std::vector<std::pair<int, QString>> entries;
        std::vector<int> positions;
    } cases[] = {
        {"an empty table, the game's own placeholders", {}, {}, {}},
        {"an empty table, one point", {}, {{1, "Ann"}}, {0}},
        {"below the real rows, above the placeholders", {{"Bo", "Peru", 700}}, {{50, "Ann"}}, {1}},
        {"between the real rows", {{"Bo", "Peru", 700}, {"Cy", "Chile", 600}}, {{650, "Ann"}}, {1}},
        {"the same as a real row", {{"Bo", "Peru", 700}}, {{700, "Bo"}}, {}},
        {"a name in markup, already there", {{"Tom & <Jerry>", "A&B", 500}}, {{500, "Tom & <Jerry>"}}, {}},
        {"a name in markup, better", {{"Tom & <Jerry>", "A&B", 500}}, {{501, "Tom & <Jerry>"}}, {0}},
        {"a full table", full, {{50, "Ann"}}, {}},
        {"two entries, two placeholders", {{"Bo", "Peru", 700}}, {{90, "Ann"}, {80, "Di"}}, {1, 2}},
        {"a player named as the placeholders", {{"Bo", "Peru", 700}}, {{3, "-"}}, {1}},
    };
    for (const auto& c : cases) {
        const QString marked = QString::fromUtf8(HighscorePage::render(GameMode::Regular, c.page));
        // Pages from before the unheld mark show such rows as 0 points alone.
        const QString unmarked = QString(marked).remove("<!--unheld-->");
        // Both forms of the page must give the same offer, so an unheld row has to be recognised
        // by its mark or by its points.
        for (const QString& text : {marked, unmarked})
            EXPECT_EQ(offered(read(text).offer(local(c.entries), {})), c.positions) << c.why;
    }
}

}  // namespace
