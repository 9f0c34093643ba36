#include "protocol/PostingMailFormat.h"

#include <QRegularExpression>

namespace protocol::posting {

namespace {
constexpr int kSeparatorLength = 34;
const QString kVersionPrefix = QStringLiteral("Version: ");
}  // namespace

// The game has always spelt the difficult mode's subject this way.
QString subject(GameMode mode)
{
    return mode == GameMode::Regular ? QStringLiteral("regular Orbeline 2.1 highscore")
                                     : QStringLiteral("diffcult Orbeline 2.1 highscore");
}

std::optional<GameMode> mode_of_subject(const QByteArray& subject_text)
{
    for (GameMode mode : kGameModes)
        if (subject_text == subject(mode).toLatin1())
            return mode;
    return std::nullopt;
}

QString first_body_line(GameMode mode)
{
    return mode == GameMode::Regular ? QStringLiteral("regular mode highscore")
                                     : QStringLiteral("difficult mode highscore");
}

QString version_line(const QString& version_text)
{
    return kVersionPrefix + version_text;
}

bool is_version_line(const QString& line)
{
    return line.startsWith(kVersionPrefix);
}

QString colour_depth_line(int depth)
{
    return QStringLiteral("Color Depth: %1").arg(depth);
}

bool is_colour_depth_line(const QString& line)
{
    static const QRegularExpression kDepth(QStringLiteral("^Color Depth: [0-9]{1,3}$"));
    return kDepth.match(line).hasMatch();
}

QString separator_line()
{
    return QString(kSeparatorLength, QLatin1Char('_'));
}

QString entry_line(const ScoreEntry& entry)
{
    return QStringLiteral("%1 points  by %2 from %3").arg(entry.points).arg(entry.name, entry.country);
}

std::optional<EntryParts> read_entry_line(const QString& line)
{
    static const QRegularExpression kLayout(QStringLiteral("^(\\S*) points  by (.*) from(?: (.*))?$"));
    const QRegularExpressionMatch match = kLayout.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return EntryParts{match.captured(1), match.captured(2), match.captured(3)};
}

}  // namespace protocol::posting
