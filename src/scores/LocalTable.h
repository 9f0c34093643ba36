#pragma once

#include <QStringList>
#include <optional>

// The local hall of fame as the lines of text it is shown and stored as:
// 29 lines, the selected mode's nine entries first, ten empty lines, then
// the other mode's nine entries.
namespace LocalTable {

constexpr int kLines = 29;
constexpr int kEntries = 9;
constexpr int kOtherTableFirst = 20;  // index of line 21

QStringList default_list();
const QStringList& placeholder_names();

// "3.    1234      Ann": rank, full stop, four spaces, the score padded to 10.
QString entry_start(int rank, int score);

// The score of an entry line: from its seventh character up to the next
// space. Nothing when that is not a number.
std::optional<int> line_score(const QString& line);

// Makes room for `score` in lines 1-9: the rank it takes (1-9), with the
// entries below moved down, renumbered, the last dropped, and the new line
// begun without a name; 0 when the score does not qualify. A line whose score
// is not a number counts below any real score.
int make_room(QStringList& list, int score);

// Lines 1-9 and 21-29 trade places.
void exchange_tables(QStringList& list);

}  // namespace LocalTable
