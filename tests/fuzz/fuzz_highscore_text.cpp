// The website's page comes from the network and the local hall of fame from a
// settings file the player can edit: whatever they hold, reading them must not
// crash, the local tables must come out whole and ordered, must read back as
// they are shown, and must keep their shape when a score is entered.
#include "protocol/HighscorePageFormat.h"
#include "scores/LocalTable.h"
#include "scores/WebsiteTable.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
bool trimmed(const QString& cell)
{
    return cell.isEmpty() || (cell.front().unicode() > ' ' && cell.back().unicode() > ' ');
}

void read_website_rows(const QStringList& lines)
{
    for (const QString& line : lines) {
        const std::optional<protocol::ScoreEntry> entry = protocol::page::read_cells_line(line);
        if (entry && (!trimmed(entry->name) || !trimmed(entry->country)))
            std::abort();
    }
    // The lines as a whole page, against the lines as the local table.
    if (const std::optional<WebsiteTable> table = WebsiteTable::read(lines.join(QLatin1Char('\n')))) {
        if (table->rows().size() != protocol::page::kRows)
            std::abort();
        const WebsiteTable::Offer offer = table->offer(lines, {});
        if (offer.merged.size() != table->rows().size())
            std::abort();
    }
}

bool ordered(const local_table::Table& table)
{
    return std::is_sorted(table.begin(), table.end(),
                          [](const local_table::Entry& a, const local_table::Entry& b) { return a.score > b.score; });
}

void check_table(const local_table::Table& table)
{
    if (!ordered(table))
        std::abort();
    for (const local_table::Entry& entry : table) {
        if (entry.name.isEmpty() || local_table::single_line(entry.name) != entry.name)
            std::abort();
        if (local_table::parse_entry_line(local_table::entry_line(1, entry)) != entry)
            std::abort();
    }
}

void read_local_tables(const QStringList& lines, int score)
{
    for (const QString& line : lines)
        WebsiteTable::is_placeholder(WebsiteTable::read_local_line(line));
    const local_table::Tables tables = local_table::Tables::from_lines(lines);
    check_table(tables.selected);
    check_table(tables.other);
    const QStringList shown = tables.lines();
    if (shown.size() != local_table::kLines || local_table::Tables::from_lines(shown) != tables)
        std::abort();

    local_table::Tables entered = tables;
    const int rank = entered.rank_for(score);
    if (rank < 0 || rank > local_table::kEntries)
        std::abort();
    if (rank > 0) {
        entered.insert(rank, local_table::Entry{score, QStringLiteral("Fuzz")});
        if (entered.selected[rank - 1].score != score || !ordered(entered.selected) || entered.other != tables.other)
            std::abort();
    }
    entered.exchange();
    entered.exchange();
    if (entered.other != tables.other)
        std::abort();
}
}  // namespace

// The first line is the score to enter; the rest are read both as page rows
// and as the stored local list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList lines
        = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split(QLatin1Char('\n'));
    const int score = lines.takeFirst().toInt() % 100000;
    read_website_rows(lines);
    read_local_tables(lines, score < 0 ? -score : score);
    return 0;
}
