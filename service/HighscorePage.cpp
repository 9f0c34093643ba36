#include "HighscorePage.h"

#include "protocol/HighscorePageFormat.h"

#include <QStringList>

namespace service {

namespace {

QString heading(GameMode mode)
{
    return mode == GameMode::Regular ? QStringLiteral("Orbeline highscores: regular mode")
                                     : QStringLiteral("Orbeline highscores: difficult mode");
}

// Fits a phone's width without sideways scrolling: the table takes the whole
// width, and a long name or country breaks anywhere rather than widening it;
// the points and the replay link never break.
const char* const kStyleSheet = R"(<style>
body { margin: 0; background: #eef1f5; color: #1c2430; font-family: system-ui, sans-serif; line-height: 1.4; }
main { max-width: 46rem; margin: 0 auto; padding: 1.5rem 1rem; }
h1 { margin: 0 0 1rem; font-size: 1.5rem; font-weight: 600; }
table { width: 100%; border-collapse: collapse; background: #fff; box-shadow: 0 1px 3px rgba(0, 0, 0, 0.15); }
th, td { padding: 0.55rem 0.75rem; text-align: left; vertical-align: top; }
td:nth-child(2), td:nth-child(3) { overflow-wrap: anywhere; }
th { background: #27476e; color: #fff; font-weight: 600; }
tbody tr { border-top: 1px solid #dfe4ea; }
tbody tr:nth-child(even) { background: #f6f8fa; }
th:first-child, td:first-child { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
th:last-child, td:nth-child(n+4) { white-space: nowrap; }
td:nth-child(n+4) a { color: #0b6b34; font-weight: 600; }
tr.unheld td { color: #9aa4b1; }
@media (max-width: 32rem) {
  main { padding: 1rem 0.5rem; }
  h1 { font-size: 1.2rem; }
  th, td { padding: 0.45rem 0.4rem; font-size: 0.95rem; }
}
</style>)";

// "replays/regular-17.replay" is watched at "watch.html#regular-17".
QString watch_link(const QString& replay_link)
{
    const QString file = replay_link.section(QLatin1Char('/'), -1);
    return QStringLiteral("watch.html#") + file.left(file.lastIndexOf(QLatin1Char('.')));
}

// The row's last line: the cell of the viewer's link beside the replay's,
// which the game, reading only the middle line, passes over.
QString row_end(const QString& replay_link)
{
    if (replay_link.isEmpty())
        return QStringLiteral("<TD></TD></TR>");
    return QStringLiteral("<TD><a href=\"%1\">watch</a></TD></TR>")
        .arg(protocol::page::escaped(watch_link(replay_link)));
}

QStringList head_lines(GameMode mode)
{
    return {QStringLiteral("<!DOCTYPE html>"),
            QStringLiteral("<html lang=\"en\">"),
            QStringLiteral("<head>"),
            QStringLiteral("<meta charset=\"utf-8\">"),
            QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
            QStringLiteral("<title>%1</title>").arg(heading(mode)),
            QString::fromLatin1(kStyleSheet),
            QStringLiteral("</head>")};
}

}  // namespace

QByteArray HighscorePage::render(GameMode mode, const std::vector<protocol::ScoreEntry>& best,
                                 const std::vector<QString>& replay_links)
{
    QStringList lines = head_lines(mode);
    lines << QStringLiteral("<body>") << QStringLiteral("<main>") << QStringLiteral("<h1>%1</h1>").arg(heading(mode))
          << QStringLiteral("<TABLE>") << QStringLiteral("<THEAD>")
          << QStringLiteral("<TR><TH>Points</TH><TH>Name</TH><TH>Country</TH><TH colspan=\"2\">Replay</TH></TR>")
          << QStringLiteral("</THEAD>") << QStringLiteral("<TBODY>") << protocol::page::first_row_marker();
    // The game reads only the middle line of a row, so the first may carry a
    // class and the last the viewer's cell.
    for (int row = 0; row < protocol::page::kRows; ++row) {
        const auto k = static_cast<std::size_t>(row);
        if (k >= best.size()) {
            lines << QStringLiteral("<TR class=\"unheld\">") << protocol::page::unheld_cells_line() << row_end({});
            continue;
        }
        const QString link = k < replay_links.size() ? replay_links[k] : QString();
        lines << QStringLiteral("<TR>") << protocol::page::cells_line(best[k], link) << row_end(link);
    }
    lines << QStringLiteral("</TBODY>") << QStringLiteral("</TABLE>") << QStringLiteral("</main>")
          << QStringLiteral("</body>") << QStringLiteral("</html>") << QString();
    return lines.join(QLatin1Char('\n')).toUtf8();
}

}  // namespace service
