/*
 * Adds finished games up for each mode and carries the counts to a short text file and back. add
 * changes the one ModeStatistics its game belongs to, text writes both modes under a version line,
 * and from_text takes such a text apart, refusing it whole at the first line that does not fit.
 * load joins reading and refusal: its caller gets usable statistics in every case, with a message
 * when they had to start from zero.
 */
#include "scores/GameStatistics.h"

#include "platform/FileReplacement.h"
#include "platform/RegularFile.h"
#include "protocol/CoreText.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <algorithm>
#include <limits>

namespace {
constexpr QByteArrayView kHeader = "orbeline-statistics 1";
constexpr QByteArrayView kHeaderWord = "orbeline-statistics ";
// The numbers after the mode's name: games, full boards, best, total, longest.
constexpr int kNumbers = 5;
constexpr int kLongestCount = 10;  // 2147483647
constexpr int kLongestTotal = 19;  // 9223372036854775807
constexpr qint64 kLargestCount = std::numeric_limits<int>::max();
constexpr qint64 kLargestTotal = std::numeric_limits<qint64>::max();

// Decimal digits only, without a sign or a leading zero: what text() writes.
std::optional<qint64> number(const QByteArray& text, int longest, qint64 largest)
{
    // Zero passes as "0", but "007" and "+7" do not, which leaves one spelling for each number.
    if (text.isEmpty() || text.size() > longest || (text.size() > 1 && text.front() == '0')
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Ten digits can still exceed an int: 9999999999 converts well to 64 bits and is refused here,
    // so the casts in parse_line lose nothing.
    if (!ok || value > largest)
        return std::nullopt;
    return value;
}

// Every game counted lies between nought and the best score, so the total
// does too, times the games.
bool belong_together(const ModeStatistics& s)
{
    // Without a game the longest game must be nought as well, not just the scores.
    if (s.games == 0)
        return s == ModeStatistics{};
    // With 12 games, best 455 and total 2317 this asks for 455 <= 2317 <= 5460. The product is
    // taken in 64 bits, where even the largest count squared fits.
    return s.full_boards <= s.games && s.best <= s.total && s.total <= qint64{s.games} * s.best;
}

struct ModeLine {
    GameMode mode;
    ModeStatistics statistics;
};

std::optional<ModeLine> parse_line(const QByteArray& line)
{
    // split keeps empty fields, so a doubled or trailing space changes their number and the line
    // is refused.
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 1 + kNumbers)
        return std::nullopt;
    const std::optional<GameMode> mode = mode_from_name(core_text::view_of(fields[0]));
    std::array<std::optional<qint64>, kNumbers> numbers;
    for (int n = 0; n < kNumbers; ++n) {
        // The total is the one number that may outgrow an int.
        const bool total = n == 3;
        numbers.at(n)
            = number(fields[n + 1], total ? kLongestTotal : kLongestCount, total ? kLargestTotal : kLargestCount);
    }
    if (!mode || std::any_of(numbers.begin(), numbers.end(), [](const auto& n) { return !n; }))
        return std::nullopt;
    const ModeStatistics statistics{static_cast<int>(*numbers[0]), static_cast<int>(*numbers[1]),
                                    static_cast<int>(*numbers[2]), *numbers[3], static_cast<int>(*numbers[4])};
    if (!belong_together(statistics))
        return std::nullopt;
    return ModeLine{*mode, statistics};
}

// The first line of a file of statistics of any version.
bool is_version_line(const QByteArray& line)
{
    // sliced must not start beyond the end: for a line shorter than the word, min leaves an empty
    // rest, which number refuses.
    const QByteArray version = line.sliced(std::min(line.size(), kHeaderWord.size()));
    return line.startsWith(kHeaderWord) && number(version, kLongestCount, kLargestCount).has_value();
}

QString refusal(const QString& path, const QString& problem)
{
    return QCoreApplication::translate(
               "GameStatistics",
               "The statistics file %1 %2: the statistics start again from zero, and the end of the next game "
               "writes the file anew.")
        .arg(QDir::toNativeSeparators(path), problem);
}
}  // namespace

double ModeStatistics::average() const
{
    // The cast keeps the fraction: 2317 points in 12 games give about 193.08, not 193.
    return games == 0 ? 0.0 : static_cast<double>(total) / games;
}

int GameStatistics::index_of(GameMode mode)
{
    return mode == GameMode::Regular ? 0 : 1;
}

const ModeStatistics& GameStatistics::of(GameMode mode) const
{
    return modes_.at(index_of(mode));
}

// A count at the end of its range stays there rather than wrap around.
void GameStatistics::add(const FinishedGame& game)
{
    ModeStatistics& s = modes_.at(index_of(game.mode));
    // The whole game is left out, not just its count, so that the total stays within games times
    // best.
    if (s.games == std::numeric_limits<int>::max())
        return;
    // Scores of 10 and -5 would otherwise give a best of 10 above a total of 5, which from_text
    // refuses.
    const int score = std::max(0, game.score);
    ++s.games;
    if (game.full_board)
        ++s.full_boards;
    s.best = std::max(s.best, score);
    s.total += score;
    s.longest = std::max(s.longest, std::max(0, game.moves));
}

QByteArray GameStatistics::text() const
{
    QByteArray text = kHeader.toByteArray() + '\n';
    for (const GameMode mode : kGameModes) {
        const ModeStatistics& s = of(mode);
        // parse_line takes the numbers by position, so this order and the one there must change
        // together.
        text += core_text::bytes_of(mode_name(mode)) + ' ' + QByteArray::number(s.games) + ' '
            + QByteArray::number(s.full_boards) + ' ' + QByteArray::number(s.best) + ' ' + QByteArray::number(s.total)
            + ' ' + QByteArray::number(s.longest) + '\n';
    }
    return text;
}

StatisticsRead GameStatistics::from_text(const QByteArray& text)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.front() != kHeader)
        return {std::nullopt,
                is_version_line(lines.front())
                    ? QCoreApplication::translate("GameStatistics", "is of a version this program does not know")
                    : QCoreApplication::translate("GameStatistics", "is not a file of statistics")};
    GameStatistics statistics;
    std::array<bool, kGameModes.size()> seen{};
    for (qsizetype n = 1; n < lines.size(); ++n) {
        // The newline that ends the last line leaves one empty piece. An empty line anywhere else
        // counts as damage.
        if (n == lines.size() - 1 && lines[n].isEmpty())
            break;
        const std::optional<ModeLine> line = parse_line(lines[n]);
        // A second line for the same mode is damage too, rather than replacing the first.
        if (!line || seen.at(index_of(line->mode)))
            return {std::nullopt, QCoreApplication::translate("GameStatistics", "is damaged in line %1").arg(n + 1)};
        seen.at(index_of(line->mode)) = true;
        statistics.modes_.at(index_of(line->mode)) = line->statistics;
    }
    // Catches a file cut off cleanly between two lines.
    if (!std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }))
        return {std::nullopt, QCoreApplication::translate("GameStatistics", "is incomplete")};
    return {statistics, QString()};
}

StatisticsLoaded GameStatistics::load(const QString& path)
{
    const platform::RegularFileRead file = platform::read_regular_file(path, kMaxFileBytes);
    // No file yet is the normal first start, so there is no message.
    if (file.missing)
        return {};
    if (!file.bytes)
        return {GameStatistics(), refusal(path, file.problem)};
    StatisticsRead read = from_text(*file.bytes);
    if (!read.statistics)
        return {GameStatistics(), refusal(path, read.problem)};
    return {*read.statistics, QString()};
}

QString GameStatistics::save(const QString& path) const
{
    return platform::replace_file(path, text());
}
