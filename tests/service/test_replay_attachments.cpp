/*
 * Checks replays attached to a posting, from the bytes of a multipart mail to the verdict on each
 * game. PostingReader::read splits the mail, decodes the attachments and puts each beside its
 * entry; ReplayVerifier::verify then takes that posting, the time of arrival and whether replays
 * are required, and returns a refusal or an empty text. Reader refusals about attachments name a
 * part of the mail, verifier refusals name an entry, so the wording shows which stage stopped it.
 * Spoiled mails and game records are copies of one good mail and one good game, changed in a
 * single respect.
 */
#include "PostedGames.h"
#include "PostingMails.h"
#include "PostingReader.h"
#include "ReplayVerifier.h"

#include <gtest/gtest.h>

using namespace posting_mails;
using posted_games::file_of;
using posted_games::scoring_game;
using service::PostingReader;
using service::ReplayVerifier;

namespace {

// Sets the entries and the mode and keeps the other defaults of Mail. The mode has to match that
// of the attached game, or the verifier refuses the posting.
Mail mail_of(QStringList entries, bool regular = true)
{
    Mail mail;
    mail.entries = std::move(entries);
    mail.regular = regular;
    return mail;
}

// What ingest makes of the mail: the reader's refusal, else the verifier's.
QString refusal_of(const QByteArray& mail, const QDateTime& arrival = QDateTime::currentDateTimeUtc(),
                   bool require_replay = false)
{
    const PostingReader::Reading reading = PostingReader::read(mail);
    // A refused mail has no posting to dereference, so the verifier runs only after a successful
    // read. An empty result means that both stages accepted the mail.
    if (!reading.posting)
        return reading.refusal;
    return ReplayVerifier().verify(*reading.posting, arrival, require_replay);
}

// Each accepted mail is read and then also verified, with replays optional, so entries without one
// must pass as well.
TEST(ReplayAttachmentTest, ReadsAndVerifiesTheReplaysOfAMultipartMail)
{
    const GameRecord& regular = scoring_game(true);
    const GameRecord& difficult = scoring_game(false);
    const QByteArray regular_file = file_of(regular);
    // Entries 1 and 3 carry the points of the same game, so its one file fits either of them.
    // Entry 2 has points of its own and stays without a replay in every case.
    Mail three = mail_of(
        {posted_games::entry_line(regular), "5 points  by Bo from Peru", posted_games::entry_line(regular, "Cy")});
    Mail lf = three;
    lf.line_end = "\n";
    Mail utf8 = mail_of({posted_games::entry_line(difficult, QString::fromUtf8("Łukasz"))}, false);
    utf8.charset = Charset::Utf8;
    // Puts a blank and a tab after the delimiter lines, which MIME allows. The closing delimiter
    // is left alone, because there two dashes and not CR LF follow the boundary.
    QByteArray padded = multipart_text_of(three, {replay_of(2, regular_file)});
    padded.replace(QByteArray("--") + kBoundary + "\r\n", QByteArray("--") + kBoundary + " \t\r\n");
    // The expected list has one element for each entry, empty where no replay came. The place is
    // taken from the number in the attachment's file name and not from the order of the parts:
    // replays for indexes 2 and 0, sent in that order, give {file, {}, file}.
    const struct {
        const char* why;
        QByteArray text;
        std::vector<QByteArray> replays;
    } cases[] = {
        {"CR LF, replays out of order, one entry without",
         multipart_text_of(three, {replay_of(2, regular_file), replay_of(0, regular_file)}),
         {regular_file, {}, regular_file}},
        {"LF only", multipart_text_of(lf, {replay_of(0, regular_file)}), {regular_file, {}, {}}},
        {"blanks after the delimiters", padded, {{}, {}, regular_file}},
        {"an epilogue",
         multipart_text_of(three, {replay_of(1 + 1, regular_file)}) + "epilogue\r\n",
         {{}, {}, regular_file}},
        {"no attachment at all", multipart_text_of(three, {}), {{}, {}, {}}},
        {"difficult, UTF-8", multipart_text_of(utf8, {replay_of(0, file_of(difficult))}), {file_of(difficult)}},
    };
    for (const auto& c : cases) {
        const PostingReader::Reading reading = PostingReader::read(c.text);
        // Ends the test on a refusal, since the checks below dereference the posting.
        ASSERT_TRUE(reading.posting) << c.why << ": " << reading.refusal.toStdString();
        EXPECT_EQ(reading.posting->replays, c.replays) << c.why;
        EXPECT_EQ(reading.posting->entries.size(), c.replays.size()) << c.why;
        EXPECT_EQ(ReplayVerifier().verify(*reading.posting, QDateTime::currentDateTimeUtc(), false).toStdString(), "")
            << c.why;
    }
    // With no replay attached, the declared character set must still be applied to the text part;
    // read as Latin-1, the name would come out as other letters.
    const PostingReader::Reading utf8_reading = PostingReader::read(multipart_text_of(utf8, {}));
    ASSERT_TRUE(utf8_reading.posting);
    EXPECT_EQ(utf8_reading.posting->entries.front().name, QString::fromUtf8("Łukasz"));
}

// The rows down to the first part that is not text are refused by the reader, the later ones by
// the verifier. Part 1 is the text, so the first attachment is part 2 and a second one is part 3.
TEST(ReplayAttachmentTest, RefusesAnyOtherMailOrReplayWithItsReason)
{
    const GameRecord& game = scoring_game(true);
    const QByteArray file = file_of(game);
    const Mail one = mail_of({posted_games::entry_line(game)});
    const Mail two = mail_of({posted_games::entry_line(game), posted_games::entry_line(game, "Bo")});
    // This mail is acceptable as it stands. The edits below work on its bytes, to reach faults
    // that the fields of Mail and Attachment do not offer.
    const QByteArray valid = multipart_text_of(one, {replay_of(0, file)});
    Attachment html = replay_of(0, "<p>hi</p>");
    html.content_type = "text/html";
    Attachment quoted = replay_of(0, file);
    quoted.encoding = "quoted-printable";
    Attachment misnamed = replay_of(0, file);
    misnamed.file_name = "game.replay";
    QByteArray bad_base64 = valid;
    // Looks for the delimiter that follows the attachment's headers and steps 8 bytes back, into
    // the last characters of the base64. The asterisk is not in the base64 alphabet.
    bad_base64.insert(bad_base64.indexOf("\r\n--", bad_base64.indexOf("filename=")) - 8, '*');
    QByteArray padding_inside = valid;
    // Skips the 4 bytes of the empty line that ends the part's headers and then one group of 4
    // base64 characters. Padding belongs at the end of base64, and here data follows it.
    padding_inside.insert(padding_inside.indexOf("\r\n\r\n", padding_inside.indexOf("filename=")) + 8, "==");
    // Takes the text past 64 KiB while the mail stays far below the limit for a whole mail, which
    // shows that the text has a limit of its own in a multipart mail too.
    const QByteArray text_padding = "X-Padding: " + QByteArray(64 * 1024, 'x') + "\r\n";
    QByteArray large_text = valid;
    large_text.insert(large_text.indexOf("Date:"), text_padding);
    QByteArray unclosed = valid;
    // The 6 counts what surrounds the boundary in the closing line: two dashes before it, two
    // after it, and CR LF.
    unclosed.chop(QByteArray(kBoundary).size() + 6);
    QByteArray first_part_html = valid;
    // The last "text/plain" is the type of part 1; the 10 is its length.
    first_part_html.replace(first_part_html.lastIndexOf("text/plain"), 10, "text/html");
    QByteArray no_boundary = valid;
    no_boundary.replace(QByteArray("; boundary=\"") + kBoundary + "\"", "");
    GameRecord undone = game;
    // The step is added at the end of a finished game, so the moves before it are still sound and
    // the kind of the step alone gives the refusal.
    undone.steps.push_back({RecordedStep::Kind::Undo, 0, 0, {}});
    GameRecord not_replayable = game;
    not_replayable.replayable = false;
    GameRecord mirrored = game;
    mirrored.steps.push_back({RecordedStep::Kind::Mirror, 0, 0, {}});
    GameRecord restored = game;
    restored.position = StartPosition{game.board, game.score, 0};
    restored.first_seeds.clear();
    restored.owed_balls = 0;
    // One second before the last seed of the game. It is paired with the unchanged valid mail, so
    // the arrival time is what gets it refused.
    const QDateTime before_the_game = posted_games::last_seed_time(game).addSecs(-1);
    const QByteArray oversized = QByteArray(protocol::posting::kMaxReplayBytes + 1, 'm');
    // Filled in by the call below and used in the expected text, because the number of the move
    // depends on the game.
    int unroutable_move = 0;
    const GameRecord unroutable = posted_games::with_a_move_without_route(game, &unroutable_move);
    GameRecord claimed_higher = game;
    // The entry line is made from this record as well, so posting and record agree, and only
    // playing the moves shows the difference. If the game gave 40 points, the record would say 43
    // and the refusal would name both. In the row "points changed" the record is honest and the
    // entry says 41.
    claimed_higher.score = game.score + 3;
    const struct {
        const char* why;
        QByteArray text;
        QDateTime arrival;
        QString refusal;
    } cases[] = {
        {"bad base64", bad_base64, {}, "part 2: the base64 is not valid"},
        {"padding inside the base64", padding_inside, {}, "part 2: the base64 is not valid"},
        {"unknown part type",
         multipart_text_of(one, {html}),
         {},
         "part 2: the content type is not application/x-orbeline-replay"},
        {"not base64", multipart_text_of(one, {quoted}), {}, "part 2: the transfer encoding is not base64"},
        {"another file name", multipart_text_of(one, {misnamed}), {}, "part 2: the file name is not entry-N.replay"},
        {"entry number out of range",
         multipart_text_of(one, {replay_of(1, file)}),
         {},
         "part 2: the mail has no entry 2"},
        {"duplicate entry",
         multipart_text_of(two, {replay_of(1, file), replay_of(1, file)}),
         {},
         "part 3: a second replay of entry 2"},
        {"an empty replay", multipart_text_of(one, {replay_of(0, {})}), {}, "part 2: the replay is empty"},
        {"oversized replay",
         multipart_text_of(one, {replay_of(0, oversized)}),
         {},
         "part 2: the replay is larger than 128 KiB"},
        {"a text part beyond 64 KiB", large_text, {}, "the text of the mail is larger than 64 KiB"},
        {"no closing boundary", unclosed, {}, "the multipart body does not end in its closing boundary"},
        {"no boundary", no_boundary, {}, "the boundary is not a valid one"},
        {"a first part that is not text", first_part_html, {}, "part 1: the content type is not text/plain"},
        {"points changed",
         multipart_text_of(mail_of({QStringLiteral("%1 points  by Ann from X").arg(game.score + 1)}),
                           {replay_of(0, file)}),
         {},
         QStringLiteral("entry 1: the replay gives %1 points, not %2").arg(game.score).arg(game.score + 1)},
        {"mode changed",
         multipart_text_of(mail_of({posted_games::entry_line(game)}, false), {replay_of(0, file)}),
         {},
         "entry 1: the replay is a regular game, the posting difficult"},
        {"a move without a route",
         multipart_text_of(one, {replay_of(0, file_of(unroutable))}),
         {},
         QStringLiteral("entry 1: move %1 has no route").arg(unroutable_move)},
        {"a truncated replay",
         multipart_text_of(one, {replay_of(0, file.left(file.size() - 20))}),
         {},
         "entry 1: the replay is not readable (damaged: the file is cut short)"},
        {"seeds in the future", valid, before_the_game, "entry 1: seeds in the future (after the mail arrived)"},
        {"too many moves",
         multipart_text_of(one, {replay_of(0, file_of(posted_games::with_steps(game, 6001)))}),
         {},
         "entry 1: too many moves (more than 6000)"},
        {"a preview no game begins with",
         multipart_text_of(mail_of({posted_games::entry_line(posted_games::begun_with_three_jokers())}),
                           {replay_of(0, file_of(posted_games::begun_with_three_jokers()))}),
         {},
         "entry 1: the preview holds 3 special balls; it never holds more than one"},
        {"a move taken back",
         multipart_text_of(one, {replay_of(0, file_of(undone))}),
         {},
         "entry 1: the replay has a move taken back"},
        {"not replayable",
         multipart_text_of(one, {replay_of(0, file_of(not_replayable))}),
         {},
         "entry 1: the replay says the game cannot be replayed"},
        {"changed by the developer controls",
         multipart_text_of(one, {replay_of(0, file_of(mirrored))}),
         {},
         "entry 1: the game was changed by the developer controls"},
        {"begun from a restored position",
         multipart_text_of(one, {replay_of(0, file_of(restored))}),
         {},
         "entry 1: the game began from a restored position"},
        {"a record that claims more than its moves give",
         multipart_text_of(mail_of({posted_games::entry_line(claimed_higher)}),
                           {replay_of(0, file_of(claimed_higher))}),
         {},
         QStringLiteral("entry 1: the score differs: the moves give %1, the record says %2")
             .arg(game.score)
             .arg(claimed_higher.score)},
        {"the second entry's replay",
         multipart_text_of(two, {replay_of(0, file), replay_of(1, file_of(undone))}),
         {},
         "entry 2: the replay has a move taken back"},
    };
    for (const auto& c : cases) {
        // An empty arrival in the table stands for now, which is later than the seeds of the games
        // used; only the row about seeds in the future sets its own time.
        const QString refusal = refusal_of(c.text, c.arrival.isValid() ? c.arrival : QDateTime::currentDateTimeUtc());
        EXPECT_EQ(refusal.toStdString(), c.refusal.toStdString()) << c.why;
    }
}

// The same mails are judged with and without the requirement. When it holds, the refusal names the
// first entry lacking a replay: entry 2 if entry 1 has one, entry 1 in a single-part mail, which
// can carry none.
TEST(ReplayAttachmentTest, AnEntryWithoutAReplayIsTakenUnverifiedUnlessReplaysAreRequired)
{
    const GameRecord& game = scoring_game(true);
    const Mail two = mail_of({posted_games::entry_line(game), posted_games::entry_line(game, "Bo")});
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const struct {
        const char* why;
        QByteArray text;
        bool require_replay;
        const char* refusal;
    } cases[] = {
        {"one of two without", multipart_text_of(two, {replay_of(0, file_of(game))}), false, ""},
        {"one of two without, required", multipart_text_of(two, {replay_of(0, file_of(game))}), true,
         "entry 2: no replay attached"},
        {"a single-part mail", text_of(two), false, ""},
        {"a single-part mail, required", text_of(two), true, "entry 1: no replay attached"},
        {"both with, required", multipart_text_of(two, {replay_of(0, file_of(game)), replay_of(1, file_of(game))}),
         true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal_of(c.text, now, c.require_replay).toStdString(), c.refusal) << c.why;
}

// One posting is checked twice, with a budget of a nanosecond and with the default one. The second
// check passes, so the refusal before it came from the budget and not from the game.
TEST(ReplayAttachmentTest, TheProcessorBudgetStopsACheckBetweenMoves)
{
    const GameRecord& game = scoring_game(true);
    const PostingReader::Reading reading = PostingReader::read(
        multipart_text_of(mail_of({posted_games::entry_line(game)}), {replay_of(0, file_of(game))}));
    ASSERT_TRUE(reading.posting) << reading.refusal.toStdString();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The message gives the budget in whole milliseconds, so 1 ns appears as 0 ms.
    EXPECT_EQ(ReplayVerifier(std::chrono::nanoseconds(1)).verify(*reading.posting, now, false).toStdString(),
              "entry 1: the replays of the mail take more than 0 ms of processor time");
    EXPECT_EQ(ReplayVerifier().verify(*reading.posting, now, false).toStdString(), "");
}

// Twenty entries, each with a replay of the largest size, fill the mail's limit.
TEST(ReplayAttachmentTest, TakesTheLargestMailWithTwentyReplays)
{
    QStringList entries;
    std::vector<Attachment> attachments;
    for (int k = 0; k < protocol::posting::kMaxEntries; ++k) {
        entries << QStringLiteral("%1 points  by Player %1 from Chile").arg(k + 1);
        // Each replay is filled with a letter of its own, "a" for the first entry, so one put
        // beside the wrong entry would show. These bytes are no game records, which does not
        // matter here because the mail is read but not verified.
        attachments.push_back(replay_of(k, QByteArray(protocol::posting::kMaxReplayBytes, char('a' + k))));
    }
    QByteArray full = multipart_text_of(mail_of(entries), attachments);
    // Base64 turns 128 KiB into 174764 characters, so twenty replays take about 3413 KiB before
    // line breaks and headers, under the 3584 KiB allowed. The check also keeps the difference on
    // the next line from being negative.
    ASSERT_LE(full.size(), protocol::posting::kMaxMailBytes);
    full += QByteArray(protocol::posting::kMaxMailBytes - full.size(), 'e');  // the epilogue
    const PostingReader::Reading reading = PostingReader::read(full);
    ASSERT_TRUE(reading.posting) << reading.refusal.toStdString();
    // The last replay must arrive whole, with the epilogue after the closing delimiter left out of
    // it.
    EXPECT_EQ(reading.posting->replays.back(), attachments.back().bytes);
    // One byte more in the epilogue, which holds no content of the posting, is enough for a
    // refusal: the limit counts the whole mail.
    EXPECT_EQ(PostingReader::read(full + "e").refusal.toStdString(), "the mail is larger than 3584 KiB");
}

}  // namespace
