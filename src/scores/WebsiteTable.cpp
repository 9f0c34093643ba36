/*
 * Turns the text of a highscore page into rows and works out which local entries could be posted
 * to that table. Reading locates a marker line and then steps through the page at a fixed distance
 * per row, giving up on the whole page at the first row that cannot be read. An offer starts from
 * a copy of those rows and merges the local entries into it one after another, so each accepted
 * entry changes what the next one has to beat. The table object itself stays unchanged.
 */
#include "scores/WebsiteTable.h"

#include "protocol/HighscorePageFormat.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {
struct CountingEntry {
    int line;  // of the local table, 0 the best
    WebsiteTable::Row row;
};

// Only each player's best local entry counts, and never a placeholder: an
// entry goes when an entry before it has the same name, placeholders
// included.
std::vector<CountingEntry> entries_that_count(const QStringList& local_lines)
{
    std::vector<CountingEntry> entries;
    entries.reserve(local_table::kEntries);
    // A missing line reads as an empty string, which gives an empty name and the lowest int as
    // points; merge() then finds no row below it.
    for (int line = 0; line < local_table::kEntries; ++line)
        entries.push_back({line, WebsiteTable::read_local_line(local_lines.value(line))});
    // Going backwards keeps the earlier entries in place while later ones are erased, so every
    // entry is compared with all those before it, placeholders too, and no index still to be
    // visited shifts.
    for (int k = static_cast<int>(entries.size()) - 1; k >= 0; --k) {
        bool repeated = false;
        for (int earlier = 0; earlier < k; ++earlier)
            repeated = repeated || entries[earlier].row.name == entries[k].row.name;
        if (repeated || WebsiteTable::is_placeholder(entries[k].row))
            entries.erase(entries.begin() + k);
    }
    return entries;
}

// The row the entry would take in `table`, which then holds it; -1 when it
// is on the website already, was posted before, or would not make the table.
int merge(const WebsiteTable::Row& entry, std::vector<WebsiteTable::Row>& table, const QStringList& posted,
          QStringList& keys)
{
    // A listed row of the same name with fewer points does not stop the entry; both may then stand
    // in the merged table.
    for (const WebsiteTable::Row& listed : table)
        if (listed.name == entry.name && listed.points >= entry.points)
            return -1;
    const QString key = WebsiteTable::key_of(entry);
    if (posted.contains(key, Qt::CaseInsensitive) || keys.contains(key, Qt::CaseInsensitive))
        return -1;
    for (int p = 0; p < static_cast<int>(table.size()); ++p) {
        // Strictly less, so on a tie the listed row stays ahead. With points 90, 70, 50 an entry
        // of 70 takes index 2 and the 50 drops off the end, which keeps the number of rows
        // constant.
        if (table[p].points < entry.points) {
            keys << key;
            table.insert(table.begin() + p, WebsiteTable::Row{entry.name, QString(), entry.points});
            table.pop_back();
            return p;
        }
    }
    return -1;
}
}  // namespace

WebsiteTable::WebsiteTable(std::vector<Row> rows, QStringList replay_links)
    : rows_(std::move(rows)), replay_links_(std::move(replay_links))
{}

std::optional<WebsiteTable> WebsiteTable::read(const QString& page_text)
{
    using namespace protocol::page;
    // Lines may end in LF, CR LF or CR.
    static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\n|\r"));
    // The two-character ending comes first in the pattern; otherwise CR LF would count as two
    // breaks and double the distances between lines.
    const QStringList lines = page_text.split(kLineEnd);
    const QString marker = first_row_marker();
    const auto found = std::find_if(lines.begin(), lines.end(), [&marker](const QString& line) {
        return line.compare(marker, Qt::CaseInsensitive) == 0;
    });
    const qsizetype first = (found - lines.begin()) + kFirstCellsLine;
    // Checks the cells line of the last row, the furthest one the loop reads, so no index below
    // can run past the page.
    if (found == lines.end() || first + qsizetype{kLinesPerRow} * (kRows - 1) >= lines.size())
        return std::nullopt;
    std::vector<Row> rows;
    QStringList replay_links;
    for (int row = 0; row < kRows; ++row) {
        const QString& cells = lines[first + qsizetype{kLinesPerRow} * row];
        const std::optional<Row> read = read_cells_line(cells);
        if (!read)
            return std::nullopt;
        // Posted points start at 1: a row of 0 points is one nobody holds.
        const bool unheld = is_unheld(cells) || read->points == 0;
        rows.push_back(unheld ? unheld_entry() : *read);
        // An empty link is stored for an unheld row as well, so both lists keep the same indices.
        replay_links << (unheld ? QString() : read_replay_link(cells));
    }
    return WebsiteTable(std::move(rows), std::move(replay_links));
}

QString WebsiteTable::replay_link(int row) const
{
    // An index out of range gives an empty link, so is_verified() is false for it.
    return replay_links_.value(row);
}

bool WebsiteTable::is_held(int row) const
{
    // A row read as held has points other than the unheld row's 0.
    return row >= 0 && row < static_cast<int>(rows_.size())
        && rows_[static_cast<std::size_t>(row)] != protocol::page::unheld_entry();
}

QStringList WebsiteTable::shown_lines(const QString& verified_mark) const
{
    QStringList lines;
    for (int k = 0; k < static_cast<int>(rows_.size()); ++k) {
        QString line = QString::number(k + 1) + QLatin1Char('.');
        if (is_held(k)) {
            const Row& row = rows_[static_cast<std::size_t>(k)];
            // The leading empty string makes join() put a tab between the rank and the points.
            line += QStringList{QString(), QString::number(row.points), local_table::single_line(row.name),
                                local_table::single_line(row.country)}
                        .join(QLatin1Char('\t'));
        }
        if (!verified_mark.isEmpty() && is_verified(k))
            line += QLatin1Char(' ') + verified_mark;
        lines << line;
    }
    return lines;
}

WebsiteTable::Offer WebsiteTable::offer(const QStringList& local_lines, const QStringList& posted) const
{
    Offer offer{rows_, {}, {}, {}};
    // Zero would mean the best row or the best line, so unused places need -1.
    offer.positions.fill(-1);
    offer.local_lines.fill(-1);
    const std::vector<CountingEntry> entries = entries_that_count(local_lines);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        offer.positions[k] = merge(entries[k].row, offer.merged, posted, offer.keys);
        offer.local_lines[k] = entries[k].line;
    }
    return offer;
}

WebsiteTable::Row WebsiteTable::read_local_line(const QString& line)
{
    bool number = false;
    const int points = line.mid(3, 11).trimmed().toInt(&number);
    return {line.mid(13).trimmed(), QStringLiteral("???"), number ? points : std::numeric_limits<int>::min()};
}

bool WebsiteTable::is_placeholder(const Row& entry)
{
    // The name alone is not enough: under a default name 1235 points count as a placeholder, 1234
    // do not.
    return local_table::placeholder_names().contains(entry.name) && entry.points % 5 == 0;
}

QString WebsiteTable::key_of(const Row& entry)
{
    return QString::number(entry.points) + QLatin1Char(' ') + entry.name;
}
