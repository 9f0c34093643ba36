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

QByteArray HighscorePage::render(protocol::GameMode mode, const std::vector<protocol::ScoreEntry>& best)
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
                      QStringLiteral("<TR><TH>Points</TH><TH>Name</TH><TH>Country</TH></TR>"),
                      protocol::page::first_row_marker()};
    for (int row = 0; row < protocol::page::kRows; ++row) {
        const protocol::ScoreEntry entry = row < static_cast<int>(best.size()) ? best[row] : placeholder();
        lines << QStringLiteral("<TR>") << protocol::page::cells_line(entry) << QStringLiteral("</TR>");
    }
    lines << QStringLiteral("</TABLE>") << QStringLiteral("</body>") << QStringLiteral("</html>") << QString();
    return lines.join(QLatin1Char('\n')).toUtf8();
}

protocol::ScoreEntry HighscorePage::placeholder()
{
    return protocol::ScoreEntry{QStringLiteral("-"), QStringLiteral("-"), 0};
}

}  // namespace service
