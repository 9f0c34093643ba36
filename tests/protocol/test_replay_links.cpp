/*
 * Checks replay links in highscore rows and the names of replay attachments, as written and as
 * read back. A link goes through cells_line into a row and must come out of read_replay_link
 * unchanged, while read_cells_line still yields the same entry. Links of another shape, or in
 * another cell, read as an empty string. Attachment names make the same round trip from an entry's
 * index to a file name and back.
 */
#include "protocol/HighscorePageFormat.h"
#include "protocol/PostingMailFormat.h"

#include <gtest/gtest.h>

namespace {

using protocol::ScoreEntry;

// A verified row's link survives the page, and the cells the game reads do
// not change with it.
TEST(ReplayLinkTest, AVerifiedRowKeepsItsCellsAndLink)
{
    // The angle brackets in the name must come back as plain text and not be taken for a tag of
    // the row.
    const ScoreEntry entry{QStringLiteral("Ann <b>"), QStringLiteral("Chile"), 125};
    // The empty link stands for a row without a replay, which must read back as empty too.
    for (const QString& link : {protocol::page::replay_link(GameMode::Regular, 17), QString()}) {
        const QString line = protocol::page::cells_line(entry, link);
        EXPECT_EQ(protocol::page::read_cells_line(line), entry) << line.toStdString();
        EXPECT_EQ(protocol::page::read_replay_link(line), link) << line.toStdString();
    }
    EXPECT_EQ(protocol::page::replay_link(GameMode::Difficult, 3), QStringLiteral("replays/difficult-3.replay"));
}

// The game follows no link but the service's own: nothing that leaves the
// folder, names another host, or hides in a name or a country.
TEST(ReplayLinkTest, OnlyTheServicesLinksAreFollowed)
{
    const QString regular = QStringLiteral("replays/regular-17.replay");
    const struct {
        const char* why;
        QString line;
        QString link;
    } cases[] = {
        {"the service's cell", protocol::page::cells_line({"Ann", "Chile", 5}, regular), regular},
        {"another host",
         R"(<TD><!--poi-->5</TD><TD><!--nam-->Ann</TD><TD><!--cou-->C</TD>)"
         R"(<TD><!--rep--><a href="http://evil.example/x.replay">verified</a></TD>)",
         ""},
        {"out of the folder",
         R"(<TD><!--poi-->5</TD><TD><!--nam-->Ann</TD><TD><!--cou-->C</TD>)"
         R"(<TD><!--rep--><a href="replays/../beg_hsc.htm">verified</a></TD>)",
         ""},
        {"a link typed as a name",
         protocol::page::cells_line({R"(<TD><!--rep--><a href="replays/regular-1.replay">x</a></TD>)", "C", 5}), ""},
        {"a page from before replays", R"(<TD><!--poi-->5</TD><TD><!--nam-->Ann</TD><TD><!--cou-->C</TD>)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(protocol::page::read_replay_link(c.line), c.link) << c.why;
}

TEST(ReplayAttachmentNameTest, NamesAnEntryOfAPosting)
{
    // The first and the last index guard both ends of the range.
    for (int entry : {0, 7, protocol::posting::kMaxEntries - 1})
        EXPECT_EQ(protocol::posting::entry_of_replay_file_name(protocol::posting::replay_file_name(entry)), entry);
    // Index 0 is valid, yet "entry-0.replay" is refused, so the number in a name is not the index
    // itself. A leading zero is refused as well, which leaves an entry a single spelling.
    for (const char* name : {"entry-0.replay", "entry-21.replay", "entry-01.replay", "entry-1.replay.exe",
                             "../entry-1.replay", "entry-1.replay\r\nX-Evil: 1", ""})
        EXPECT_FALSE(protocol::posting::entry_of_replay_file_name(QString::fromLatin1(name))) << name;
}

}  // namespace
