#include "HighscorePage.h"

#include "protocol/HighscorePageFormat.h"

#include <QStringList>

namespace service {

namespace {

QString heading(protocol::GameMode mode)
{
    return mode == protocol::GameMode::Regular ? QStringLiteral("Orbeline highscores: regular mode")
                                               : QStringLiteral("Orbeline highscores: difficult mode");
}

}  // namespace

QByteArray HighscorePage::render(protocol::GameMode mode, const std::vector<protocol::ScoreEntry>& best,
                                 const std::vector<QString>& replay_links)
{
    QStringList lines{QStringLiteral("<!DOCTYPE html>"),
                      QStringLiteral("<html>"),
                      QStringLiteral("<head>"),
                      QStringLiteral("<meta charset=\"utf-8\">"),
                      QStringLiteral("<title>%1</title>").arg(heading(mode)),
                      QStringLiteral("</head>"),
                      QStringLiteral("<body>"),
                      QStringLiteral("<h1>%1</h1>").arg(heading(mode)),
                      QStringLiteral("<TABLE>"),
                      QStringLiteral("<TR><TH>Points</TH><TH>Name</TH><TH>Country</TH><TH>Replay</TH></TR>"),
                      protocol::page::first_row_marker()};
    for (int row = 0; row < protocol::page::kRows; ++row) {
        const auto k = static_cast<std::size_t>(row);
        const protocol::ScoreEntry entry = k < best.size() ? best[k] : placeholder();
        const QString link = k < best.size() && k < replay_links.size() ? replay_links[k] : QString();
        lines << QStringLiteral("<TR>")
              << (k < best.size() ? protocol::page::cells_line(entry, link) : protocol::page::unheld_cells_line())
              << QStringLiteral("</TR>");
    }
    lines << QStringLiteral("</TABLE>") << QStringLiteral("</body>") << QStringLiteral("</html>") << QString();
    return lines.join(QLatin1Char('\n')).toUtf8();
}

protocol::ScoreEntry HighscorePage::placeholder()
{
    return protocol::ScoreEntry{QStringLiteral("-"), QStringLiteral("-"), 0};
}

}  // namespace service
