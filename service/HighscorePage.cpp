#include "HighscorePage.h"

#include <QStringList>

namespace service {

namespace {

QString heading(GameMode mode)
{
    return mode == GameMode::Regular ? QStringLiteral("Orbeline highscores: regular mode")
                                     : QStringLiteral("Orbeline highscores: difficult mode");
}

QString row_cells(const ScoreEntry& entry)
{
    return QStringLiteral("<TD><!--poi-->%1</TD><TD><!--nam-->%2</TD><TD><!--cou-->%3</TD>")
        .arg(QString::number(entry.points), HighscorePage::escaped(entry.name), HighscorePage::escaped(entry.country));
}

}  // namespace

QByteArray HighscorePage::render(GameMode mode, const std::vector<ScoreEntry>& best)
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
                      QStringLiteral("<!-- first row -->")};
    for (int row = 0; row < kRows; ++row) {
        const ScoreEntry entry = row < static_cast<int>(best.size()) ? best[row] : placeholder();
        lines << QStringLiteral("<TR>") << row_cells(entry) << QStringLiteral("</TR>");
    }
    lines << QStringLiteral("</TABLE>") << QStringLiteral("</body>") << QStringLiteral("</html>") << QString();
    return lines.join(QLatin1Char('\n')).toUtf8();
}

ScoreEntry HighscorePage::placeholder()
{
    return ScoreEntry{QStringLiteral("-"), QStringLiteral("-"), 0};
}

QString HighscorePage::escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace service
