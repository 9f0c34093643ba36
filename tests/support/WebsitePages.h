#pragma once

#include "protocol/HighscorePageFormat.h"
#include "protocol/ScoreEntry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A page of the website's layout whose nine rows have 1000, 900, ... 200
// points, or the first `first_points` and those below it, the first rows
// verified with these replay links.
inline QByteArray website_page(const QString& first_name, const QStringList& replay_links = {}, int first_points = 1000)
{
    QStringList lines{"<html><body><table>", "<!-- first row -->"};
    for (int k = 0; k < 9; ++k) {
        const QString name = k == 0 ? first_name : QString("Web%1").arg(k);
        const protocol::ScoreEntry row{name, "Iceland", k == 0 ? first_points : first_points - 100 * k};
        lines << "<TR>" << protocol::page::cells_line(row, replay_links.value(k)) << "</TR>";
    }
    lines << "</table></body></html>";
    return lines.join("\r\n").toUtf8();
}
