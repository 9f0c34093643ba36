/*
 * Turns a game record into lines of text that end in a check value, and turns such text back into
 * a record. The writer puts the items in a fixed order, and the reader takes them in the same
 * order, so the two must change together. Reading first settles size, format version and check
 * value over the raw bytes, then hands the lines to a parser that stops at the first problem and
 * names its line. Seeds are stored as differences from the seed before, across lines, so both
 * sides carry one running seed from the first seeds through the moves.
 */
#include "engine/ReplayFile.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace replay_file {
namespace {

// 2^40 - 1 is 1099511627775, which has 13 digits.
constexpr std::int64_t kLargestSeed = (std::int64_t{1} << 40) - 1;
constexpr std::int64_t kLargestState = 0xFFFFFFFF;
constexpr std::int64_t kLargestCount = std::numeric_limits<int>::max();  // score and owed balls, as the game keeps them
constexpr std::size_t kLongestNumber = 13;                               // the digits of the largest seed
constexpr std::size_t kLongestProgramVersion = 32;
constexpr std::size_t kCheckDigits = 8;
constexpr std::string_view kMagic = "orbeline-replay";
constexpr std::string_view kBoardCharacters = "01234567JDQB";

// Entry n is what eight single-bit CRC steps make of the byte n, so that check_value can take a
// whole byte at a time. The bits run lowest first, hence the shifts to the right. Entry 0 is 0 and
// entry 1 is 0x77073096.
std::array<std::uint32_t, 256> crc_table()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// Fills the digits from the last to the first, four bits a turn, so that small values keep their
// leading zeros: 0x1a becomes "0000001a". The reader compares this text as it stands, so width and
// letter case matter.
std::string check_text(std::string_view bytes)
{
    constexpr std::string_view kHex = "0123456789abcdef";
    std::uint32_t value = check_value(bytes);
    std::string text(kCheckDigits, '0');
    for (std::size_t at = kCheckDigits; at > 0; value >>= 4)
        text[--at] = kHex[value & 0xFU];
    return text;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Eight lower-case hexadecimal digits, as the writer writes a check value.
bool is_check_text(std::string_view text)
{
    return text.size() == kCheckDigits
        && std::all_of(text.begin(), text.end(), [](char c) { return is_digit(c) || (c >= 'a' && c <= 'f'); });
}

// Puts a space before each difference, so an empty list adds nothing to the line. With `previous`
// at 1000, the seeds 1000, 1003 and 990 give " +0 +3 -13". `previous` is left at the last seed,
// where the next line with seeds goes on.
std::string seed_tokens(const std::vector<std::int64_t>& seeds, std::int64_t& previous)
{
    std::string text;
    for (std::int64_t seed : seeds) {
        const std::int64_t delta = seed - previous;
        // A negative difference gets its minus from to_string; the plus has to be added here, as
        // the reader refuses a seed without a sign.
        text += delta >= 0 ? " +" : " ";
        text += std::to_string(delta);
        previous = seed;
    }
    return text;
}

// Just a move carries seeds, so the other kinds leave `previous` as it was, and the next move
// counts on from the last move that had any.
std::string step_line(const RecordedStep& step, std::int64_t& previous)
{
    switch (step.kind) {
    case RecordedStep::Kind::Move:
        return "m " + std::to_string(step.from) + ' ' + std::to_string(step.to) + seed_tokens(step.seeds, previous)
            + '\n';
    case RecordedStep::Kind::Undo: return "u\n";
    case RecordedStep::Kind::AddPoints: return "points " + std::to_string(step.balls) + '\n';
    case RecordedStep::Kind::Mirror: return "mirror\n";
    case RecordedStep::Kind::CountBalls: return "count\n";
    }
    return {};
}

// A number as the writer writes it: digits with no leading zero, and for a
// seed's difference a sign, '+' from zero up. A number longer than any in
// range is too long, its value unknown.
struct Number {
    enum class Form { Written, NotANumber, LeadingZero, MinusZero, TooLong };

    Form form = Form::NotANumber;
    std::int64_t value = 0;
};

// Tells the ways a word can be wrong apart, so that callers can name the problem. As a signed
// number, "+0" is Written, "-0" is MinusZero, "+07" is LeadingZero, and "7" and "+" are
// NotANumber. Without `signed_number` a sign is no digit, so "-7" is NotANumber.
Number number(std::string_view word, bool signed_number)
{
    std::string_view digits = word;
    const bool minus = signed_number && word.starts_with('-');
    if (signed_number) {
        if (!word.starts_with('+') && !minus)
            return {};
        digits.remove_prefix(1);
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit))
        return {};
    if (digits.size() > 1 && digits.front() == '0')
        return {Number::Form::LeadingZero};
    if (digits == "0" && minus)
        return {Number::Form::MinusZero};
    // At most 13 digits reach the sum below, so it stays under 10^13 and cannot overflow 64 bits.
    if (digits.size() > kLongestNumber)
        return {Number::Form::TooLong};
    std::int64_t value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return {Number::Form::Written, minus ? -value : value};
}

// The pieces of the text between separators, as views into it.
std::vector<std::string_view> split_at(std::string_view text, char separator)
{
    // Empty pieces are kept: "a  b" gives "a", "" and "b", and an empty text gives one empty
    // piece. So the result has at least one piece, which lets callers read words[0], and a doubled
    // or trailing space changes the word count and fails the line.
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(separator, at);
        pieces.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos)
            return pieces;
        at = end + 1;
    }
}

// Reads the lines of a file whose check value matched, in their order.
class Parser {
public:
    // The lines are views into the bytes given to read(), which must stay alive while the parser
    // works. Texts that go into the record are copied.
    Parser(std::vector<std::string_view> lines, int version) : lines_(std::move(lines)), version_(version) {}

    ReadResult parse()
    {
        GameRecord record;
        // The chain stops at the first reader that fails, which keeps failure_ at the first
        // problem. The order here is the order of the lines in the file.
        if (!(read_program(record) && read_mode(record) && read_start(record) && read_preview(record)
              && read_beginning(record) && read_steps(record) && read_ending(record)))
            return {std::nullopt, "damaged: " + failure_};
        return {std::move(record), {}};
    }

private:
    using Words = std::vector<std::string_view>;

    // What a number read as one item of the record is called in a problem.
    struct Item {
        const char* missing;  // the problem when it is no number at all
        const char* name;
        // The largest value allowed, itself included; the smallest is 0 for each item.
        std::int64_t largest;
    };

    // Moves current_ although it is const, so that a failure found at the end names the line where
    // the missing item should have stood, which is the check line.
    bool at_end() const
    {
        current_ = next_;
        return next_ >= lines_.size();
    }
    // Has no bounds check: at_end() must have said no first. The same holds for take().
    std::string_view peek() const
    {
        current_ = next_;
        return lines_[next_];
    }
    Words take()
    {
        // Stays on the line taken while next_ moves past it, so problems found later in its words
        // still name that line.
        current_ = next_;
        return split_at(lines_[next_++], ' ');
    }

    // Names the line last looked at, counted in the file, whose first line
    // (the version) is not among these.
    bool fail(const std::string& what)
    {
        failure_ = "line " + std::to_string(current_ + 2) + ": " + what;
        return false;
    }

    // The next line, split into words, when it starts with `keyword`.
    std::optional<Words> line(std::string_view keyword)
    {
        // A line that does not match is left unread, and current_ points at it, so the caller's
        // failure names the line that stands in the place of the expected one.
        if (!next_is(keyword))
            return std::nullopt;
        return take();
    }

    bool next_is(std::string_view keyword) const
    {
        if (at_end())
            return false;
        const std::string_view text = peek();
        // The keyword must be the whole first word; otherwise "m" would also match a "mirror"
        // line.
        return text.starts_with(keyword) && (text.size() == keyword.size() || text[keyword.size()] == ' ');
    }

    // The word as a whole number from 0 to the item's largest; a word that is
    // none, or none as the writer writes it, fails the line.
    std::optional<std::int64_t> whole(const std::optional<std::string_view>& word, const Item& item)
    {
        // A missing word counts as no number, so a missing line or a wrong word count ends in the
        // item's `missing` message without a check in the caller.
        const Number read = word ? number(*word, false) : Number{};
        switch (read.form) {
        case Number::Form::NotANumber:
        case Number::Form::MinusZero: fail(item.missing); return std::nullopt;
        case Number::Form::LeadingZero: fail(std::string(item.name) + " has a leading zero"); return std::nullopt;
        // Shares the range message below, as a number of 14 digits or more is above the largest
        // value of any item.
        case Number::Form::TooLong: break;
        case Number::Form::Written:
            if (read.value <= item.largest)
                return read.value;
            break;
        }
        fail(std::string(item.name) + " is out of range (0 to " + std::to_string(item.largest) + ")");
        return std::nullopt;
    }

    // The count must match exactly, so surplus words are treated like a missing one. `index` must
    // be below `count`. The view returned points into the file's text, so it outlives the word
    // list.
    static std::optional<std::string_view> word_at(const std::optional<Words>& words, std::size_t count,
                                                   std::size_t index)
    {
        if (!words || words->size() != count)
            return std::nullopt;
        return (*words)[index];
    }
    static std::optional<std::string_view> word_at(const Words& words, std::size_t count, std::size_t index)
    {
        // Wrapping the words in an optional picks the other overload; passing them as they are
        // would call this one again without end.
        return word_at(std::optional<Words>(words), count, index);
    }

    bool read_program(GameRecord& record)
    {
        const auto words = line("program");
        if (!words || words->size() != 2 || (*words)[1].empty() || (*words)[1].size() > kLongestProgramVersion)
            return fail("the program version is missing");
        // Printable ASCII without the space. A byte above 127 fails on either side of the test,
        // whether char is signed or not.
        for (char c : (*words)[1])
            if (c < '!' || c > '~')
                return fail("the program version is not plain text");
        record.program_version = std::string((*words)[1]);
        return true;
    }

    bool read_mode(GameRecord& record)
    {
        const auto words = line("mode");
        const auto mode = words && words->size() == 2 ? mode_from_name((*words)[1]) : std::nullopt;
        if (!mode)
            return fail("the mode is missing or unknown");
        record.mode = *mode;
        return true;
    }

    bool read_start(GameRecord& record)
    {
        const auto start = whole(word_at(line("start"), 2, 1),
                                 {"the generator's start is missing", "the generator's start", kLargestState});
        if (!start)
            return false;
        record.start_seed = *start;
        return true;
    }

    bool read_preview(GameRecord& record)
    {
        const auto words = line("preview");
        if (!words || words->size() != 3 || !is_balls((*words)[1], GameRecord::kPreviewSlots))
            return fail("the preview is missing");
        // The slot is an index, so the largest is one below the number of slots.
        const auto slot
            = whole((*words)[2],
                    {"the preview is missing", "the preview's slot that drops first", GameRecord::kPreviewSlots - 1});
        if (!slot)
            return false;
        record.preview = std::string((*words)[1]);
        record.preview_slot = static_cast<int>(*slot);
        return true;
    }

    // A new board (the balls owed and the first drop), or from version 2 on
    // the position a restored game went on from.
    bool read_beginning(GameRecord& record)
    {
        // In a file of the older version a position line is not recognised, and read_owed reports
        // the owed balls as missing.
        if (version_ >= GameRecord::kChangedFormatVersion && next_is("position"))
            return read_position(record);
        return read_owed(record) && read_first(record);
    }

    // Leaves previous_seed_ at 0, so the first seed of the first move is written in full, as a "+"
    // number counted from 0. The writer starts from 0 in the same way.
    bool read_position(GameRecord& record)
    {
        const Words words = take();
        constexpr const char* kShape = "the position needs a score, the extra balls owed and a board";
        if (words.size() != 4)
            return fail(kShape);
        const auto score = whole(words[1], {kShape, "the position's score", kLargestCount});
        // The second number is read just when the first was good, so a second failure cannot
        // replace the first message. An empty `extra` therefore stands for either failing.
        const auto extra
            = score ? whole(words[2], {kShape, "the position's extra balls", kLargestCount}) : std::nullopt;
        if (!extra)
            return false;
        // The length is checked before the characters, so that a board of the wrong size is
        // reported as a wrong shape and not as an unknown ball.
        if (words[3].size() != GameRecord::kSquares)
            return fail(kShape);
        if (!is_balls(words[3], GameRecord::kSquares))
            return fail("the position holds an unknown ball");
        record.position = StartPosition{std::string(words[3]), static_cast<int>(*score), static_cast<int>(*extra)};
        return true;
    }

    bool read_owed(GameRecord& record)
    {
        const auto owed = whole(word_at(line("owed"), 2, 1),
                                {"the owed balls are missing", "the number of owed balls", kLargestCount});
        if (!owed)
            return false;
        record.owed_balls = static_cast<int>(*owed);
        return true;
    }

    static bool is_balls(std::string_view text, std::size_t count)
    {
        return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) {
                   return kBoardCharacters.find(c) != std::string_view::npos;
               });
    }

    bool read_first(GameRecord& record)
    {
        const auto words = line("first");
        if (!words)
            return fail("the seeds of the first balls are missing");
        // Word 0 is the keyword. A line with "first" alone is valid and gives no seeds.
        return read_seeds(*words, 1, record.first_seeds);
    }

    // Any number of seeds: a drop takes one for each ball it goes for, three
    // and every extra ball the score has earned.
    bool read_seeds(const Words& words, std::size_t from, std::vector<std::int64_t>& seeds)
    {
        // `from` must not exceed the number of words, or the subtraction wraps round. A "first"
        // line has at least one word, and read_move checks for three.
        seeds.reserve(words.size() - from);
        for (std::size_t k = from; k < words.size(); ++k) {
            const Number delta = number(words[k], true);
            switch (delta.form) {
            case Number::Form::NotANumber: return fail("a seed is not a number of seconds");
            case Number::Form::LeadingZero: return fail("a seed has a leading zero");
            case Number::Form::MinusZero: return fail("a seed that repeats the one before is written -0, not +0");
            case Number::Form::TooLong: return fail(seed_out_of_range());
            case Number::Form::Written: break;
            }
            // The range applies to the seed itself, not to the difference: after 1000, "-1001"
            // would give -1 and fails. Both terms have at most 13 digits, so the sum cannot
            // overflow.
            if (previous_seed_ + delta.value < 0 || previous_seed_ + delta.value > kLargestSeed)
                return fail(seed_out_of_range());
            // Kept between calls, so the next line's seeds count on from here.
            previous_seed_ += delta.value;
            seeds.push_back(previous_seed_);
        }
        return true;
    }

    static std::string seed_out_of_range()
    {
        return "a seed is out of range (0 to " + std::to_string(kLargestSeed) + ")";
    }

    // A line that is no step of this version ends the steps without a message. read_ending then
    // meets it where the score should be and reports the score as missing.
    bool next_is_step() const
    {
        if (next_is("u") || next_is("m"))
            return true;
        return version_ >= GameRecord::kChangedFormatVersion
            && (next_is("points") || next_is("mirror") || next_is("count"));
    }

    bool read_steps(GameRecord& record)
    {
        while (next_is_step()) {
            // Checked before the line is taken, so exactly kMaxSteps steps are accepted and the
            // next one fails, with its own line named.
            if (static_cast<int>(record.steps.size()) >= kMaxSteps)
                return fail("more than " + std::to_string(kMaxSteps) + " moves");
            const Words words = take();
            RecordedStep step;
            if (words[0] == "m") {
                if (!read_move(words, step))
                    return false;
            } else if (!read_other_step(words, step)) {
                return false;
            }
            record.steps.push_back(std::move(step));
        }
        return true;
    }

    // A taking back, or a developer control's change.
    bool read_other_step(const Words& words, RecordedStep& step)
    {
        if (words[0] == "points") {
            const auto balls
                = whole(word_at(words, 2, 1),
                        {"the points need the balls of their row", "the row of the points", GameRecord::kLargestRow});
            if (!balls)
                return false;
            step.kind = RecordedStep::Kind::AddPoints;
            step.balls = static_cast<int>(*balls);
            return true;
        }
        // Even a trailing space fails here: "u " splits into "u" and an empty word.
        if (words.size() != 1)
            return fail(words[0] == "u" ? "a taking back has no squares" : "a mirror or count line has no numbers");
        // The last case needs no test, as next_is_step lets no other keyword through to this
        // place.
        step.kind = words[0] == "u" ? RecordedStep::Kind::Undo
            : words[0] == "mirror"  ? RecordedStep::Kind::Mirror
                                    : RecordedStep::Kind::CountBalls;
        return true;
    }

    // Reads "m", the two squares and then any seeds, so "m 3 12 +5" moves from 3 to 12 with one
    // seed, 5 above the seed before. Just the range of the squares is checked, not whether the
    // board allows the move.
    bool read_move(const Words& words, RecordedStep& step)
    {
        if (words.size() < 3)
            return fail("a move needs two squares from 0 to 80");
        const Item square{"a move needs two squares from 0 to 80", "a square", GameRecord::kSquares - 1};
        const auto from = whole(words[1], square);
        // Read just when `from` was good, which keeps the message of the first bad square.
        const auto to = from ? whole(words[2], square) : std::nullopt;
        if (!to)
            return false;
        step.from = static_cast<int>(*from);
        step.to = static_cast<int>(*to);
        return read_seeds(words, 3, step.seeds);
    }

    bool read_ending(GameRecord& record)
    {
        // The line is optional and stands just for "no", as the writer leaves it out for a
        // replayable game. The full comparison turns down any other text after the keyword.
        if (next_is("replayable")) {
            if (peek() != "replayable no")
                return fail("replayable can only be no");
            take();
            record.replayable = false;
        }
        const auto score = whole(word_at(line("score"), 2, 1), {"the score is missing", "the score", kLargestCount});
        if (!score)
            return false;
        record.score = static_cast<int>(*score);
        const auto board_words = line("board");
        if (!board_words || board_words->size() != 2 || (*board_words)[1].size() != GameRecord::kSquares)
            return fail("the board is missing");
        if (!is_balls((*board_words)[1], GameRecord::kSquares))
            return fail("the board holds an unknown ball");
        record.board = std::string((*board_words)[1]);
        // Whatever stands between the board and the check line is refused, even an empty line.
        if (!at_end())
            return fail("an unknown line");
        return true;
    }

    std::vector<std::string_view> lines_;
    int version_;
    // The first line not taken yet; next_ - 1 is the last one taken.
    std::size_t next_ = 0;
    // The line a failure names. Mutable because the const look-ahead methods set it too.
    mutable std::size_t current_ = 0;
    std::string failure_;
    // The last seed read, as a full value; 0 before the first.
    std::int64_t previous_seed_ = 0;
};

}  // namespace

// Starts from all ones and inverts at the end, as CRC-32 does. An empty input gives 0, and
// "123456789" gives 0xcbf43926.
std::uint32_t check_value(std::string_view bytes)
{
    // Built on the first call and kept for the later ones.
    static const std::array<std::uint32_t, 256> kTable = crc_table();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (char byte : bytes)
        crc = kTable[(crc ^ static_cast<unsigned char>(byte)) & 0xFFU] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

// Writes the fields as they are, without checking them against the reader's limits.
std::string write(const GameRecord& record)
{
    std::string text = std::string(kMagic) + ' ' + std::to_string(record.format_version()) + '\n';
    text += "program " + record.program_version + '\n';
    text += "mode " + std::string(mode_name(record.mode)) + '\n';
    text += "start " + std::to_string(record.start_seed) + '\n';
    text += "preview " + record.preview + ' ' + std::to_string(record.preview_slot) + '\n';
    // Shared by the first seeds and the moves, as the parser's previous_seed_ is.
    std::int64_t previous = 0;
    if (const std::optional<StartPosition>& position = record.position) {
        text += "position " + std::to_string(position->score) + ' ' + std::to_string(position->extra_balls) + ' '
            + position->board + '\n';
    } else {
        text += "owed " + std::to_string(record.owed_balls) + '\n';
        text += "first" + seed_tokens(record.first_seeds, previous) + '\n';
    }
    for (const RecordedStep& step : record.steps)
        text += step_line(step, previous);
    if (!record.replayable)
        text += "replayable no\n";
    text += "score " + std::to_string(record.score) + '\n';
    text += "board " + record.board + '\n';
    // The check value covers each byte before the word "check", including the version line and the
    // line feed ahead of it.
    return text + "check " + check_text(text) + '\n';
}

ReadResult read(std::string_view bytes)
{
    if (bytes.size() > static_cast<std::size_t>(kMaxBytes))
        return {std::nullopt, "damaged: larger than " + std::to_string(kMaxBytes) + " bytes"};
    const std::size_t first_end = bytes.find('\n');
    const std::vector<std::string_view> magic = split_at(bytes.substr(0, first_end), ' ');
    // The limit of 9 characters keeps the version within an int and the message below short.
    if (first_end == std::string_view::npos || magic.size() != 2 || magic[0] != kMagic
        || number(magic[1], false).form == Number::Form::NotANumber || magic[1].size() > 9)
        return {std::nullopt, "damaged: not a replay file"};
    // Tested before the ending and the check value, so a file of an unsupported version is
    // reported as such and not as damaged. "01" counts as an unknown version too, for its leading
    // zero.
    const Number version = number(magic[1], false);
    if (version.form != Number::Form::Written
        || (version.value != GameRecord::kFormatVersion && version.value != GameRecord::kChangedFormatVersion))
        return {std::nullopt, "unknown version " + std::string(magic[1])};
    // The offsets below count on this last line feed.
    if (!bytes.ends_with('\n'))
        return {std::nullopt, "damaged: the file is cut short"};
    // Searches backwards from just before the last line feed, so the last check line is the one
    // found. The line feed in the pattern ties the word to the start of a line.
    const std::size_t check_line = bytes.rfind("\ncheck ", bytes.size() - 2);
    if (check_line == std::string_view::npos)
        return {std::nullopt, "damaged: the check value is missing"};
    const std::size_t check_at = check_line + 1;
    // Skips the 6 characters of "check " and leaves out the last line feed, 7 in all: a line of 15
    // bytes leaves the 8 digits. The length cannot drop below 0, as the match ends before that
    // line feed.
    const std::string_view check = bytes.substr(check_at + 6, bytes.size() - check_at - 7);
    // Lines after the check line are no part of what it checks: it cannot match.
    if (check.find('\n') == std::string_view::npos && !is_check_text(check))
        return {std::nullopt,
                "damaged: the check value is not " + std::to_string(kCheckDigits) + " lower-case hexadecimal digits"};
    if (check != check_text(bytes.substr(0, check_at)))
        return {std::nullopt, "damaged: the check value does not match"};
    // Ends before the line feed ahead of the check line; with it the split would add an empty last
    // line, which the parser would refuse.
    std::vector<std::string_view> lines = split_at(bytes.substr(0, check_at - 1), '\n');
    // The version line has been dealt with; the parser's line numbers count on its being gone.
    lines.erase(lines.begin());
    return Parser(std::move(lines), static_cast<int>(version.value)).parse();
}

}  // namespace replay_file
