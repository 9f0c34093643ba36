// Reading the website's table rows and the local hall-of-fame lines.
#include "dialogs/HighscoresDialog.h"

#include "scores/LocalTable.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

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

// The five entities the website writes for characters of its markup, read
// in one pass, so "&amp;lt;" stays "&lt;". Any other "&" is kept as it is.
QString decoded_entities(const QString& text)
{
    static const std::pair<QLatin1String, QChar> entities[] = {
        {QLatin1String("&amp;"), QLatin1Char('&')},  {QLatin1String("&lt;"), QLatin1Char('<')},
        {QLatin1String("&gt;"), QLatin1Char('>')},   {QLatin1String("&quot;"), QLatin1Char('"')},
        {QLatin1String("&#39;"), QLatin1Char('\'')},
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const auto entity = std::find_if(std::begin(entities), std::end(entities),
                                         [&](const auto& e) { return QStringView(text).mid(at).startsWith(e.first); });
        if (entity == std::end(entities)) {
            out += text[at++];
            continue;
        }
        out += entity->second;
        at += entity->first.size();
    }
    return out;
}
}  // namespace

// Each cell starts three characters after its marker and ends before "</TD";
// the next marker is looked for after that end, so a name with "cou" in it
// stays whole. A row is complete when it has all three cells, each closed,
// and its points are a whole number; an incomplete row reads as an empty
// entry. The cells' entities are decoded, so names read as they were typed.
HighscoresDialog::score HighscoresDialog::parse_website_row(const QString& row, bool* ok)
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
        fields[k] = decoded_entities(trimmed_cell(rest.left(end)));
        rest = end < 0 ? QString() : rest.mid(end);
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
HighscoresDialog::score HighscoresDialog::parse_local_line(const QString& line)
{
    bool number = false;
    const int points = line.mid(3, 11).trimmed().toInt(&number);
    return {line.mid(13).trimmed(), QStringLiteral("???"), number ? points : std::numeric_limits<int>::min()};
}

bool HighscoresDialog::is_placeholder(const score& entry)
{
    return LocalTable::placeholder_names().contains(entry.name) && entry.points % 5 == 0;
}

QString HighscoresDialog::key_of(const score& entry)
{
    return QString::number(entry.points) + QLatin1Char(' ') + entry.name;
}
