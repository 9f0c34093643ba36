#include "HighscorePage.h"
#include "dialogs/HighscoresDialog.h"
#include "scores/LocalTable.h"
#include "support/ShellFixture.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {

struct Row {
    QString points;
    QString name;
    QString country;
};

// A page of the website's layout: a marker line, then three lines per row
// with the row's cells on the middle one.
QString page(const std::vector<Row>& rows, const QString& marker = "<!-- first row -->")
{
    QStringList lines{"<html><body><table>", marker};
    for (const Row& row : rows) {
        lines << "<TR>";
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

class WebsiteTableTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        start();
        window = form->Highscores;
    }

    // Puts local entries (best first) into the selected mode's table; the rest stay placeholders.
    void local(const std::vector<std::pair<int, QString>>& entries)
    {
        LocalTable::Tables tables;
        for (std::size_t k = 0; k < entries.size(); ++k)
            tables.selected[k] = LocalTable::Entry{entries[k].first, entries[k].second};
        window->set_local_tables(tables);
    }

    void receive(const QString& text)
    {
        window->source_display->setPlainText(text);
        window->source_displayChange();
    }

    std::vector<int> offered() const
    {
        std::vector<int> positions;
        for (int p : window->post_positions)
            if (p >= 0)
                positions.push_back(p);
        return positions;
    }

    HighscoresDialog* window = nullptr;
};

TEST_F(WebsiteTableTest, RowsAreShownAsReceived)
{
    local({});
    std::vector<Row> rows = website();
    rows[0] = {" 1234 ", "Ann Lee", "Norway\t"};
    receive(page(rows, "<!-- FIRST ROW -->"));
    const QStringList shown = window->Display->toPlainText().split('\n');
    ASSERT_EQ(shown.size(), 9);
    EXPECT_EQ(shown[0], QString("1234      Ann Lee                  Norway"));
    EXPECT_EQ(window->website_entries[8].points, 200);
    EXPECT_EQ(window->post_button->text(), "Post My Highscores To The Homepage!");
    EXPECT_FALSE(window->post_button->isEnabled());  // only placeholders locally
}

TEST_F(WebsiteTableTest, LocalEntriesThatWouldEnterAreOffered)
{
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
    for (const auto& c : cases) {
        window->posted_keys.clear();
        local(c.entries);
        receive(page(website()));
        EXPECT_EQ(offered(), c.positions) << c.why;
        EXPECT_EQ(window->post_button->isEnabled(), !c.positions.empty()) << c.why;
    }
}

TEST_F(WebsiteTableTest, MergedEntriesTakeTheirPlaceInTheTable)
{
    local({{950, "Ann"}, {950, "Bo"}});
    receive(page(website()));
    ASSERT_EQ(window->website_entries.size(), 9u);
    EXPECT_EQ(window->website_entries[1].name, "Ann");
    EXPECT_EQ(window->website_entries[2].name, "Bo");
    EXPECT_EQ(window->website_entries[3].name, "Web1");
    EXPECT_EQ(window->website_entries[8].name, "Web6");
    EXPECT_TRUE(window->posted_keys.contains("950 Ann"));
}

TEST_F(WebsiteTableTest, PostedEntriesAreNotOfferedAgain)
{
    local({{950, "Ann"}});
    window->posted_keys = QStringList{"950 ann"};
    receive(page(website()));
    EXPECT_TRUE(offered().empty());
}

TEST_F(WebsiteTableTest, PagesWithoutTheTableAreDiscarded)
{
    std::vector<Row> bad_points = website();
    bad_points[4].points = "many";
    std::vector<Row> five_rows = website();
    five_rows.resize(5);
    QString cut_in_a_row = page(website());
    cut_in_a_row.truncate(cut_in_a_row.indexOf("Web8</TD>") + 4);
    QString without_country = page(website());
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
    for (const auto& c : cases) {
        local({{5000, "Ann"}});
        receive(c.text);
        EXPECT_TRUE(window->page_lines.isEmpty()) << c.why;
        EXPECT_TRUE(window->Display->toPlainText().startsWith("The website's highscore page could not be read"))
            << c.why;
        EXPECT_EQ(window->post_button->text(), "Display The Website Highscores!") << c.why;
        EXPECT_TRUE(window->post_button->isEnabled()) << c.why;
    }
}

TEST_F(WebsiteTableTest, ShowingAgainComparesTheStoredPageAndAModeSwitchForgetsIt)
{
    local({{5000, "Ann"}});
    receive(page(website()));
    local({{5000, "Ann"}, {4000, "Bo"}});
    modal.then([this](QDialog* d) {
        EXPECT_EQ(offered(), (std::vector<int>{0, 1}));
        d->done(1);
    });
    form->Highs->trigger();
    EXPECT_TRUE(modal.all_answered());

    window->forget_page();
    EXPECT_TRUE(window->page_lines.isEmpty());
    EXPECT_TRUE(window->Display->toPlainText().isEmpty());
}

TEST_F(WebsiteTableTest, CellsReadTheirEntitiesAsTheCharactersTheyStandFor)
{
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
        bool ok = false;
        const HighscoresDialog::score entry = HighscoresDialog::parse_website_row(
            QString("<TD><!--poi-->5</TD><TD><!--nam-->%1</TD><TD><!--cou-->%2</TD>").arg(c.name, c.country), &ok);
        EXPECT_TRUE(ok) << c.name.toStdString();
        EXPECT_EQ(entry.name, c.read_name);
        EXPECT_EQ(entry.country, c.read_country) << c.name.toStdString();
    }
}

// The pages of the highscore service, as the game reads them.
TEST_F(WebsiteTableTest, TheServicePagesReadAsTheirTable)
{
    using service::HighscorePage;
    local({});
    receive(QString::fromUtf8(
        HighscorePage::render(service::GameMode::Regular, {{"Tom & <Jerry>", "A&B", 700}, {"Scout", "Chile", 600}})));
    ASSERT_EQ(window->website_entries.size(), 9u);
    EXPECT_EQ(window->website_entries[0].name, "Tom & <Jerry>");
    EXPECT_EQ(window->website_entries[0].country, "A&B");
    EXPECT_EQ(window->website_entries[1].country, "Chile");
    for (std::size_t k = 2; k < 9; ++k) {
        EXPECT_EQ(window->website_entries[k].points, 0);
        EXPECT_EQ(window->website_entries[k].name, "-");
    }
    EXPECT_EQ(window->Display->toPlainText().split('\n').value(0), QString("700       Tom & <Jerry>            A&B"));
}

TEST_F(WebsiteTableTest, ThePlaceholdersOfTheServiceTakeAnyRealScoreAndNothingElse)
{
    using service::HighscorePage;
    std::vector<service::ScoreEntry> full;
    for (int k = 0; k < 9; ++k)
        full.push_back({QString("Web%1").arg(k), "Chile", 900 - 100 * k});
    const struct {
        const char* why;
        std::vector<service::ScoreEntry> page;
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
    };
    for (const auto& c : cases) {
        window->posted_keys.clear();
        local(c.entries);
        receive(QString::fromUtf8(HighscorePage::render(service::GameMode::Regular, c.page)));
        EXPECT_FALSE(window->page_lines.isEmpty()) << c.why;
        EXPECT_EQ(offered(), c.positions) << c.why;
    }
}

}  // namespace
