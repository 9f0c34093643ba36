// Reading the website's table rows and the local hall-of-fame lines.
#include "scores/THighscores.h"

#include "scores/LocalTable.h"

#include <limits>

namespace {
// Blanks and control characters off both ends.
QString trimmed_cell(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= ' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}
}  // namespace

// Each cell starts three characters after its marker and ends before "</TD".
// A row is complete when it has all three cells, each closed, and its points
// are a whole number; an incomplete row reads as an empty entry.
THighscores::score THighscores::parse_website_row(const QString& row, bool* ok)
{
    QString rest = row;
    QString fields[3];
    bool complete = true;
    const char* const markers[] = {"poi", "nam", "cou"};
    for (int k = 0; k < 3; ++k) {
        const qsizetype at = rest.indexOf(QLatin1String(markers[k]));
        rest = at < 0 ? QString() : rest.mid(at + 6);
        const qsizetype end = rest.indexOf(QLatin1String("</TD"));
        complete = complete && at >= 0 && end >= 0;
        fields[k] = trimmed_cell(rest.left(end));
    }
    bool number = false;
    const int points = fields[0].toInt(&number);
    complete = complete && number;
    if (ok)
        *ok = complete;
    return complete ? score{fields[1], fields[2], points} : score{};
}

// A score field that is not a number (the stored data was altered) counts
// below any real score.
THighscores::score THighscores::parse_local_line(const QString& line)
{
    bool number = false;
    const int points = line.mid(3, 11).trimmed().toInt(&number);
    return {line.mid(13).trimmed(), QStringLiteral("???"), number ? points : std::numeric_limits<int>::min()};
}

bool THighscores::is_placeholder(const score& entry)
{
    return LocalTable::placeholder_names().contains(entry.name) && entry.points % 5 == 0;
}

QString THighscores::key_of(const score& entry)
{
    return QString::number(entry.points) + QLatin1Char(' ') + entry.name;
}
