#pragma once

#include "protocol/GameMode.h"
#include "protocol/ScoreEntry.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The mail that posts a player's records, as the game writes it and
// orbeline-scores reads it: a subject naming the mode, then the body lines
// "regular mode highscore" (or "difficult ..."), "Version: 2.51",
// "Color Depth: 24", a line of 34 underscores, the player's e-mail address,
// and one line per entry, "N points  by NAME from COUNTRY".
namespace protocol::posting {

// The index of the first entry among the body lines.
constexpr int kFirstEntryLine = 5;

QString subject(GameMode mode);
// The mode a subject names; nothing for any other subject.
std::optional<GameMode> mode_of_subject(const QByteArray& subject_text);

QString first_body_line(GameMode mode);
QString version_line(const QString& version_text);
bool is_version_line(const QString& line);
QString colour_depth_line(int depth);
bool is_colour_depth_line(const QString& line);
QString separator_line();

QString entry_line(const ScoreEntry& entry);
// The parts of an entry line as they stand (the name runs to the last
// " from", so a name may hold the word itself); nothing when the line has
// another layout. The points are not checked here.
struct EntryParts {
    QString points;
    QString name;
    QString country;
};
std::optional<EntryParts> read_entry_line(const QString& line);

// Whether the text is a mailbox a relay takes in its envelope and the body
// line can carry: plain ASCII without spaces or control characters, one @,
// a local part of letters, digits and the signs an address may hold (dots
// not at its ends nor doubled), and a domain of dot-separated labels of
// letters, digits and hyphens.
bool is_mailbox(const QString& address);

}  // namespace protocol::posting
