/*
 * Checks which mails become a highscore posting and which are turned away, and with what words.
 * Each test builds a mail from the default Mail, changes a field of it or edits the finished bytes
 * with altered, and hands the text to PostingReader::read. The Reading that comes back carries
 * either a posting, whose mode, address and entries are compared, or a refusal, whose exact text
 * is compared. The accepted and refused tables meet at the limits: 9999 points pass and 10000 do
 * not, 20 entry lines pass and 21 do not.
 */
#include "PostingMails.h"
#include "PostingReader.h"

#include <gtest/gtest.h>

using namespace posting_mails;
using protocol::ScoreEntry;
using service::PostingReader;

namespace {

// Replaces the entry lines and the character set and leaves the other fields of Mail at their
// defaults, so a test that fails points at the entries or their encoding. The lines go in as they
// stand, which lets the refusal cases pass malformed ones.
Mail with_entries(QStringList entries, Charset charset = Charset::Latin1)
{
    Mail mail;
    mail.entries = std::move(entries);
    mail.charset = charset;
    return mail;
}

// Makes lines that differ from each other in both points and name, so a swapped or lost entry
// shows. One arg call fills both places marked %1: k = 0 gives "1 points  by Player 1 from Chile".
// The two blanks before "by" belong to the layout; with one blank the reader refuses the line.
QStringList entry_lines(int count)
{
    QStringList lines;
    for (int k = 0; k < count; ++k)
        lines << QStringLiteral("%1 points  by Player %1 from Chile").arg(k + 1);
    return lines;
}

// Every row is a mail the reader must take, with the mode, address and entries it must yield. Rows
// that use Mail{} unchanged in its entries expect Ann from Norway with 1234 points, so those
// values have to follow the defaults of Mail.
TEST(PostingReaderTest, ReadsThePostingsTheGameSends)
{
    Mail lf = with_entries({"77 points  by Bo from Peru"});
    lf.line_end = "\n";
    Mail difficult;
    difficult.regular = false;
    // An empty address is allowed and is read as an empty string; the refusal table covers
    // addresses that are present but unusable.
    Mail without_address;
    without_address.address.clear();
    // The name has 40 characters, the most the reader takes, but 80 bytes in UTF-8, so a limit
    // counted in bytes would refuse it.
    const QString long_name = QString(40, QChar(0x00e9));
    // 20 + 40 = 60 characters, the most for a country. In UTF-8 they are 20 * 3 + 40 = 100 bytes.
    const QString long_country = QString(20, QChar(0x6771)) + QString(40, QLatin1Char('x'));
    // The first character needs a surrogate pair, so the QString has 2 + 39 = 41 code units for 40
    // characters. A check on QString::size() alone would refuse this name.
    const QString astral = QString::fromUcs4(U"\U0001F600") + QString(39, QLatin1Char('a'));
    // The name and country are parted at the last "from": "Jo from Rio from Brazil" gives the name
    // "Jo from Rio" and the country "Brazil". A line may end right after "from", with or without a
    // blank, and then the country is empty; a line with no "from" at all is refused in the other
    // table.
    const struct {
        const char* why;
        QByteArray text;
        GameMode mode;
        QString address;
        std::vector<protocol::ScoreEntry> entries;
    } cases[] = {
        {"Latin-1, CR LF", text_of(Mail{}), GameMode::Regular, "ann@example.org", {{"Ann", "Norway", 1234}}},
        {"LF only", text_of(lf), GameMode::Regular, "ann@example.org", {{"Bo", "Peru", 77}}},
        {"difficult mode", text_of(difficult), GameMode::Difficult, "ann@example.org", {{"Ann", "Norway", 1234}}},
        {"Latin-1 letters",
         text_of(with_entries({QString::fromUtf8("5 points  by Zoë from Österreich")})),
         GameMode::Regular,
         "ann@example.org",
         {{QString::fromUtf8("Zoë"), QString::fromUtf8("Österreich"), 5}}},
        {"UTF-8 with its header",
         text_of(with_entries({QString::fromUtf8("9999 points  by Łukasz 東 from Łódź")}, Charset::Utf8)),
         GameMode::Regular,
         "ann@example.org",
         {{QString::fromUtf8("Łukasz 東"), QString::fromUtf8("Łódź"), 9999}}},
        {"the longest name and country, counted in characters",
         text_of(with_entries({QStringLiteral("1 points  by %1 from %2").arg(long_name, long_country)}, Charset::Utf8)),
         GameMode::Regular,
         "ann@example.org",
         {{long_name, long_country, 1}}},
        {"a character beyond the first plane counts once",
         text_of(with_entries({QStringLiteral("1 points  by %1 from X").arg(astral)}, Charset::Utf8)),
         GameMode::Regular,
         "ann@example.org",
         {{astral, "X", 1}}},
        {"a name with \"from\" in it",
         text_of(with_entries({"300 points  by Jo from Rio from Brazil"})),
         GameMode::Regular,
         "ann@example.org",
         {{"Jo from Rio", "Brazil", 300}}},
        {"no country, with and without the blank",
         text_of(with_entries({"300 points  by Jo from ", "200 points  by Al from"})),
         GameMode::Regular,
         "ann@example.org",
         {{"Jo", "", 300}, {"Al", "", 200}}},
        {"markup characters in a name",
         text_of(with_entries({"8 points  by <b>Tom & \"Jerry's\"</b> from A&B"})),
         GameMode::Regular,
         "ann@example.org",
         {{"<b>Tom & \"Jerry's\"</b>", "A&B", 8}}},
        {"no e-mail address", text_of(without_address), GameMode::Regular, "", {{"Ann", "Norway", 1234}}},
        {"a mailbox's From line first",
         "From ann@example.org Mon May  6 10:00:00 2024\n" + text_of(Mail{}),
         GameMode::Regular,
         "ann@example.org",
         {{"Ann", "Norway", 1234}}},
        {"an unquoted charset in capitals",
         altered(Mail{}, "charset=\"iso-8859-1\"", "charset=ISO-8859-1"),
         GameMode::Regular,
         "ann@example.org",
         {{"Ann", "Norway", 1234}}},
        {"empty lines after the entries",
         text_of(Mail{}) + "\r\n\r\n",
         GameMode::Regular,
         "ann@example.org",
         {{"Ann", "Norway", 1234}}},
    };
    for (const auto& c : cases) {
        const PostingReader::Reading reading = PostingReader::read(c.text);
        // The lines below dereference the posting, so a refused mail has to end the test here. The
        // rows after it are then not run, and the message gives the reader's reason.
        ASSERT_TRUE(reading.posting) << c.why << ": " << reading.refusal.toStdString();
        EXPECT_EQ(reading.posting->mode, c.mode) << c.why;
        EXPECT_EQ(reading.posting->address, c.address) << c.why;
        EXPECT_EQ(reading.posting->entries, c.entries) << c.why;
    }
}

// Twenty is the largest number of entry lines accepted; the refusal table sends 21.
TEST(PostingReaderTest, ReadsTwentyEntriesInTheirOrder)
{
    const PostingReader::Reading reading = PostingReader::read(text_of(with_entries(entry_lines(20))));
    ASSERT_TRUE(reading.posting) << reading.refusal.toStdString();
    // The size is asserted first because index 19 is read next. That last entry is made with k =
    // 19, hence "Player 20" with 20 points.
    ASSERT_EQ(reading.posting->entries.size(), 20u);
    EXPECT_EQ(reading.posting->entries[19], (protocol::ScoreEntry{"Player 20", "Chile", 20}));
}

// Each row pairs a mail with the full text of its refusal, so a mail turned away for some other
// reason fails too. A change to the wording in the reader has to be made here as well.
TEST(PostingReaderTest, RefusesEverythingElseWithItsReason)
{
    Mail mismatched;
    mismatched.regular = false;
    // The mail is built as a difficult one and the mode is then changed in the body, while the
    // subject still says difficult. The two disagree, which setting Mail::regular alone could not
    // bring about.
    QByteArray mismatched_text = text_of(mismatched);
    mismatched_text.replace("difficult mode highscore", "regular mode highscore");
    Mail non_ascii_address;
    non_ascii_address.address = QString::fromUtf8("zoë@example.org");
    Mail spaced_address;
    spaced_address.address = "ann @example.org";
    // 250 letters and the five characters of "@b.cd" make 255. The address is otherwise well
    // formed, so its length is what is refused.
    Mail long_address;
    long_address.address = QString(250, QLatin1Char('a')) + "@b.cd";
    Mail no_entries;
    no_entries.entries.clear();
    // The padding alone is 65536 bytes, so the mail exceeds 64 KiB whatever the rest measures. It
    // sits in a header field of its own, which keeps the headers well formed.
    const QByteArray big = altered(Mail{}, "Date:", "X-Padding: " + QByteArray(64 * 1024, 'x') + "\r\nDate:");
    const struct {
        const char* why;
        QByteArray text;
        const char* refusal;
    } cases[] = {
        {"larger than 64 KiB", big, "the text of the mail is larger than 64 KiB"},
        {"a header line without a colon", altered(Mail{}, "\r\nTo: scores", "\r\nTo scores"),
         "a header line is not a field"},
        {"a continuation before any field", " folded\r\n" + text_of(Mail{}), "a header line is not a field"},
        {"headers only", QByteArray("Subject: regular Orbeline 2.1 highscore\r\n"),
         "the header section does not end in an empty line"},
        {"an empty mail", QByteArray(), "the header section does not end in an empty line"},
        {"another subject", altered(Mail{}, "Subject: regular", "Subject: Re: regular"),
         "the subject is not that of a highscore posting"},
        {"no subject", altered(Mail{}, "Subject:", "X-Subject:"), "the subject is not that of a highscore posting"},
        {"two subjects", altered(Mail{}, "\r\nTo:", "\r\nSubject: spam\r\nTo:"),
         "the header field Subject appears more than once"},
        {"no MIME version", altered(Mail{}, "Mime-Version: 1.0\r\n", ""), "the mail does not declare MIME version 1.0"},
        {"HTML", altered(Mail{}, "text/plain", "text/html"), "the content type is not text/plain"},
        {"no content type", altered(Mail{}, "Content-Type:", "X-Type:"), "the content type is not text/plain"},
        {"quoted-printable", altered(Mail{}, "Date:", "Content-Transfer-Encoding: quoted-printable\r\nDate:"),
         "the transfer encoding is not 7bit or 8bit"},
        {"another character set", altered(Mail{}, "iso-8859-1", "windows-1252"),
         "the character set is not iso-8859-1 or utf-8"},
        {"no character set", altered(Mail{}, "; charset=\"iso-8859-1\"", ""),
         "the character set is not iso-8859-1 or utf-8"},
        {"Latin-1 declared as UTF-8",
         altered(with_entries({QString::fromUtf8("5 points  by Zoë from X")}), "iso-8859-1", "utf-8"),
         "the body is not valid UTF-8"},
        {"the other mode in the body", mismatched_text, "body line 1 is not the subject's mode"},
        {"no version line", altered(Mail{}, "Version: 2.51", "Release 2.51"), "body line 2 is not the version line"},
        {"no colour depth", altered(Mail{}, "Color Depth: 24", "Color Depth: many"),
         "body line 3 is not the colour depth line"},
        {"no underscores", altered(Mail{}, "__________________________________", "-----"),
         "body line 4 is not the line of underscores"},
        {"an address beyond ASCII", text_of(non_ascii_address), "body line 5 is not a usable e-mail address"},
        {"an address with a blank", text_of(spaced_address), "body line 5 is not a usable e-mail address"},
        {"an address too long", text_of(long_address), "body line 5 is not a usable e-mail address"},
        {"no entry lines", text_of(no_entries), "the mail has no entry lines"},
        {"21 entry lines", text_of(with_entries(entry_lines(21))), "the mail has more than 20 entry lines"},
        {"one blank in the layout", text_of(with_entries({"5 points by Ann from X"})),
         "body line 6: not \"N points  by NAME from COUNTRY\""},
        {"no country part", text_of(with_entries({"5 points  by Ann"})),
         "body line 6: not \"N points  by NAME from COUNTRY\""},
        {"a line after the entries", text_of(with_entries({"5 points  by Ann from X", "Regards, Ann"})),
         "body line 7: not \"N points  by NAME from COUNTRY\""},
        {"0 points", text_of(with_entries({"0 points  by Ann from X"})),
         "body line 6: the points are not a whole number from 1 to 9999"},
        {"10000 points", text_of(with_entries({"10000 points  by Ann from X"})),
         "body line 6: the points are not a whole number from 1 to 9999"},
        {"negative points", text_of(with_entries({"-5 points  by Ann from X"})),
         "body line 6: the points are not a whole number from 1 to 9999"},
        {"points with a fraction", text_of(with_entries({"5.5 points  by Ann from X"})),
         "body line 6: the points are not a whole number from 1 to 9999"},
        {"points with a leading zero", text_of(with_entries({"05 points  by Ann from X"})),
         "body line 6: the points are not a whole number from 1 to 9999"},
        {"no points", text_of(with_entries({" points  by Ann from X"})),
         "body line 6: the points are not a whole number from 1 to 9999"},
        {"an empty name", text_of(with_entries({"5 points  by   from X"})), "body line 6: the name is empty"},
        {"a name of 41 characters", text_of(with_entries({"5 points  by " + QString(41, 'n') + " from X"})),
         "body line 6: the name is longer than 40 characters"},
        {"a country of 61 characters", text_of(with_entries({"5 points  by Ann from " + QString(61, 'c')})),
         "body line 6: the country is longer than 60 characters"},
        {"a tab in a name", text_of(with_entries({"5 points  by A\tnn from X"})), "body line 6: a control character"},
        {"a carriage return in a country", text_of(with_entries({"5 points  by Ann from X\rY"})),
         "body line 6: a control character"},
        {"a Latin-1 control character", text_of(with_entries({QString("5 points  by A") + QChar(0x85) + "nn from X"})),
         "body line 6: a control character"},
        {"a line separator in UTF-8",
         text_of(with_entries({QString("5 points  by A") + QChar(0x2028) + "nn from X"}, Charset::Utf8)),
         "body line 6: a control character"},
        {"a paragraph separator in UTF-8",
         text_of(with_entries({QString("5 points  by Ann from X") + QChar(0x2029) + "Y"}, Charset::Utf8)),
         "body line 6: a control character"},
        {"a NUL byte", text_of(with_entries({QString("5 points  by A") + QChar(0) + "nn from X"})),
         "body line 6: a control character"},
    };
    // Nothing here dereferences the posting, so EXPECT is enough and one failing row does not hide
    // the others.
    for (const auto& c : cases) {
        const PostingReader::Reading reading = PostingReader::read(c.text);
        EXPECT_FALSE(reading.posting) << c.why;
        // Comparing as std::string makes a failure print both texts in readable form.
        EXPECT_EQ(reading.refusal.toStdString(), c.refusal) << c.why;
    }
}

// Tests the size limit from both sides: a mail of exactly the limit is read, and the same mail
// with one more byte is not.
TEST(PostingReaderTest, TakesAMailOfExactly64KiB)
{
    const QByteArray text = text_of(Mail{});
    // The 13 stands for the 11 bytes of "X-Padding: " and the 2 of CR LF. For a text of 500 bytes
    // and a limit of 65536, 65023 letters are added: 500 + 11 + 65023 + 2 = 65536.
    const QByteArray padding
        = "X-Padding: " + QByteArray(protocol::posting::kMaxTextBytes - text.size() - 13, 'x') + "\r\n";
    QByteArray full = text;
    full.insert(full.indexOf("Date:"), padding);
    // If the sum were off, the two checks below would no longer stand on either side of the limit,
    // so the test stops here.
    ASSERT_EQ(full.size(), protocol::posting::kMaxTextBytes);
    EXPECT_TRUE(PostingReader::read(full).posting);
    // The extra letter turns the field name into "xDate", still a proper header field, so the size
    // is what tips the mail over.
    full.insert(full.indexOf("Date:"), "x");
    EXPECT_FALSE(PostingReader::read(full).posting);
}

}  // namespace
