// The website's page comes from the network and the local hall of fame from a
// settings file the player can edit: whatever they hold, reading them must not
// crash, and the local table must keep its shape when a score is entered.
#include "scores/LocalTable.h"
#include "scores/THighscores.h"

#include <QString>
#include <QStringList>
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
        bool ok = false;
        const THighscores::score entry = THighscores::parse_website_row(line, &ok);
        if (!ok && entry.points != 0)
            std::abort();
        if (!trimmed(entry.name) || !trimmed(entry.country))
            std::abort();
    }
}

void enter_a_score(QStringList lines, int score)
{
    while (lines.size() < LocalTable::kLines)
        lines << QString();
    lines = lines.mid(0, LocalTable::kLines);
    for (const QString& line : lines) {
        THighscores::is_placeholder(THighscores::parse_local_line(line));
        LocalTable::line_score(line);
    }
    const int rank = LocalTable::make_room(lines, score);
    if (rank < 0 || rank > LocalTable::kEntries || lines.size() != LocalTable::kLines)
        std::abort();
    if (rank > 0 && LocalTable::line_score(lines[rank - 1]) != score)
        std::abort();
    const QStringList before = lines;
    LocalTable::exchange_tables(lines);
    LocalTable::exchange_tables(lines);
    if (lines != before)
        std::abort();
}
}  // namespace

// The first line is the score to enter; the rest are read both as page rows
// and as the local list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList lines
        = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split(QLatin1Char('\n'));
    const int score = lines.takeFirst().toInt() % 100000;
    read_website_rows(lines);
    enter_a_score(lines, score < 0 ? -score : score);
    return 0;
}
