/*
 * Builds and recognises the pieces of the mail that posts highscores: its subject, its body lines,
 * the sender's address and the names of attached replays. Each piece stands alone and keeps no
 * state, so putting the lines in order is left to the caller. Where a piece has both a writer and
 * a reader, the two must change together, since the readers accept only the exact layout.
 */
#include "protocol/PostingMailFormat.h"

#include <QRegularExpression>
#include <algorithm>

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
    // The comparison is exact, so a subject with "difficult" spelt in full names no mode.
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
    // Name and country go in through one call, which replaces both at once; with a call for each,
    // a name holding "%3" would have the country put inside it.
    return QStringLiteral("%1 points  by %2 from %3").arg(entry.points).arg(entry.name, entry.country);
}

std::optional<EntryParts> read_entry_line(const QString& line)
{
    // The name is matched greedily: "12 points  by Ann from Bonn from Mars" gives the name "Ann
    // from Bonn" and the country "Mars". A line that ends in " from" still matches, with an empty
    // country.
    static const QRegularExpression kLayout(QStringLiteral("^(\\S*) points  by (.*) from(?: (.*))?$"));
    const QRegularExpressionMatch match = kLayout.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return EntryParts{match.captured(1), match.captured(2), match.captured(3)};
}

namespace {
constexpr qsizetype kLongestLocalPart = 64;
constexpr qsizetype kLongestDomain = 253;
constexpr qsizetype kLongestLabel = 63;

bool is_ascii_letter_or_digit(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool is_local_part(const QString& local)
{
    static const QString kSigns = QStringLiteral("!#$%&'*+/=?^_`{|}~-");
    if (local.isEmpty() || local.size() > kLongestLocalPart || local.startsWith(QLatin1Char('.'))
        || local.endsWith(QLatin1Char('.')) || local.contains(QStringLiteral("..")))
        return false;
    return std::all_of(local.begin(), local.end(), [](QChar c) {
        return is_ascii_letter_or_digit(c) || c == QLatin1Char('.') || kSigns.contains(c);
    });
}

bool is_domain(const QString& domain)
{
    if (domain.isEmpty() || domain.size() > kLongestDomain)
        return false;
    // The split keeps empty parts, so a dot at either end or a doubled dot yields an empty label,
    // which the test below refuses.
    const QStringList labels = domain.split(QLatin1Char('.'));
    return std::all_of(labels.begin(), labels.end(), [](const QString& label) {
        return !label.isEmpty() && label.size() <= kLongestLabel && !label.startsWith(QLatin1Char('-'))
            && !label.endsWith(QLatin1Char('-')) && std::all_of(label.begin(), label.end(), [](QChar c) {
                   return is_ascii_letter_or_digit(c) || c == QLatin1Char('-');
               });
    });
}
}  // namespace

bool is_mailbox(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 0 || address.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    return is_local_part(address.left(at)) && is_domain(address.mid(at + 1));
}

QString replay_content_type()
{
    return QStringLiteral("application/x-orbeline-replay");
}

QString replay_file_name(int entry)
{
    return QStringLiteral("entry-%1.replay").arg(entry + 1);
}

std::optional<int> entry_of_replay_file_name(const QString& file_name)
{
    // Without leading zeros each entry has just one name. At most two digits can match, so toInt
    // cannot overflow, and the limit then cuts the range: "entry-20.replay" gives 19,
    // "entry-21.replay" gives nothing.
    static const QRegularExpression kName(QStringLiteral("^entry-([1-9][0-9]?)\\.replay$"));
    const QRegularExpressionMatch match = kName.match(file_name);
    if (!match.hasMatch() || match.captured(1).toInt() > kMaxEntries)
        return std::nullopt;
    return match.captured(1).toInt() - 1;
}

}  // namespace protocol::posting
