#include "scores/LocalTable.h"

namespace LocalTable {

namespace {
constexpr int kScoreField = 10;
constexpr int kDefaultScoreField = 9;
constexpr int kScoreStart = 6;  // the seventh character
constexpr int kDefaultScores[kEntries] = {150, 135, 120, 105, 90, 75, 60, 45, 30};

QString padded(int score, int width)
{
    return QString::number(score).leftJustified(width, QLatin1Char(' '));
}
}  // namespace

const QStringList& placeholder_names()
{
    static const QStringList names{
        QStringLiteral("Marble Mae"), QStringLiteral("Pip Roller"),   QStringLiteral("Rowan Five"),
        QStringLiteral("Cora Line"),  QStringLiteral("Benny Bounce"), QStringLiteral("Opal Stone"),
        QStringLiteral("Dot Ferris"), QStringLiteral("Gus Glass"),    QStringLiteral("Tilly Tumble"),
    };
    return names;
}

QStringList default_list()
{
    QStringList table;
    for (int k = 0; k < kEntries; ++k)
        table << QStringLiteral("%1.    ").arg(k + 1) + padded(kDefaultScores[k], kDefaultScoreField)
                + placeholder_names()[k];
    QStringList list = table;
    for (int k = kEntries; k < kOtherTableFirst; ++k)
        list << QString();
    return list + table;
}

QString entry_start(int rank, int score)
{
    return QStringLiteral("%1.    ").arg(rank) + padded(score, kScoreField);
}

std::optional<int> line_score(const QString& line)
{
    const QString field = line.mid(kScoreStart).section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const int score = field.toInt(&ok);
    if (!ok || field.isEmpty() || !field[0].isDigit())
        return std::nullopt;
    return score;
}

int make_room(QStringList& list, int score)
{
    while (list.size() < kLines)
        list << QString();
    int rank = 0;
    for (int j = 1; j <= kEntries && rank == 0; ++j) {
        const std::optional<int> entry = line_score(list[j - 1]);
        if (!entry || *entry < score)
            rank = j;
    }
    if (rank == 0)
        return 0;
    for (int line = kEntries - 1; line >= rank; --line)
        list[line] = QString::number(line + 1) + list[line - 1].mid(1);
    list[rank - 1] = entry_start(rank, score);
    return rank;
}

void exchange_tables(QStringList& list)
{
    while (list.size() < kLines)
        list << QString();
    for (int k = 0; k < kEntries; ++k)
        list.swapItemsAt(k, kOtherTableFirst + k);
}

}  // namespace LocalTable
