#include "HighscorePage.h"
#include "protocol/HighscorePageFormat.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

using protocol::ScoreEntry;
using service::HighscorePage;

namespace {

// Text that already looks escaped is escaped once more, or a name holding it would come back
// changed. Letters outside ASCII stay as they are.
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
        return QString::fromUtf8(HighscorePage::render(GameMode::Regular, best, replay_links)).split('\n');
    }

    // Line `line` of row k: its opening tag (0), its cells (1) or its closing tag (2).
    static QString row_line(const QStringList& lines, int k, int line)
    {
        return lines.value(lines.indexOf("<!-- first row -->") + 1 + 3 * k + line);
    }

    static QString row(const QStringList& lines, int k) { return row_line(lines, k, 1); }
};

TEST_F(PageLayoutTest, NineRowsBestFirstThenPlaceholders)
{
    const QStringList lines = lines_of({{"Ann", "Norway", 700}, {"Bo & Cy", "Peru", 600}});
    ASSERT_EQ(lines.count("<!-- first row -->"), 1);
    EXPECT_TRUE(lines.contains("<TR><TH>Points</TH><TH>Name</TH><TH>Country</TH><TH colspan=\"2\">Replay</TH></TR>"));
    EXPECT_EQ(row(lines, 0),
              "<TD><!--poi-->700</TD><TD><!--nam-->Ann</TD><TD><!--cou-->Norway</TD><TD><!--rep--></TD>");
    EXPECT_EQ(row(lines, 1),
              "<TD><!--poi-->600</TD><TD><!--nam-->Bo &amp; Cy</TD><TD><!--cou-->Peru</TD><TD><!--rep--></TD>");
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(row_line(lines, k, 0), k < 2 ? "<TR>" : "<TR class=\"unheld\">") << k;
        EXPECT_EQ(row_line(lines, k, 2), "<TD></TD></TR>") << k;
    }
    for (int k = 2; k < 9; ++k)
        EXPECT_EQ(row(lines, k),
                  "<TD><!--poi-->0</TD><TD><!--nam-->-</TD><TD><!--cou-->-</TD><TD><!--rep--><!--unheld--></TD>")
            << k;
    EXPECT_EQ(lines.value(lines.indexOf("<!-- first row -->") + 3 * 9 + 1), "</TBODY>");
}

TEST_F(PageLayoutTest, ShowsNoMoreThanNineRows)
{
    std::vector<protocol::ScoreEntry> best;
    // The entries run from P0 with 1000 points to P11 with 989, so P8 is the last that fits.
    for (int k = 0; k < 12; ++k)
        best.push_back({QString("P%1").arg(k), "Chile", 1000 - k});
    const QStringList lines = lines_of(best);
    EXPECT_TRUE(row(lines, 8).contains("<!--nam-->P8</TD>"));
    EXPECT_EQ(lines.value(lines.indexOf("<!-- first row -->") + 3 * 9 + 1), "</TBODY>");
    EXPECT_FALSE(lines.join('\n').contains("P9"));
}

// The game finds the marker with letter case aside and reads each row's
// cells with protocol::page::read_cells_line, as WebsiteTable::read does;
// the replay link is read from the same line. The viewer's link stands on
// the row's last line, which the game passes over.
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
        QString watch;
    } expected[] = {
        {best[0], "replays/regular-17.replay", "watch.html#regular-17"},
        {best[1], "replays/regular-4.replay", "watch.html#regular-4"},
        {best[2], "", ""},
        {best[3], "", ""},
        {protocol::page::unheld_entry(), "", ""},
    };
    for (int k = 0; k < 9; ++k) {
        const auto& want = expected[std::min(k, 4)];
        const QString line = row(lines, k);
        EXPECT_EQ(protocol::page::read_cells_line(line), want.entry) << k;
        EXPECT_EQ(protocol::page::read_replay_link(line), want.link) << k;
        EXPECT_EQ(line.contains("<a href="), !want.link.isEmpty()) << k;
        EXPECT_EQ(row_line(lines, k, 2),
                  want.watch.isEmpty() ? "<TD></TD></TR>"
                                       : QString("<TD><a href=\"%1\">watch</a></TD></TR>").arg(want.watch))
            << k;
    }
}

// tidy judges the page as HTML5: an error or a warning (a missing title, an
// element or attribute HTML5 does not know, markup out of place) fails it.
// The page without its title shows that tidy is asked the right way.
TEST(HighscorePageTest, IsValidHtml5WhateverTheRowsHold)
{
    const QString tidy = QStandardPaths::findExecutable("tidy");
    if (tidy.isEmpty())
        GTEST_SKIP() << "tidy is not installed (scripts/packages.sh --test installs it)";
    const std::vector<ScoreEntry> markup{{"<script>alert(1)</script>", "<b>Peru", 900},
                                         {"<img src=x onerror=alert(1)>", "A&B \"C\" 'D'", 800},
                                         {QString::fromUtf8("Zoë 東京"), "--> <!--", 700}};
    const QString link = protocol::page::replay_link(GameMode::Difficult, 3);
    const QByteArray full = HighscorePage::render(GameMode::Difficult, markup, {link, QString(), link});
    // The last case turns the title's tags into comment marks and leaves the rest alone, so the
    // missing title is what tidy must object to.
    const struct {
        const char* why;
        QByteArray page;
        bool valid;
    } cases[] = {
        {"no rows held yet", HighscorePage::render(GameMode::Regular, {}), true},
        {"names in markup and verified rows", full, true},
        {"no title", QByteArray(full).replace("<title>", "<!--").replace("</title>", "-->"), false},
    };
    for (const auto& c : cases) {
        QProcess check;
        check.start(tidy, {"-quiet", "-errors", "--show-warnings", "yes"});
        check.write(c.page);
        // tidy reads its input to the end; with the channel left open it would wait until the time
        // limit below runs out.
        check.closeWriteChannel();
        ASSERT_TRUE(check.waitForFinished(30000)) << c.why;
        const QString said = QString::fromUtf8(check.readAllStandardError());
        // tidy exits with 0 when it has nothing to report, 1 after warnings and 2 after errors, so
        // a warning is enough to make a page invalid here.
        EXPECT_EQ(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0, c.valid)
            << c.why << ": " << said.toStdString();
    }
}

}  // namespace
