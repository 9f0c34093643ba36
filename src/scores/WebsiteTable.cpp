#include "scores/WebsiteTable.h"

#include "protocol/HighscorePageFormat.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {
constexpr int kPointsColumn = 10;
constexpr int kCountryColumn = 35;

// Only each player's best local entry counts, and never a placeholder: an
// entry goes when an entry before it has the same name, placeholders
// included.
std::vector<WebsiteTable::Row> entries_that_count(const QStringList& local_lines)
{
    std::vector<WebsiteTable::Row> entries;
    entries.reserve(local_table::kEntries);
    for (int line = 0; line < local_table::kEntries; ++line)
        entries.push_back(WebsiteTable::read_local_line(local_lines.value(line)));
    for (int k = static_cast<int>(entries.size()) - 1; k >= 0; --k) {
        bool repeated = false;
        for (int earlier = 0; earlier < k; ++earlier)
            repeated = repeated || entries[earlier].name == entries[k].name;
        if (repeated || WebsiteTable::is_placeholder(entries[k]))
            entries.erase(entries.begin() + k);
    }
    return entries;
}

// The row the entry would take in `table`, which then holds it; -1 when it
// is on the website already, was posted before, or would not make the table.
int merge(const WebsiteTable::Row& entry, std::vector<WebsiteTable::Row>& table, const QStringList& posted,
          QStringList& keys)
{
    for (const WebsiteTable::Row& listed : table)
        if (listed.name == entry.name && listed.points >= entry.points)
            return -1;
    const QString key = WebsiteTable::key_of(entry);
    if (posted.contains(key, Qt::CaseInsensitive) || keys.contains(key, Qt::CaseInsensitive))
        return -1;
    for (int p = 0; p < static_cast<int>(table.size()); ++p) {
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

WebsiteTable::WebsiteTable(std::vector<Row> rows) : rows_(std::move(rows))
{}

std::optional<WebsiteTable> WebsiteTable::read(const QString& page_text)
{
    using namespace protocol::page;
    // Lines may end in LF, CR LF or CR.
    static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = page_text.split(kLineEnd);
    const QString marker = first_row_marker();
    const auto found = std::find_if(lines.begin(), lines.end(), [&marker](const QString& line) {
        return line.compare(marker, Qt::CaseInsensitive) == 0;
    });
    const qsizetype first = (found - lines.begin()) + kFirstCellsLine;
    if (found == lines.end() || first + qsizetype{kLinesPerRow} * (kRows - 1) >= lines.size())
        return std::nullopt;
    std::vector<Row> rows;
    for (int row = 0; row < kRows; ++row) {
        const std::optional<Row> read = read_cells_line(lines[first + qsizetype{kLinesPerRow} * row]);
        if (!read)
            return std::nullopt;
        rows.push_back(*read);
    }
    return WebsiteTable(std::move(rows));
}

QStringList WebsiteTable::shown_lines() const
{
    QStringList lines;
    for (const Row& row : rows_) {
        const QString start = QString::number(row.points).leftJustified(kPointsColumn, QLatin1Char(' ')) + row.name;
        lines << start.leftJustified(kCountryColumn, QLatin1Char(' ')) + row.country;
    }
    return lines;
}

WebsiteTable::Offer WebsiteTable::offer(const QStringList& local_lines, const QStringList& posted) const
{
    Offer offer{rows_, {}, {}};
    offer.positions.fill(-1);
    const std::vector<Row> entries = entries_that_count(local_lines);
    for (std::size_t k = 0; k < entries.size(); ++k)
        offer.positions[k] = merge(entries[k], offer.merged, posted, offer.keys);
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
    return local_table::placeholder_names().contains(entry.name) && entry.points % 5 == 0;
}

QString WebsiteTable::key_of(const Row& entry)
{
    return QString::number(entry.points) + QLatin1Char(' ') + entry.name;
}
