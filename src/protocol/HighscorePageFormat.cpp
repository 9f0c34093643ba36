#include "protocol/HighscorePageFormat.h"

#include "protocol/CoreText.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <utility>

namespace protocol::page {

namespace {
const std::pair<QLatin1String, QChar> kEntities[] = {
    {QLatin1String("&amp;"), QLatin1Char('&')},  {QLatin1String("&lt;"), QLatin1Char('<')},
    {QLatin1String("&gt;"), QLatin1Char('>')},   {QLatin1String("&quot;"), QLatin1Char('"')},
    {QLatin1String("&#39;"), QLatin1Char('\'')},
};
const char* const kCellMarkers[] = {"poi", "nam", "cou"};
// A cell's text begins this far after the start of its marker: "poi-->".
constexpr int kCellTextOffset = 6;
const QLatin1String kCellEnd("</TD");
const QLatin1String kUnheldMark("<!--unheld-->");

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

// That the regular mode's page is "beg" and the difficult mode's is "reg"
// is the game's old choice, and stays.
QString file_name(GameMode mode)
{
    return mode == GameMode::Regular ? QStringLiteral("beg_hsc.htm") : QStringLiteral("reg_hsc.htm");
}

QString first_row_marker()
{
    return QStringLiteral("<!-- first row -->");
}

QString cells_line(const ScoreEntry& entry, const QString& replay_link)
{
    const QString replay_cell
        = replay_link.isEmpty() ? QString() : QStringLiteral("<a href=\"%1\">verified</a>").arg(escaped(replay_link));
    return QStringLiteral("<TD><!--poi-->%1</TD><TD><!--nam-->%2</TD><TD><!--cou-->%3</TD><TD><!--rep-->%4</TD>")
        .arg(QString::number(entry.points), escaped(entry.name), escaped(entry.country), replay_cell);
}

// Each cell ends before "</TD"; the next marker is looked for after that
// end, so a name with "cou" in it stays whole.
std::optional<ScoreEntry> read_cells_line(const QString& line)
{
    QString rest = line;
    QString cells[3];
    for (int k = 0; k < 3; ++k) {
        const qsizetype at = rest.indexOf(QLatin1String(kCellMarkers[k]));
        if (at < 0)
            return std::nullopt;
        rest = rest.mid(at + kCellTextOffset);
        const qsizetype end = rest.indexOf(kCellEnd);
        if (end < 0)
            return std::nullopt;
        cells[k] = unescaped(trimmed_cell(rest.left(end)));
        rest = rest.mid(end);
    }
    bool number = false;
    const int points = cells[0].toInt(&number);
    if (!number)
        return std::nullopt;
    return ScoreEntry{cells[1], cells[2], points};
}

ScoreEntry unheld_entry()
{
    return ScoreEntry{QStringLiteral("-"), QStringLiteral("-"), 0};
}

QString unheld_cells_line()
{
    QString line = cells_line(unheld_entry());
    line.insert(line.lastIndexOf(kCellEnd), kUnheldMark);
    return line;
}

// Names and countries carry < and > as entities, so the mark is the
// replay cell's whole content only where the service wrote it.
bool is_unheld(const QString& line)
{
    static const QRegularExpression kCell(QStringLiteral("<TD><!--rep-->") + kUnheldMark
                                          + QStringLiteral("</TD>\\s*$"));
    return kCell.match(line).hasMatch();
}

QString replay_link(GameMode mode, qint64 entry_number)
{
    return QStringLiteral("replays/%1-%2.replay").arg(core_text::to_qt(mode_name(mode))).arg(entry_number);
}

bool is_replay_link(const QString& link)
{
    static const QRegularExpression kLink(QStringLiteral("^replays/(regular|difficult)-[1-9][0-9]{0,17}\\.replay$"));
    return kLink.match(link).hasMatch();
}

// Names and countries carry < and > as entities, so the only cell that opens
// with <!--rep--> at the end of the line is the replay's.
QString read_replay_link(const QString& line)
{
    static const QRegularExpression kCell(QStringLiteral("<TD><!--rep--><a href=\"([^\"<>]*)\">[^<]*</a></TD>\\s*$"));
    const QRegularExpressionMatch match = kCell.match(line);
    if (!match.hasMatch())
        return {};
    const QString link = unescaped(match.captured(1));
    return is_replay_link(link) ? link : QString();
}

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto entity
            = std::find_if(std::begin(kEntities), std::end(kEntities), [c](const auto& e) { return e.second == c; });
        if (entity == std::end(kEntities))
            out += c;
        else
            out += entity->first;
    }
    return out;
}

// "&amp;lt;" stays "&lt;"; any other "&" is kept as it is.
QString unescaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const auto entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                         [&](const auto& e) { return QStringView(text).mid(at).startsWith(e.first); });
        if (entity == std::end(kEntities)) {
            out += text[at++];
            continue;
        }
        out += entity->second;
        at += entity->first.size();
    }
    return out;
}

}  // namespace protocol::page
