#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The local hall of fame: a table of nine entries for each game mode. The
// highscores window shows them, and the settings file stores them, as 29
// lines: the selected mode's nine entries, eleven empty lines, then the
// other mode's nine entries. The entries are the data; the lines are made
// from them and read back into them, never kept as text.
namespace local_table {

constexpr int kLines = 29;
constexpr int kEntries = 9;
constexpr int kOtherTableFirst = 20;  // index of line 21

// The longest name the name dialog takes: what fits the name column of the
// local pane, and of the website table beside it with a space to spare.
constexpr int kNameLength = 24;
// Stored names may be longer, from before the dialog had a limit; a longer
// one marks a damaged line.
constexpr int kStoredNameLength = 40;

struct Entry {
    int score = 0;
    QString name;
    // From the score's first digit to the name's first character: 10, and 9
    // in the default table, so a stored line is written back as it was read.
    int score_field = 10;

    bool operator==(const Entry&) const = default;
};

using Table = std::array<Entry, kEntries>;  // best first

const QStringList& placeholder_names();
Table default_table();
// Both tables at their defaults, as lines.
QStringList default_list();

// False for the characters that would break a line or hide in it: control
// characters and the line and paragraph separators.
bool fits_in_a_line(QChar c);
// The text without the characters that do not fit in a line.
QString single_line(const QString& text);

// "3.    1234      Ann": rank, full stop, four spaces, the score padded to
// its field, the name.
QString entry_line(int rank, const Entry& entry);
// "3.\t1234\tAnn": the entry as the highscores window shows it, its rank,
// score and name parted by tabs that the window's tab stops line up.
QString shown_line(int rank, const Entry& entry);
// The entry of a stored line; nothing when the line is not a well-formed
// entry (no rank digit, no score, too narrow a score field, an empty or too
// long name, a character that does not fit in a line).
std::optional<Entry> parse_entry_line(const QString& line);

// A table from its nine stored lines. Every well-formed entry is kept; a
// damaged line gives way to the default entry of its rank, or, when the
// table holds that one already, to the best default entry it lacks. The
// whole is then ordered by score, best first, equal scores in line order.
Table repaired_table(const QStringList& lines);

// The tables of both modes.
struct Tables {
    Table selected = default_table();
    Table other = default_table();

    bool operator==(const Tables&) const = default;

    // The 29 lines stored.
    QStringList lines() const;
    // The same 29 lines as the highscores window shows them.
    QStringList shown_lines() const;
    // Reads 29 stored lines; missing lines count as damaged.
    static Tables from_lines(const QStringList& lines);

    // The rank (1-9) a score takes in the selected mode's table: below every
    // entry with at least as many points. 0 when it does not qualify.
    int rank_for(int score) const;
    // Puts the entry at that rank; those below move down and the last drops out.
    void insert(int rank, const Entry& entry);
    // The two tables trade places, as the game mode switches.
    void exchange();
};

}  // namespace local_table
