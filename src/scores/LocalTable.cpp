/*
 * Turns the two tables into lines and back, replacing lines that do not parse, and finds and fills
 * the place of a new score. Stored and shown lines share one layout, made by arranged; from_lines
 * cuts that layout apart and has repaired_table read each half through parse_entry_line. insert
 * does not compare scores, so a table stays ordered only when the rank comes from rank_for on the
 * same table.
 */
#include "scores/LocalTable.h"

#include <algorithm>
#include <vector>

namespace local_table {

namespace {
constexpr int kScoreField = 10;
constexpr int kDefaultScoreField = 9;
constexpr int kScoreStart = 6;  // after "3.    "
constexpr int kLongestScore = 10;
constexpr int kDefaultScores[kEntries] = {150, 135, 120, 105, 90, 75, 60, 45, 30};
constexpr QLatin1String kRankGap(".    ");

// score_field is left out because it is only layout: a default entry stored with a field of 10
// still counts as that default.
bool same_entry(const Entry& a, const Entry& b)
{
    return a.score == b.score && a.name == b.name;
}

qsizetype digits_from(const QString& line, qsizetype at)
{
    qsizetype end = at;
    while (end < line.size() && line[end] >= QLatin1Char('0') && line[end] <= QLatin1Char('9'))
        ++end;
    return end - at;
}

qsizetype spaces_from(const QString& line, qsizetype at)
{
    qsizetype end = at;
    while (end < line.size() && line[end] == QLatin1Char(' '))
        ++end;
    return end - at;
}

QStringList arranged(const Tables& tables, QString (*line)(int, const Entry&))
{
    QStringList list;
    for (int k = 0; k < kEntries; ++k)
        list << line(k + 1, tables.selected[k]);
    // Nine entries and eleven empty lines reach index 20, where from_lines looks for the second
    // table; nine more entries make 29.
    while (list.size() < kOtherTableFirst)
        list << QString();
    for (int k = 0; k < kEntries; ++k)
        list << line(k + 1, tables.other[k]);
    return list;
}

// The digit need only be 1 to 9 and its value goes unused: a line's position and the sort in
// repaired_table settle the rank. The size test guarantees a character at kScoreStart.
bool has_rank(const QString& line)
{
    return line.size() > kScoreStart && line[0] >= QLatin1Char('1') && line[0] <= QLatin1Char('9')
        && QStringView(line).mid(1, kRankGap.size()) == kRankGap;
}
}  // namespace

// In the order of kDefaultScores, which default_table pairs by index: Marble Mae has 150, Tilly
// Tumble 30.
const QStringList& placeholder_names()
{
    static const QStringList kNames{
        QStringLiteral("Marble Mae"), QStringLiteral("Pip Roller"),   QStringLiteral("Rowan Five"),
        QStringLiteral("Cora Line"),  QStringLiteral("Benny Bounce"), QStringLiteral("Opal Stone"),
        QStringLiteral("Dot Ferris"), QStringLiteral("Gus Glass"),    QStringLiteral("Tilly Tumble"),
    };
    return kNames;
}

Table default_table()
{
    Table table;
    for (int k = 0; k < kEntries; ++k)
        table[k] = Entry{kDefaultScores[k], placeholder_names()[k], kDefaultScoreField};
    return table;
}

QStringList default_list()
{
    return Tables{}.lines();
}

bool fits_in_a_line(QChar c)
{
    const QChar::Category category = c.category();
    return category != QChar::Other_Control && category != QChar::Separator_Line
        && category != QChar::Separator_Paragraph;
}

QString single_line(const QString& text)
{
    QString clean = text;
    clean.removeIf([](QChar c) { return !fits_in_a_line(c); });
    return clean;
}

// leftJustified pads but does not cut: in a field of 10, 1234 gets six spaces, while a ten-digit
// score gets none and the name follows at once.
QString entry_line(int rank, const Entry& entry)
{
    return QString::number(rank) + kRankGap + QString::number(entry.score).leftJustified(entry.score_field)
        + entry.name;
}

QString shown_line(int rank, const Entry& entry)
{
    return QString::number(rank) + QLatin1Char('.') + QLatin1Char('\t') + QString::number(entry.score)
        + QLatin1Char('\t') + entry.name;
}

// Spaces after the score belong to its field up to the usual width; any
// further ones begin the name, which may start with spaces.
std::optional<Entry> parse_entry_line(const QString& line)
{
    if (!has_rank(line))
        return std::nullopt;
    const qsizetype digits = digits_from(line, kScoreStart);
    if (digits == 0 || digits > kLongestScore)
        return std::nullopt;
    // Ten digits may still exceed an int; toInt reports that and the line is refused below.
    bool number = false;
    const int score = line.mid(kScoreStart, digits).toInt(&number);
    const qsizetype spaces = spaces_from(line, kScoreStart + digits);
    // With "150" and six spaces the field is min(9, 10) = 9, the default table's width. With
    // "1234" and seven spaces it is min(11, 10) = 10, and the seventh space begins the name.
    const qsizetype field = std::min(digits + spaces, std::max<qsizetype>(digits, kScoreField));
    if (!number || field < kDefaultScoreField)
        return std::nullopt;
    const QString name = line.mid(kScoreStart + field);
    if (name.isEmpty() || name.size() > kStoredNameLength || single_line(name) != name)
        return std::nullopt;
    return Entry{score, name, static_cast<int>(field)};
}

Table repaired_table(const QStringList& lines)
{
    // All lines are read before any is replaced, so that holds() also sees good entries further
    // down.
    std::array<std::optional<Entry>, kEntries> read;
    for (int k = 0; k < kEntries; ++k)
        read[k] = parse_entry_line(lines.value(k));
    const Table defaults = default_table();
    std::vector<Entry> entries;
    const auto holds = [&](const Entry& wanted) {
        const auto same = [&](const std::optional<Entry>& e) { return e && same_entry(*e, wanted); };
        return std::any_of(read.begin(), read.end(), same)
            || std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return same_entry(e, wanted); });
    };
    for (int k = 0; k < kEntries; ++k) {
        if (read[k]) {
            entries.push_back(*read[k]);
            continue;
        }
        // Never a second copy of a default: then the best one the table lacks.
        Entry fallback = defaults[k];
        if (holds(fallback))
            fallback = *std::find_if_not(defaults.begin(), defaults.end(), holds);
        entries.push_back(fallback);
    }
    // Replacements may be out of order, and rank_for needs descending scores; a stable sort keeps
    // equal scores in line order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    Table table;
    std::copy(entries.begin(), entries.end(), table.begin());
    return table;
}

QStringList Tables::lines() const
{
    return arranged(*this, entry_line);
}

QStringList Tables::shown_lines() const
{
    return arranged(*this, shown_line);
}

Tables Tables::from_lines(const QStringList& lines)
{
    // A list that is too short gives empty strings in repaired_table, which fail to parse and
    // become defaults.
    return Tables{repaired_table(lines.mid(0, kEntries)), repaired_table(lines.mid(kOtherTableFirst, kEntries))};
}

int Tables::rank_for(int score) const
{
    // Strictly less, so a tie ranks below the older entry: in the default table 120 takes rank 4,
    // and 30 gives 0.
    for (int k = 0; k < kEntries; ++k)
        if (selected[k].score < score)
            return k + 1;
    return 0;
}

void Tables::insert(int rank, const Entry& entry)
{
    // Ignores the 0 that rank_for returns for a score that does not qualify, so its result can be
    // passed straight in.
    if (rank < 1 || rank > kEntries)
        return;
    std::move_backward(selected.begin() + (rank - 1), selected.end() - 1, selected.end());
    selected[rank - 1] = entry;
}

void Tables::exchange()
{
    std::swap(selected, other);
}

}  // namespace local_table
