/*
 * Turns a GameRecord into the text of a replay file and back: a version line, keyword lines for
 * the values and steps, and a last line with a CRC-32 of all the text before it. read() tests
 * size, version and check value before it hands the lines between the first and the last to
 * Parser, which takes them in one fixed order and stops at the first that does not fit. Seeds are
 * stored as differences, so writer and parser both carry the last seed from line to line, starting
 * at 0.
 */
#include "protocol/ReplayFile.h"

#include <QList>
#include <algorithm>
#include <array>

namespace protocol::replay_file {
namespace {

constexpr qint64 kLargestSeed = qint64{1} << 40;
constexpr qint64 kLargestState = 0xFFFFFFFF;
constexpr int kLargestScore = 999999;
// Enough for kLargestSeed, 1,099,511,627,776, which has 13 digits, and short enough that adding
// such a number to a seed cannot overflow 64 bits.
constexpr qsizetype kLongestNumber = 13;
constexpr qsizetype kLongestProgramVersion = 32;
const QByteArray kMagic = QByteArrayLiteral("orbeline-replay");
const QByteArray kBoardCharacters = QByteArrayLiteral("01234567JDQB");

// Each entry is what the CRC makes of one byte value after its eight bit shifts, so that
// check_value can go byte by byte. The constant is the CRC-32 polynomial with its bits reversed,
// which suits shifting to the right.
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

// Writes each seed as its difference from the one before, and leaves the last in `previous` for
// the next drop. From 0, the seeds 1000, 1000 and 1003 become " +1000 +0 +3"; a later drop at 1010
// starts with " +7". The plus is written out because read_seeds refuses a difference without a
// sign.
QByteArray seed_tokens(const std::vector<qint64>& seeds, qint64& previous)
{
    QByteArray text;
    for (qint64 seed : seeds) {
        const qint64 delta = seed - previous;
        text += ' ' + QByteArray(delta >= 0 ? "+" : "") + QByteArray::number(delta);
        previous = seed;
    }
    return text;
}

// A whole number of up to 13 digits, with a sign when `signed_allowed`.
std::optional<qint64> number(const QByteArray& word, bool signed_allowed)
{
    QByteArray digits = word;
    if (signed_allowed && (digits.startsWith('+') || digits.startsWith('-')))
        digits = digits.mid(1);
    if (digits.isEmpty() || digits.size() > kLongestNumber)
        return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    bool ok = false;
    const qint64 value = word.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// Reads the lines of a file whose check value matched, in their order.
class Parser {
public:
    explicit Parser(QList<QByteArray> lines) : lines_(std::move(lines)) {}

    ReadResult parse()
    {
        GameRecord record;
        // The calls stand in the order of the lines in the file, and && stops at the first that
        // fails, so failure_ holds that one's message.
        if (!(read_program(record) && read_mode(record) && read_start(record) && read_preview(record)
              && read_owed(record) && read_first(record) && read_steps(record) && read_ending(record)))
            return {std::nullopt, QStringLiteral("damaged: ") + failure_};
        return {std::move(record), {}};
    }

private:
    bool at_end() const
    {
        // Looking at a line, as well as taking it, records its index, so that fail() can name a
        // line that was refused without being taken.
        current_ = next_;
        return next_ >= lines_.size();
    }
    const QByteArray& peek() const
    {
        current_ = next_;
        return lines_[next_];
    }
    QList<QByteArray> take()
    {
        current_ = next_;
        // The caller must know that a line is left. The split keeps empty words, so a doubled
        // space adds a word and does not pass unnoticed.
        return lines_[next_++].split(' ');
    }

    // Names the line last looked at, counted in the file, whose first line
    // (the version) is not among these.
    bool fail(const QString& what)
    {
        failure_ = QStringLiteral("line %1: %2").arg(current_ + 2).arg(what);
        return false;
    }

    // The next line, split into words, when it starts with `keyword`.
    std::optional<QList<QByteArray>> line(const char* keyword)
    {
        // On another keyword the line is not taken, and a message from fail() then points at it.
        if (!next_is(keyword))
            return std::nullopt;
        return take();
    }

    // at_end() has to come first, since peek() reads the list without a check of its own.
    bool next_is(const char* keyword) const { return !at_end() && peek().split(' ').constFirst() == keyword; }

    bool read_program(GameRecord& record)
    {
        const auto words = line("program");
        if (!words || words->size() != 2 || words->at(1).isEmpty() || words->at(1).size() > kLongestProgramVersion)
            return fail(QStringLiteral("the program version is missing"));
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
        const auto words = line("start");
        // An unsigned number cannot be negative, so only the upper limit, the largest 32-bit
        // value, is left to test.
        const auto seed = words && words->size() == 2 ? number(words->at(1), false) : std::nullopt;
        if (!seed || *seed > kLargestState)
            return fail(QStringLiteral("the generator's start is missing"));
        record.start_seed = *seed;
        return true;
    }

    bool read_preview(GameRecord& record)
    {
        const auto words = line("preview");
        const auto slot = words && words->size() == 3 ? number(words->at(2), false) : std::nullopt;
        // The slot has a value only when the line has three words, so testing it first keeps at(1)
        // within the list.
        if (!slot || *slot >= GameRecord::kPreviewSlots || !is_balls(words->at(1), GameRecord::kPreviewSlots))
            return fail(QStringLiteral("the preview is missing"));
        record.preview = words->at(1);
        record.preview_slot = static_cast<int>(*slot);
        return true;
    }

    bool read_owed(GameRecord& record)
    {
        const auto words = line("owed");
        const auto owed = words && words->size() == 2 ? number(words->at(1), false) : std::nullopt;
        if (!owed || *owed > kMaxSeedsPerDrop)
            return fail(QStringLiteral("the owed balls are missing"));
        record.owed_balls = static_cast<int>(*owed);
        return true;
    }

    static bool is_balls(const QByteArray& text, qsizetype count)
    {
        return text.size() == count
            && std::all_of(text.begin(), text.end(), [](char c) { return kBoardCharacters.contains(c); });
    }

    bool read_first(GameRecord& record)
    {
        const auto words = line("first");
        if (!words)
            return fail(QStringLiteral("the seeds of the first balls are missing"));
        // The seeds start after the keyword; "first" alone is valid and gives none.
        return read_seeds(*words, 1, record.first_seeds);
    }

    bool read_seeds(const QList<QByteArray>& words, qsizetype from, std::vector<qint64>& seeds)
    {
        // Counted before the loop, so an overlong line adds no seeds.
        if (words.size() - from > kMaxSeedsPerDrop)
            return fail(QStringLiteral("too many seeds for one drop"));
        for (qsizetype k = from; k < words.size(); ++k) {
            const auto delta
                = words[k].startsWith('+') || words[k].startsWith('-') ? number(words[k], true) : std::nullopt;
            // The sum is tested before it is stored: every seed lies from 0 up to, but not
            // including, kLargestSeed. After 1000, "-1000" gives 0 and is taken, while "-1001" is
            // refused.
            if (!delta || previous_seed_ + *delta < 0 || previous_seed_ + *delta >= kLargestSeed)
                return fail(QStringLiteral("a seed is not a number of seconds"));
            previous_seed_ += *delta;
            seeds.push_back(previous_seed_);
        }
        return true;
    }

    bool read_steps(GameRecord& record)
    {
        while (next_is("u") || next_is("m")) {
            // Tested before the line is taken, so the message names the first step beyond the
            // limit.
            if (static_cast<int>(record.steps.size()) >= kMaxSteps)
                return fail(QStringLiteral("more than %1 moves").arg(kMaxSteps));
            const QList<QByteArray> words = take();
            RecordedStep step;
            if (words[0] == "u") {
                if (words.size() != 1)
                    return fail(QStringLiteral("a taking back has no squares"));
                step.kind = RecordedStep::Kind::Undo;
            } else {
                // With fewer than three words both stay empty, and words[1] and words[2] are not
                // touched.
                const auto from = words.size() >= 3 ? number(words[1], false) : std::nullopt;
                const auto to = words.size() >= 3 ? number(words[2], false) : std::nullopt;
                if (!from || !to || *from >= GameRecord::kSquares || *to >= GameRecord::kSquares)
                    return fail(QStringLiteral("a move needs two squares from 0 to 80"));
                step.from = static_cast<int>(*from);
                step.to = static_cast<int>(*to);
                // read_seeds has already set the message, so calling fail() again would replace
                // the precise reason.
                if (!read_seeds(words, 3, step.seeds))
                    return false;
            }
            record.steps.push_back(std::move(step));
        }
        return true;
    }

    bool read_ending(GameRecord& record)
    {
        // This line is optional: write() adds it only for a game that cannot be replayed, and
        // without it the record keeps its default of true.
        if (next_is("replayable")) {
            if (peek() != "replayable no")
                return fail(QStringLiteral("replayable can only be no"));
            take();
            record.replayable = false;
        }
        const auto score_words = line("score");
        const auto score = score_words && score_words->size() == 2 ? number(score_words->at(1), false) : std::nullopt;
        if (!score || *score > kLargestScore)
            return fail(QStringLiteral("the score is missing"));
        record.score = static_cast<int>(*score);
        const auto board_words = line("board");
        if (!board_words || board_words->size() != 2 || board_words->at(1).size() != GameRecord::kSquares)
            return fail(QStringLiteral("the board is missing"));
        if (!is_balls(board_words->at(1), GameRecord::kSquares))
            return fail(QStringLiteral("the board holds an unknown ball"));
        record.board = board_words->at(1);
        // The board must be the last line. at_end() has just noted the line after it, so the
        // message names the extra one.
        if (!at_end())
            return fail(QStringLiteral("an unknown line"));
        return true;
    }

    QList<QByteArray> lines_;
    qsizetype next_ = 0;
    // Mutable because at_end() and peek() are const yet note the line they look at.
    mutable qsizetype current_ = 0;
    QString failure_;
    // Runs on through the first drop and all the steps; it must start at the same 0 as `previous`
    // in write().
    qint64 previous_seed_ = 0;
};

}  // namespace

quint32 check_value(QByteArrayView bytes)
{
    static const std::array<quint32, 256> kTable = crc_table();
    // Starting from all ones and inverting at the end are part of the usual CRC-32; the text
    // "123456789" gives CBF43926.
    quint32 crc = 0xFFFFFFFFU;
    for (char byte : bytes)
        crc = kTable[(crc ^ static_cast<quint8>(byte)) & 0xFFU] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFU;
}

QByteArray write(const GameRecord& record)
{
    QByteArray text = kMagic + ' ' + QByteArray::number(GameRecord::kFormatVersion) + '\n';
    text += "program " + record.program_version.toLatin1() + '\n';
    text += "mode " + mode_name(record.mode).toLatin1() + '\n';
    text += "start " + QByteArray::number(record.start_seed) + '\n';
    text += "preview " + record.preview + ' ' + QByteArray::number(record.preview_slot) + '\n';
    text += "owed " + QByteArray::number(record.owed_balls) + '\n';
    // One variable serves the first drop and every step, in file order. Resetting it between lines
    // would make the parser add up wrong seeds.
    qint64 previous = 0;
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
    // The check value covers everything up to and including the line break before "check", and is
    // padded with zeros to eight hex digits.
    return text + "check " + QByteArray::number(check_value(text), 16).rightJustified(8, '0') + '\n';
}

ReadResult read(const QByteArray& bytes)
{
    // Comes first, so that an oversized file is turned away before any searching or splitting.
    if (bytes.size() > kMaxBytes)
        return {std::nullopt, QStringLiteral("damaged: larger than %1 bytes").arg(kMaxBytes)};
    const qsizetype first_end = bytes.indexOf('\n');
    const QList<QByteArray> magic = bytes.left(first_end).split(' ');
    // Without a line break, left() returns all the bytes, and the first test here refuses them.
    if (first_end < 0 || magic.size() != 2 || magic[0] != kMagic || !number(magic[1], false) || magic[1].size() > 9)
        return {std::nullopt, QStringLiteral("damaged: not a replay file")};
    // Tested ahead of the check value, so a file in another format version is reported as such and
    // not as damaged.
    if (magic[1] != QByteArray::number(GameRecord::kFormatVersion))
        return {std::nullopt, QStringLiteral("unknown version %1").arg(QString::fromLatin1(magic[1]))};
    if (!bytes.endsWith('\n'))
        return {std::nullopt, QStringLiteral("damaged: the file is cut short")};
    // The search starts before the final line break. It finds the break in front of "check", and
    // adding 1 gives the start of the word, or 0 when there is none.
    const qsizetype check_at = bytes.lastIndexOf("\ncheck ", bytes.size() - 2) + 1;
    if (check_at <= 0)
        return {std::nullopt, QStringLiteral("damaged: the check value is missing")};
    // Skips the six characters of "check " and leaves out the final line break: a last line of 15
    // bytes leaves 8 digits.
    const QByteArray check = bytes.mid(check_at + 6, bytes.size() - check_at - 7);
    // Compared as text, so capital hex digits or missing leading zeros do not match.
    if (check != QByteArray::number(check_value(bytes.left(check_at)), 16).rightJustified(8, '0'))
        return {std::nullopt, QStringLiteral("damaged: the check value does not match")};
    // Stopping before the line break in front of "check" keeps an empty last line out of the list,
    // which read_ending would refuse as unknown.
    QList<QByteArray> lines = bytes.left(check_at - 1).split('\n');
    lines.removeFirst();
    return Parser(std::move(lines)).parse();
}

}  // namespace protocol::replay_file
