#include "HighscorePage.h"
#include "protocol/HighscorePageFormat.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using protocol::GameMode;
using protocol::ScoreEntry;
using service::HighscorePage;

namespace {

TEST(HighscorePageTest, EscapesTheFiveCharactersOfMarkup)
{
    const struct {
        QString text;
        QString escaped;
    } cases[] = {
        {"Ann", "Ann"},
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"</TD><!--cou-->", "&lt;/TD&gt;&lt;!--cou--&gt;"},
        {"\"Ace\"", "&quot;Ace&quot;"},
        {"O'Neil", "O&#39;Neil"},
        {"&amp;", "&amp;amp;"},
        {QString::fromUtf8("Zoë & 東"), QString::fromUtf8("Zoë &amp; 東")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(protocol::page::escaped(c.text), c.escaped) << c.text.toStdString();
}

// The game finds the marker line, then reads the middle line of each row.
class PageLayoutTest : public ::testing::Test {
protected:
    static QStringList lines_of(const std::vector<protocol::ScoreEntry>& best,
                                const std::vector<QString>& replay_links = {})
    {
        return QString::fromUtf8(HighscorePage::render(protocol::GameMode::Regular, best, replay_links)).split('\n');
    }

    static QString row(const QStringList& lines, int k)
    {
        return lines.value(lines.indexOf("<!-- first row -->") + 2 + 3 * k);
    }
};

TEST_F(PageLayoutTest, NineRowsBestFirstThenPlaceholders)
{
    const QStringList lines = lines_of({{"Ann", "Norway", 700}, {"Bo & Cy", "Peru", 600}});
    ASSERT_EQ(lines.count("<!-- first row -->"), 1);
    EXPECT_TRUE(lines.contains("<TR><TH>Points</TH><TH>Name</TH><TH>Country</TH><TH>Replay</TH></TR>"));
    EXPECT_EQ(row(lines, 0),
              "<TD><!--poi-->700</TD><TD><!--nam-->Ann</TD><TD><!--cou-->Norway</TD><TD><!--rep--></TD>");
    EXPECT_EQ(row(lines, 1),
              "<TD><!--poi-->600</TD><TD><!--nam-->Bo &amp; Cy</TD><TD><!--cou-->Peru</TD><TD><!--rep--></TD>");
    for (int k = 2; k < 9; ++k)
        EXPECT_EQ(row(lines, k),
                  "<TD><!--poi-->0</TD><TD><!--nam-->-</TD><TD><!--cou-->-</TD><TD><!--rep--><!--unheld--></TD>")
            << k;
    EXPECT_EQ(lines.value(lines.indexOf("<!-- first row -->") + 3 * 9 + 1), "</TABLE>");
}

TEST_F(PageLayoutTest, ShowsNoMoreThanNineRows)
{
    std::vector<protocol::ScoreEntry> best;
    for (int k = 0; k < 12; ++k)
        best.push_back({QString("P%1").arg(k), "Chile", 1000 - k});
    const QStringList lines = lines_of(best);
    EXPECT_TRUE(row(lines, 8).contains("<!--nam-->P8</TD>"));
    EXPECT_EQ(lines.value(lines.indexOf("<!-- first row -->") + 3 * 9 + 1), "</TABLE>");
    EXPECT_FALSE(lines.join('\n').contains("P9"));
}

// The game finds the marker with letter case aside and reads each row's
// cells with protocol::page::read_cells_line, as WebsiteTable::read does;
// the replay link is read from the same line.
TEST_F(PageLayoutTest, TheGamesParserReadsEveryRowAndOnlyVerifiedRowsLinkAReplay)
{
    const std::vector<protocol::ScoreEntry> best{
        {"Ann", "Norway", 700}, {"Tom & <Jerry>", "A\"B", 650}, {"Bo", "Peru", 600}, {"Cy", "Chile", 500}};
    const QString ann = protocol::page::replay_link(GameMode::Regular, 17);
    const QString tom = protocol::page::replay_link(GameMode::Regular, 4);
    // Bo is not verified; Cy has no link given at all.
    const QStringList lines = lines_of(best, {ann, tom, QString()});
    const qsizetype marker = lines.indexOf("<!-- first row -->");
    ASSERT_GE(marker, 0);
    const struct {
        protocol::ScoreEntry entry;
        QString link;
    } expected[] = {
        {best[0], "replays/regular-17.replay"}, {best[1], "replays/regular-4.replay"}, {best[2], ""}, {best[3], ""},
        {HighscorePage::placeholder(), ""},
    };
    for (int k = 0; k < 9; ++k) {
        const auto& want = expected[std::min(k, 4)];
        const QString line = row(lines, k);
        EXPECT_EQ(protocol::page::read_cells_line(line), want.entry) << k;
        EXPECT_EQ(protocol::page::read_replay_link(line), want.link) << k;
        EXPECT_EQ(line.contains("<a href="), !want.link.isEmpty()) << k;
    }
}

}  // namespace
