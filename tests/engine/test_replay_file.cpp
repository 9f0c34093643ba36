/*
 * Checks the text form of a game record: what replay_file::write produces, what replay_file::read
 * accepts, and the words it gives for what it refuses. Sample records are written, read back and
 * compared both as records and as text. Files to be refused are mostly made from a valid one by
 * replacing some text and sealing it again, so that the reader reaches the line in question
 * instead of stopping at the check value. The expected problems name line numbers, so they depend
 * on the order and number of lines that the sample records give.
 */
#include "engine/ReplayFile.h"

#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

GameRecord sample_record()
{
    GameRecord record;
    record.program_version = "2.51";
    record.mode = GameMode::Difficult;
    record.start_seed = 12345;
    record.preview = "3D5";
    record.preview_slot = 2;
    record.owed_balls = 2;
    // In the file a seed is written as its difference from the seed before, the first one in full:
    // these three become +1765000000 +0 +1. The repeated seed gives the +0 that the cases about
    // leading zeros and -0 start from.
    record.first_seeds = {1765000000, 1765000000, 1765000001};
    // The steps cover a drop of several balls, a move without a drop, a taking back and a seed
    // earlier than the last. The differences run on from line to line: the first move begins with
    // +8, from 1765000001 to 1765000009, and the last move has -8, from 1765000010 to 1765000002,
    // past the two steps that hold no seeds.
    record.steps = {
        {RecordedStep::Kind::Move, 40, 4, {1765000009, 1765000009, 1765000010}},
        {RecordedStep::Kind::Move, 12, 13, {}},
        {RecordedStep::Kind::Undo, 0, 0, {}},
        {RecordedStep::Kind::Move, 12, 14, {1765000002}},  // the clock went back
    };
    record.replayable = false;
    record.score = 42;
    // One character for each of the 81 squares, with '0' for an empty one. The first three squares
    // stay empty and the last four read 000J, because cases below look for "board 000" and for
    // "000J" at the end of the line.
    record.board = std::string(81, '0');
    record.board[3] = '5';
    record.board[80] = 'J';
    record.board[9] = 'D';
    return record;
}

// The file without its check line, changed, and sealed again with a check
// value that matches, so that the reader gets past the check.
std::string resealed(const std::string& file, std::string_view from, std::string_view to)
{
    // Cutting at the last "check " keeps the old check value out of both the replacing and the new
    // sum. The rest still ends with the line end of the board line, so the new check line begins
    // on a line of its own.
    const std::string unsealed = file.substr(0, file.rfind("check "));
    std::string text;
    // Replaces each occurrence, not just the first: "+0 +1" at a line end is found in the first
    // seeds and again in the first move. The search runs over the old text and resumes behind the
    // part found, so putting "\r\n" for "\n" comes to an end. An empty `from` would be found at
    // the same place for ever.
    for (std::size_t at = 0;;) {
        const std::size_t found = unsealed.find(from, at);
        // After the last occurrence `found` is npos, and the huge count that results makes substr
        // take all that is left.
        text += unsealed.substr(at, found - at);
        if (found == std::string::npos)
            break;
        text += to;
        at = found + from.size();
    }
    // Eight digits and the closing zero. The format pads with zeros and writes lower-case letters,
    // as the reader demands.
    char check[9];
    std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(replay_file::check_value(text)));
    return text + "check " + check + '\n';
}

bool holds(const std::string& text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

// A round trip through the writer and the reader. Comparing the text of a second writing shows
// more than comparing records, since two spellings of one number would read as equal records.
TEST(ReplayFileTest, ARecordReadsBackAsItWasWritten)
{
    const GameRecord record = sample_record();
    const std::string text = replay_file::write(record);
    const replay_file::ReadResult result = replay_file::read(text);
    // ASSERT ends the test here when nothing was read, so the lines below never look into a record
    // that is not there.
    ASSERT_TRUE(result.record) << result.problem;
    EXPECT_EQ(*result.record, record);
    EXPECT_TRUE(result.problem.empty());
    EXPECT_EQ(replay_file::write(*result.record), text);
    // The line ends on both sides make this match a whole line and not a part of a longer one.
    EXPECT_TRUE(holds(text, "\nm 12 14 -8\n")) << text;
    EXPECT_TRUE(holds(text, "\nfirst +1765000000 +0 +1\n")) << text;
}

// The rules bound neither the balls a game owes the next nor the seeds of one
// drop, which takes one for each of three balls and every extra ball earned:
// records with more of either than the board has squares read back whole.
TEST(ReplayFileTest, OwedBallsAndDropsOfAnySizeReadBack)
{
    GameRecord record = sample_record();
    record.owed_balls = 125;
    // Both this drop of 87 and the one of 126 below exceed the 81 squares, so a limit taken from
    // the size of the board would refuse them.
    record.first_seeds = std::vector<std::int64_t>(87, 1765000000);
    record.steps.front().seeds
        = std::vector<std::int64_t>(126, (std::int64_t{1} << 40) - 1);  // the latest seed there is
    // The earliest seed straight after the latest, 2^40 - 1, gives the widest step back that the
    // file can hold: -1099511627775.
    record.steps.back().seeds = {0};
    record.score = 2147483647;
    const std::string text = replay_file::write(record);
    const replay_file::ReadResult result = replay_file::read(text);
    ASSERT_TRUE(result.record) << result.problem;
    EXPECT_EQ(*result.record, record);
    EXPECT_TRUE(holds(text, "\nowed 125\n")) << text;
}

// The record of a game the developer controls changed, or of one restored
// without its record, is of version 2: its own lines for each change and for
// the position it began from. Any other record stays of version 1.
GameRecord changed_record()
{
    GameRecord record = sample_record();
    record.replayable = true;
    RecordedStep points;
    points.kind = RecordedStep::Kind::AddPoints;
    points.balls = 6;
    record.steps.insert(record.steps.begin() + 1, points);
    record.steps.push_back({RecordedStep::Kind::Mirror, 0, 0, {}});
    record.steps.push_back({RecordedStep::Kind::CountBalls, 0, 0, {}});
    return record;
}

TEST(ReplayFileTest, ChangesAndARestoredStartAreWrittenAsVersion2AndReadBack)
{
    // A start from a position takes the place of the owed balls and the first seeds, so both are
    // cleared. The position line gives the score, the extra balls and then the board, though
    // StartPosition takes the board first.
    GameRecord restored = sample_record();
    restored.replayable = true;
    restored.owed_balls = 0;
    restored.first_seeds.clear();
    restored.position = StartPosition{std::string(80, '0') + "Q", 120, 2};
    const struct {
        const char* name;
        GameRecord record;
        std::vector<std::string> lines;
        std::vector<std::string> not_lines;
    } cases[] = {
        {"changed", changed_record(), {"orbeline-replay 2", "points 6", "mirror", "count", "owed 2"}, {"position"}},
        {"restored",
         restored,
         {"orbeline-replay 2", "position 120 2 " + std::string(80, '0') + "Q"},
         {"owed", "first", "points", "mirror"}},
        {"ordinary", sample_record(), {"orbeline-replay 1", "replayable no", "owed 2"}, {"position", "points"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = replay_file::write(c.record);
        // The line end put before the text lets the first line, which names the version, match as
        // a whole line too. The words that must be absent are looked for only as the beginning of
        // a line.
        for (const std::string& line : c.lines)
            EXPECT_TRUE(holds("\n" + text, "\n" + line + "\n")) << line << "\n" << text;
        for (const std::string& word : c.not_lines)
            EXPECT_FALSE(holds(text, "\n" + word)) << word << "\n" << text;
        const replay_file::ReadResult result = replay_file::read(text);
        ASSERT_TRUE(result.record) << result.problem;
        EXPECT_EQ(*result.record, c.record);
        EXPECT_EQ(replay_file::write(*result.record), text);
    }
}

// A file of version 1 as the program has always written it reads, and is
// written again byte for byte.
TEST(ReplayFileTest, AVersion1FileStillReads)
{
    // Written out by hand and not made by the writer: a change of format made in reader and writer
    // alike would pass the round trips above but fail here.
    const std::string file = "orbeline-replay 1\nprogram 2.51\nmode regular\nstart 1\npreview 135 0\nowed 0\n"
                             "first +1765000000 +0 +0 +1\nm 40 4 +9 +0 +1\nm 12 13\nu\nm 12 14 -8\nscore 6\n"
                             "board 00000000000000000000000000000000000000005J000000000000000000000000000000000000000\n"
                             "check 75d11cbe\n";
    const replay_file::ReadResult result = replay_file::read(file);
    ASSERT_TRUE(result.record) << result.problem;
    EXPECT_EQ(result.record->steps.size(), 4u);
    EXPECT_EQ(result.record->first_seeds.size(), 4u);
    EXPECT_FALSE(result.record->position);
    // A taking back, the third step of this file, still counts as moves alone.
    EXPECT_TRUE(result.record->moves_alone());
    EXPECT_EQ(replay_file::write(*result.record), file);
}

// The digits 1 to 9 are the customary test input for CRC-32, and CBF43926 is its known result for
// the variant that zlib and PNG use.
TEST(ReplayFileTest, TheCheckValueIsTheUsualCrc32)
{
    EXPECT_EQ(replay_file::check_value("123456789"), 0xCBF43926U);
    EXPECT_EQ(replay_file::check_value(""), 0U);
}

TEST(ReplayFileTest, AFileThatIsNotAWholeValidRecordNamesItsFirstProblem)
{
    const std::string valid = replay_file::write(sample_record());
    std::string flipped = valid;
    // Turns "m 40 4" into "m 50 4", a line that is well formed in itself, so only the check value
    // can tell that it changed.
    flipped[valid.find("m 40") + 2] = '5';
    std::string upper_case_check = valid;
    const std::size_t check_digits = valid.rfind("check ") + 6;
    for (std::size_t at = check_digits; at < check_digits + 8; ++at)
        upper_case_check[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper_case_check[at])));
    // A check value of digits alone would have no upper-case form, and the case built on it would
    // then be a valid file. A change to the sample record can bring that about.
    ASSERT_NE(upper_case_check, valid) << "the check value has a letter";
    std::string undos;
    for (int undo = 0; undo <= replay_file::kMaxSteps; ++undo)
        undos += "u\n";
    const std::string many_undos = resealed(valid, "u\n", undos);
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"empty", "", "damaged: not a replay file"},
        {"another kind of file", "\x89PNG\r\n\x1a\n", "damaged: not a replay file"},
        {"a zero byte in the first line", std::string("orbeline-replay\0 1\n", 19), "damaged: not a replay file"},
        {"a later version", "orbeline-replay 3\nprogram 9.0\n", "unknown version 3"},
        {"a changed byte", flipped, "damaged: the check value does not match"},
        {"cut in the middle of a line", valid.substr(0, valid.size() / 2), "damaged: the file is cut short"},
        {"cut before the check", valid.substr(0, valid.rfind("check ")), "damaged: the check value is missing"},
        {"something after the check", valid + "m 1 2\n", "damaged: the check value does not match"},
        {"a square off the board", resealed(valid, "m 40 4", "m 40 81"),
         "damaged: line 8: a square is out of range (0 to 80)"},
        {"a square with a leading zero", resealed(valid, "m 40 4", "m 40 04"),
         "damaged: line 8: a square has a leading zero"},
        {"a move with one square", resealed(valid, "m 12 13\n", "m 12\n"),
         "damaged: line 9: a move needs two squares from 0 to 80"},
        {"a seed that is no number", resealed(valid, "+0 +1\n", "+0 +x\n"),
         "damaged: line 7: a seed is not a number of seconds"},
        {"a seed before 1970", resealed(valid, "-8", "-1765000100"),
         "damaged: line 11: a seed is out of range (0 to 1099511627775)"},
        {"a seed of 2^40 seconds", resealed(valid, "first +1765000000", "first +1099511627776"),
         "damaged: line 7: a seed is out of range (0 to 1099511627775)"},
        {"a seed far beyond any clock", resealed(valid, "first +1765000000", "first +17650000000000000000"),
         "damaged: line 7: a seed is out of range (0 to 1099511627775)"},
        {"a seed with a leading zero", resealed(valid, "+0 +1\n", "+0 +01\n"),
         "damaged: line 7: a seed has a leading zero"},
        {"a seed written -0", resealed(valid, "+0 +1\n", "-0 +1\n"),
         "damaged: line 7: a seed that repeats the one before is written -0, not +0"},
        {"a seed without its sign", resealed(valid, "+0 +1\n", "+0 1\n"),
         "damaged: line 7: a seed is not a number of seconds"},
        {"a preview of two balls", resealed(valid, "preview 3D5 2", "preview 3D 2"),
         "damaged: line 5: the preview is missing"},
        {"a preview slot off the preview", resealed(valid, "preview 3D5 2", "preview 3D5 3"),
         "damaged: line 5: the preview's slot that drops first is out of range (0 to 2)"},
        {"a preview slot with a leading zero", resealed(valid, "preview 3D5 2", "preview 3D5 02"),
         "damaged: line 5: the preview's slot that drops first has a leading zero"},
        {"owed balls that are no number", resealed(valid, "owed 2", "owed two"),
         "damaged: line 6: the owed balls are missing"},
        {"more owed balls than the game can count", resealed(valid, "owed 2", "owed 2147483648"),
         "damaged: line 6: the number of owed balls is out of range (0 to 2147483647)"},
        {"owed balls with a leading zero", resealed(valid, "owed 2", "owed 02"),
         "damaged: line 6: the number of owed balls has a leading zero"},
        {"a start beyond the generator", resealed(valid, "start 12345", "start 4294967296"),
         "damaged: line 4: the generator's start is out of range (0 to 4294967295)"},
        {"a start with a leading zero", resealed(valid, "start 12345", "start 012345"),
         "damaged: line 4: the generator's start has a leading zero"},
        {"a score with a leading zero", resealed(valid, "score 42", "score 042"),
         "damaged: line 13: the score has a leading zero"},
        {"a score beyond what the game counts", resealed(valid, "score 42", "score 2147483648"),
         "damaged: line 13: the score is out of range (0 to 2147483647)"},
        {"a negative score", resealed(valid, "score 42", "score -42"), "damaged: line 13: the score is missing"},
        {"an upper-case check value", upper_case_check,
         "damaged: the check value is not 8 lower-case hexadecimal digits"},
        {"a short check value", valid.substr(0, valid.size() - 2) + "\n",
         "damaged: the check value is not 8 lower-case hexadecimal digits"},
        {"an unknown mode", resealed(valid, "mode difficult", "mode easy"),
         "damaged: line 3: the mode is missing or unknown"},
        {"windows line ends", resealed(valid, "\n", "\r\n"), "damaged: not a replay file"},
        {"a short board", resealed(valid, "000J\n", "00J\n"), "damaged: line 14: the board is missing"},
        {"an unknown ball", resealed(valid, "board 000", "board X00"),
         "damaged: line 14: the board holds an unknown ball"},
        {"an unknown line", resealed(valid, "score 42\n", "score 42\nbonus 7\n"),
         "damaged: line 14: the board is missing"},
        {"a line after the board", resealed(valid, "000J\n", "000J\nbonus 7\n"), "damaged: line 15: an unknown line"},
        {"too many moves", many_undos, "damaged: line 100008: more than 100000 moves"},
        {"enormous", std::string(replay_file::kMaxBytes + 1, 'm'), "damaged: larger than 4194304 bytes"},
    };
    for (const auto& c : cases) {
        const replay_file::ReadResult result = replay_file::read(c.bytes);
        EXPECT_FALSE(result.record) << c.name;
        // The whole text is compared, line number included. EXPECT lets the remaining cases run
        // after one that fails.
        EXPECT_EQ(result.problem, c.problem) << c.name;
    }
}

// The lines of version 2 are read only in a file of version 2, and each as
// the writer writes it.
TEST(ReplayFileTest, AVersion2LineThatIsNotAsWrittenNamesItsProblem)
{
    const std::string valid = replay_file::write(sample_record());
    const std::string changed = replay_file::write(changed_record());
    GameRecord restored_record = sample_record();
    restored_record.owed_balls = 0;
    restored_record.first_seeds.clear();
    restored_record.replayable = true;
    // The record's own board is nearly empty, so a run of 81 ones occurs in the position line
    // alone, and replacing it leaves the board line as it was.
    restored_record.position = StartPosition{std::string(81, '1'), 120, 2};
    const std::string restored = replay_file::write(restored_record);
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"points in a file of version 1", resealed(valid, "u\n", "points 6\n"),
         "damaged: line 10: the score is missing"},
        {"a position in a file of version 1",
         resealed(valid, "owed 2\n", "position 0 0 " + std::string(81, '0') + "\n"),
         "damaged: line 6: the owed balls are missing"},
        {"points for no row", resealed(changed, "points 6\n", "points\n"),
         "damaged: line 9: the points need the balls of their row"},
        {"points for more balls than the board holds", resealed(changed, "points 6\n", "points 82\n"),
         "damaged: line 9: the row of the points is out of range (0 to 81)"},
        {"a mirror with a number", resealed(changed, "mirror\n", "mirror 2\n"),
         "damaged: line 13: a mirror or count line has no numbers"},
        {"a position without its board", resealed(restored, " " + std::string(81, '1'), ""),
         "damaged: line 6: the position needs a score, the extra balls owed and a board"},
        {"a short position", resealed(restored, std::string(81, '1'), std::string(80, '1')),
         "damaged: line 6: the position needs a score, the extra balls owed and a board"},
        {"a position with an unknown ball", resealed(restored, std::string(81, '1'), "X" + std::string(80, '1')),
         "damaged: line 6: the position holds an unknown ball"},
        {"a position's score with a leading zero", resealed(restored, "position 120", "position 0120"),
         "damaged: line 6: the position's score has a leading zero"},
        {"a position and the owed balls", resealed(restored, "position", "owed 0\nposition"),
         "damaged: line 7: the seeds of the first balls are missing"},
    };
    for (const auto& c : cases) {
        const replay_file::ReadResult result = replay_file::read(c.bytes);
        EXPECT_FALSE(result.record) << c.name;
        EXPECT_EQ(result.problem, c.problem) << c.name;
    }
}

}  // namespace
