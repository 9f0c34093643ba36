#include "HighscorePage.h"
#include "protocol/HighscorePageFormat.h"

#include <QStringList>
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
    static QStringList lines_of(const std::vector<protocol::ScoreEntry>& best)
    {
        return QString::fromUtf8(HighscorePage::render(protocol::GameMode::Regular, best)).split('\n');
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
    EXPECT_EQ(row(lines, 0), "<TD><!--poi-->700</TD><TD><!--nam-->Ann</TD><TD><!--cou-->Norway</TD>");
    EXPECT_EQ(row(lines, 1), "<TD><!--poi-->600</TD><TD><!--nam-->Bo &amp; Cy</TD><TD><!--cou-->Peru</TD>");
    for (int k = 2; k < 9; ++k)
        EXPECT_EQ(row(lines, k), "<TD><!--poi-->0</TD><TD><!--nam-->-</TD><TD><!--cou-->-</TD>") << k;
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

}  // namespace
