/*
 * Turns a recorded game into a text file of lines and reads such a file back, accepting only the
 * spelling the writer uses. write() puts down a version line, one keyword line per item and a
 * closing check line computed over all the text before it. read() goes the other way in stages:
 * size, version line, final line end, check value, and only then the Parser, which takes the
 * remaining lines in the writer's order and stops at the first problem. Seeds are stored as
 * differences, so both sides carry a running previous seed, starting at 0, from the first balls
 * through every move.
 */
#include "protocol/ReplayFile.h"

#include <QList>
#include <algorithm>
#include <array>
#include <limits>

namespace protocol::replay_file {
namespace {

// 2^40 - 1 is 1,099,511,627,775, which has 13 digits. kLongestNumber must grow along with this
// limit, or number() would turn away valid seeds as too long.
constexpr std::int64_t kLargestSeed = (std::int64_t{1} << 40) - 1;
constexpr std::int64_t kLargestState = 0xFFFFFFFF;
constexpr std::int64_t kLargestCount = std::numeric_limits<int>::max();  // score and owed balls, as the game keeps them
constexpr qsizetype kLongestNumber = 13;                                 // the digits of the largest seed
constexpr qsizetype kLongestProgramVersion = 32;
// A 32-bit check value takes eight hexadecimal digits of four bits each.
constexpr qsizetype kCheckDigits = 8;
const QByteArray kMagic = QByteArrayLiteral("orbeline-replay");
const QByteArray kBoardCharacters = QByteArrayLiteral("01234567JDQB");

// One entry per byte value: what eight steps of the reflected CRC-32 make of it, so that
// check_value() can take a whole byte at a time. For n = 128, seven plain shifts leave 1, and the
// eighth step turns that into 0xEDB88320.
std::array<quint32, 256> crc_table()
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// Pads with zeros on the left, since number() drops them: 0x1a2b becomes "00001a2b".
// is_check_text() and the comparison in read() rely on this fixed width and on the lower-case
// digits.
QByteArray check_text(QByteArrayView bytes)
{
    return QByteArray::number(check_value(bytes), 16).rightJustified(kCheckDigits, '0');
}

// Eight lower-case hexadecimal digits, as the writer writes a check value.
bool is_check_text(QByteArrayView text)
{
    return text.size() == kCheckDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Writes each seed as its signed distance from the one before. With previous at 0, the seeds 100,
// 103, 103, 101 give " +100 +3 +0 -2". The caller passes the same previous on to the next line,
// because Parser::read_seeds() adds the differences up across lines; starting again at 0 in
// between would shift every later seed.
QByteArray seed_tokens(const std::vector<std::int64_t>& seeds, std::int64_t& previous)
{
    QByteArray text;
    for (std::int64_t seed : seeds) {
        const std::int64_t delta = seed - previous;
        // QByteArray::number() brings its own minus sign, so only the plus has to be added, also
        // for a difference of 0.
        text += ' ' + QByteArray(delta >= 0 ? "+" : "") + QByteArray::number(delta);
        previous = seed;
    }
    return text;
}

// A number as the writer writes it: digits with no leading zero, and for a
// seed's difference a sign, '+' from zero up. A number longer than any in
// range is too long, its value unknown.
struct Number {
    // Each way of being wrong has a form of its own, so that the parser can word the problem to
    // fit.
    enum class Form { Written, NotANumber, LeadingZero, MinusZero, TooLong };

    Form form = Form::NotANumber;
    std::int64_t value = 0;
};

// The order of the tests decides which form is reported: "-007" is a LeadingZero, "-0" a
// MinusZero, and fourteen digits starting with 0 a LeadingZero, not TooLong. Without signed_number
// a sign is just a character that is no digit, so "-5" is NotANumber.
Number number(QByteArrayView word, bool signed_number)
{
    QByteArrayView digits = word;
    if (signed_number) {
        if (!word.startsWith('+') && !word.startsWith('-'))
            return {};
        digits = word.sliced(1);
    }
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    if (digits.size() > 1 && digits.front() == '0')
        return {Number::Form::LeadingZero};
    if (digits == "0" && word.startsWith('-'))
        return {Number::Form::MinusZero};
    if (digits.size() > kLongestNumber)
        return {Number::Form::TooLong};
    // At most 13 digits are left here, so the conversion cannot overflow 64 bits.
    const std::int64_t value = digits.toLongLong();
    return {Number::Form::Written, word.startsWith('-') ? -value : value};
}

// The pieces of the text between separators, as views into it.
QList<QByteArrayView> split_at(QByteArrayView text, char separator)
{
    // Empty pieces are kept: "a  b" gives three, and an empty text gives one. So there is at least
    // one piece to index, and a doubled or trailing blank shows up as an extra word that the
    // callers' checks turn down.
    QList<QByteArrayView> pieces;
    for (qsizetype at = 0;;) {
        const qsizetype end = text.indexOf(separator, at);
        pieces.push_back(text.sliced(at, (end < 0 ? text.size() : end) - at));
        if (end < 0)
            return pieces;
        at = end + 1;
    }
}

// Reads the lines of a file whose check value matched, in their order.
class Parser {
public:
    // The lines are views, so the bytes they point into must outlive the parser. The record itself
    // gets copies.
    explicit Parser(QList<QByteArrayView> lines) : lines_(std::move(lines)) {}

    ReadResult parse()
    {
        // The && chain fixes the order of the lines and ends at the first reader that fails, so
        // failure_ holds that reader's problem. Only form and ranges are judged here; the moves
        // are not played.
        GameRecord record;
        if (!(read_program(record) && read_mode(record) && read_start(record) && read_preview(record)
              && read_owed(record) && read_first(record) && read_steps(record) && read_ending(record)))
            return {std::nullopt, QStringLiteral("damaged: ") + failure_};
        return {std::move(record), {}};
    }

private:
    // What a number read as one item of the record is called in a problem.
    struct Item {
        const char* missing;  // the problem when it is no number at all
        const char* name;
        std::int64_t largest;
    };

    // Notes the position even when nothing is left. A file that ends too early thus reports the
    // number of its check line, where the expected line should have stood.
    bool at_end() const
    {
        current_ = next_;
        return next_ >= lines_.size();
    }
    QByteArrayView peek() const
    {
        current_ = next_;
        return lines_[next_];
    }
    // Needs a line to be left; the callers make sure of that through next_is(). current_ stays on
    // the line taken while next_ moves on, so a problem found in its words still names that line.
    QList<QByteArrayView> take()
    {
        current_ = next_;
        return split_at(lines_[next_++], ' ');
    }

    // Names the line last looked at, counted in the file, whose first line
    // (the version) is not among these.
    bool fail(const QString& what)
    {
        // Index 0 is the file's second line, hence the 2: one for the version line and one for
        // counting from 1.
        failure_ = QStringLiteral("line %1: %2").arg(current_ + 2).arg(what);
        return false;
    }

    // The next line, split into words, when it starts with `keyword`.
    std::optional<QList<QByteArrayView>> line(const char* keyword)
    {
        // A line with another keyword is not consumed.
        if (!next_is(keyword))
            return std::nullopt;
        return take();
    }

    bool next_is(const char* keyword) const
    {
        if (at_end())
            return false;
        const QByteArrayView text = peek();
        const QByteArrayView word(keyword);
        // The keyword must be the whole first word, or else the step keyword "m" would also match
        // a line starting with "mode". A bare keyword counts too, as in "first" without seeds.
        return text.startsWith(word) && (text.size() == word.size() || text[word.size()] == ' ');
    }

    // The word as a whole number from 0 to the item's largest; a word that is
    // none, or none as the writer writes it, fails the line.
    std::optional<std::int64_t> whole(const std::optional<QByteArrayView>& word, const Item& item)
    {
        // A missing line or word arrives as nullopt and becomes the default Number, which is
        // NotANumber, so it gets the item's "missing" problem.
        const Number read = word ? number(*word, false) : Number{};
        switch (read.form) {
        case Number::Form::NotANumber:
        case Number::Form::MinusZero: fail(QString::fromLatin1(item.missing)); return std::nullopt;
        case Number::Form::LeadingZero:
            fail(QStringLiteral("%1 has a leading zero").arg(QLatin1String(item.name)));
            return std::nullopt;
        // Too many digits and a value above the largest both leave the switch for the range
        // problem below.
        case Number::Form::TooLong: break;
        case Number::Form::Written:
            if (read.value <= item.largest)
                return read.value;
            break;
        }
        fail(QStringLiteral("%1 is out of range (0 to %2)").arg(QLatin1String(item.name)).arg(item.largest));
        return std::nullopt;
    }

    // Wants the exact number of words, so "start 5 6" fails just as a bare "start" does.
    static std::optional<QByteArrayView> word_at(const std::optional<QList<QByteArrayView>>& words, qsizetype count,
                                                 qsizetype index)
    {
        if (!words || words->size() != count)
            return std::nullopt;
        return words->at(index);
    }

    bool read_program(GameRecord& record)
    {
        const auto words = line("program");
        if (!words || words->size() != 2 || words->at(1).isEmpty() || words->at(1).size() > kLongestProgramVersion)
            return fail(QStringLiteral("the program version is missing"));
        // The range leaves out blanks, control characters and bytes above 126. Those from 128 up
        // are turned down whether char is signed or not: they are either negative or larger than
        // '~'.
        for (char c : words->at(1))
            if (c < '!' || c > '~')
                return fail(QStringLiteral("the program version is not plain text"));
        record.program_version = QString::fromLatin1(words->at(1));
        return true;
    }

    bool read_mode(GameRecord& record)
    {
        const auto words = line("mode");
        const auto mode
            = words && words->size() == 2 ? mode_from_name(QString::fromLatin1(words->at(1))) : std::nullopt;
        if (!mode)
            return fail(QStringLiteral("the mode is missing or unknown"));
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
        // The length and characters of the balls are settled before the slot is read as a number.
        // Slots count from 0, so the largest is one less than kPreviewSlots.
        if (!words || words->size() != 3 || !is_balls(words->at(1), GameRecord::kPreviewSlots))
            return fail(QStringLiteral("the preview is missing"));
        const auto slot
            = whole(words->at(2),
                    {"the preview is missing", "the preview's slot that drops first", GameRecord::kPreviewSlots - 1});
        if (!slot)
            return false;
        record.preview = words->at(1).toByteArray();
        record.preview_slot = static_cast<int>(*slot);
        return true;
    }

    bool read_owed(GameRecord& record)
    {
        const auto owed = whole(word_at(line("owed"), 2, 1),
                                {"the owed balls are missing", "the number of owed balls", kLargestCount});
        if (!owed)
            return false;
        // The cast loses nothing, as kLargestCount is the largest int.
        record.owed_balls = static_cast<int>(*owed);
        return true;
    }

    static bool is_balls(QByteArrayView text, qsizetype count)
    {
        return text.size() == count
            && std::all_of(text.begin(), text.end(), [](char c) { return kBoardCharacters.contains(c); });
    }

    bool read_first(GameRecord& record)
    {
        const auto words = line("first");
        if (!words)
            return fail(QStringLiteral("the seeds of the first balls are missing"));
        // Starts at word 1, behind the keyword. A line with the keyword alone gives an empty list.
        return read_seeds(*words, 1, record.first_seeds);
    }

    // Any number of seeds: a drop takes one for each ball it goes for, three
    // and every extra ball the score has earned.
    bool read_seeds(const QList<QByteArrayView>& words, qsizetype from, std::vector<std::int64_t>& seeds)
    {
        seeds.reserve(static_cast<std::size_t>(words.size() - from));
        for (qsizetype k = from; k < words.size(); ++k) {
            const Number delta = number(words[k], true);
            switch (delta.form) {
            case Number::Form::NotANumber: return fail(QStringLiteral("a seed is not a number of seconds"));
            case Number::Form::LeadingZero: return fail(QStringLiteral("a seed has a leading zero"));
            case Number::Form::MinusZero:
                return fail(QStringLiteral("a seed that repeats the one before is written -0, not +0"));
            case Number::Form::TooLong: return fail(seed_out_of_range());
            case Number::Form::Written: break;
            }
            // The range applies to the running sum, not to the difference: after seed 100, "-100"
            // gives 0 and is fine, while "-101" is out of range. Both terms are below 10^13, so
            // the sum cannot overflow.
            if (previous_seed_ + delta.value < 0 || previous_seed_ + delta.value > kLargestSeed)
                return fail(seed_out_of_range());
            previous_seed_ += delta.value;
            seeds.push_back(previous_seed_);
        }
        return true;
    }

    static QString seed_out_of_range() { return QStringLiteral("a seed is out of range (0 to %1)").arg(kLargestSeed); }

    bool read_steps(GameRecord& record)
    {
        // The first line that is neither "u" nor "m" ends the steps and is left for read_ending().
        // A game without steps is valid.
        while (next_is("u") || next_is("m")) {
            // Tested before the line is taken, so the problem names the first line too many. Undos
            // count as steps too.
            if (static_cast<int>(record.steps.size()) >= kMaxSteps)
                return fail(QStringLiteral("more than %1 moves").arg(kMaxSteps));
            const QList<QByteArrayView> words = take();
            RecordedStep step;
            if (words[0] == "u") {
                if (words.size() != 1)
                    return fail(QStringLiteral("a taking back has no squares"));
                step.kind = RecordedStep::Kind::Undo;
            } else if (!read_move(words, step)) {
                return false;
            }
            record.steps.push_back(std::move(step));
        }
        return true;
    }

    bool read_move(const QList<QByteArrayView>& words, RecordedStep& step)
    {
        if (words.size() < 3)
            return fail(QStringLiteral("a move needs two squares from 0 to 80"));
        const Item square{"a move needs two squares from 0 to 80", "a square", GameRecord::kSquares - 1};
        const auto from = whole(words[1], square);
        // The second square is read only when the first was good; otherwise its problem would
        // replace the one already noted.
        const auto to = from ? whole(words[2], square) : std::nullopt;
        if (!to)
            return false;
        step.from = static_cast<int>(*from);
        step.to = static_cast<int>(*to);
        // Words 0 to 2 are the keyword and the squares, so the seeds begin at word 3. There may be
        // none.
        return read_seeds(words, 3, step.seeds);
    }

    bool read_ending(GameRecord& record)
    {
        // The line is optional, as write() puts it down only for a record that is not replayable.
        // Without it the record keeps its default.
        if (next_is("replayable")) {
            if (peek() != "replayable no")
                return fail(QStringLiteral("replayable can only be no"));
            take();
            record.replayable = false;
        }
        const auto score = whole(word_at(line("score"), 2, 1), {"the score is missing", "the score", kLargestCount});
        if (!score)
            return false;
        record.score = static_cast<int>(*score);
        const auto board_words = line("board");
        if (!board_words || board_words->size() != 2 || board_words->at(1).size() != GameRecord::kSquares)
            return fail(QStringLiteral("the board is missing"));
        if (!is_balls(board_words->at(1), GameRecord::kSquares))
            return fail(QStringLiteral("the board holds an unknown ball"));
        record.board = board_words->at(1).toByteArray();
        // The board must be the last line before the check line; this look ahead also moves
        // current_ to the surplus line, so the problem names it.
        if (!at_end())
            return fail(QStringLiteral("an unknown line"));
        return true;
    }

    QList<QByteArrayView> lines_;
    qsizetype next_ = 0;
    // Mutable because the const methods at_end() and peek() also record which line was looked at.
    mutable qsizetype current_ = 0;
    QString failure_;
    // Lives as long as the parser, since the first seed of a move is relative to the last one read
    // on an earlier line.
    std::int64_t previous_seed_ = 0;
};

}  // namespace

// The usual CRC-32, with all bits set at the start and flipped at the end: "123456789" gives
// cbf43926, and no bytes at all give 0.
quint32 check_value(QByteArrayView bytes)
{
    static const std::array<quint32, 256> kTable = crc_table();
    quint32 crc = 0xFFFFFFFFU;
    for (char byte : bytes)
        crc = kTable[(crc ^ static_cast<quint8>(byte)) & 0xFFU] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

// Puts the fields down as they stand. read() gives the record back only when they keep its limits,
// for example a program version of 1 to 32 printable characters without blanks. A new or moved
// line here needs the same change in Parser::parse().
QByteArray write(const GameRecord& record)
{
    QByteArray text = kMagic + ' ' + QByteArray::number(GameRecord::kFormatVersion) + '\n';
    text += "program " + record.program_version.toLatin1() + '\n';
    text += "mode " + mode_name(record.mode).toLatin1() + '\n';
    text += "start " + QByteArray::number(record.start_seed) + '\n';
    text += "preview " + record.preview + ' ' + QByteArray::number(record.preview_slot) + '\n';
    text += "owed " + QByteArray::number(record.owed_balls) + '\n';
    // Shared by the first balls and all the moves below; an undo has no seeds and leaves it alone.
    std::int64_t previous = 0;
    text += "first" + seed_tokens(record.first_seeds, previous) + '\n';
    for (const RecordedStep& step : record.steps) {
        if (step.kind == RecordedStep::Kind::Undo)
            text += "u\n";
        else
            text += "m " + QByteArray::number(step.from) + ' ' + QByteArray::number(step.to)
                + seed_tokens(step.seeds, previous) + '\n';
    }
    if (!record.replayable)
        text += "replayable no\n";
    text += "score " + QByteArray::number(record.score) + '\n';
    text += "board " + record.board + '\n';
    // The check covers everything so far, including the line end before "check". read() must cut
    // at the same byte.
    return text + "check " + check_text(text) + '\n';
}

ReadResult read(const QByteArray& bytes)
{
    // Comes first, so an oversized input is neither split nor summed.
    if (bytes.size() > kMaxBytes)
        return {std::nullopt, QStringLiteral("damaged: larger than %1 bytes").arg(kMaxBytes)};
    const qsizetype first_end = bytes.indexOf('\n');
    const QList<QByteArray> magic = bytes.left(first_end).split(' ');
    if (first_end < 0 || magic.size() != 2 || magic[0] != kMagic
        || number(magic[1], false).form == Number::Form::NotANumber || magic[1].size() > 9)
        return {std::nullopt, QStringLiteral("damaged: not a replay file")};
    // Judged before the check value, so a file of another version is reported as unknown, not as
    // damaged. "01" also ends up here, as the text is compared and not the number.
    if (magic[1] != QByteArray::number(GameRecord::kFormatVersion))
        return {std::nullopt, QStringLiteral("unknown version %1").arg(QString::fromLatin1(magic[1]))};
    if (!bytes.endsWith('\n'))
        return {std::nullopt, QStringLiteral("damaged: the file is cut short")};
    // Searches from the end for the last check line. The + 1 steps over the line end in the match,
    // so check_at is the offset of the "c"; when nothing is found, -1 becomes 0.
    const qsizetype check_at = bytes.lastIndexOf("\ncheck ", bytes.size() - 2) + 1;
    if (check_at <= 0)
        return {std::nullopt, QStringLiteral("damaged: the check value is missing")};
    // Skips the six characters of "check " and leaves out the final line end, which makes seven
    // fewer than remain from check_at.
    const QByteArrayView check = QByteArrayView(bytes).sliced(check_at + 6, bytes.size() - check_at - 7);
    // Lines after the check line are no part of what it checks: it cannot match.
    if (!check.contains('\n') && !is_check_text(check))
        return {std::nullopt,
                QStringLiteral("damaged: the check value is not %1 lower-case hexadecimal digits").arg(kCheckDigits)};
    if (check != check_text(QByteArrayView(bytes).first(check_at)))
        return {std::nullopt, QStringLiteral("damaged: the check value does not match")};
    // Stops before the line end that precedes the check line, or else the split would add an empty
    // last line, which the parser would reject as unknown.
    QList<QByteArrayView> lines = split_at(QByteArrayView(bytes).first(check_at - 1), '\n');
    // The version line has been dealt with above; Parser::fail() counts on its being gone.
    lines.removeFirst();
    return Parser(std::move(lines)).parse();
}

}  // namespace protocol::replay_file
