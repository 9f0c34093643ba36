#pragma once

#include "engine/GameMode.h"
#include "protocol/ScoreEntry.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The mail that posts a player's records, as the game writes it and
// orbeline-scores reads it: a subject naming the mode, then the body lines
// "regular mode highscore" (or "difficult ..."), "Version: 2.51",
// "Color Depth: 24", a line of 34 underscores, the player's e-mail address,
// and one line per entry, "N points  by NAME from COUNTRY".
//
// An entry whose game was recorded carries the game's replay file
// (engine/ReplayFile.h): the mail is then multipart/mixed, its first part
// the text above, byte for byte, and each replay an attachment of its own,
// of type replay_content_type(), base64, named replay_file_name(entry).
namespace protocol::posting {

// The index of the first entry among the body lines.
constexpr int kFirstEntryLine = 5;
constexpr int kMaxEntries = 20;

// A replay is attached only when it is at most this long and holds at most
// this many steps; a longer game is posted without it. 6,000 moves are more
// than the highest points a posting may carry take.
constexpr qsizetype kMaxReplayBytes = qsizetype{128} * 1024;
constexpr int kMaxReplaySteps = 6000;
// The text of a mail, headers and all, and one attachment of the longest
// replay: base64 in lines of 76 characters, with its part's header lines.
constexpr qsizetype kMaxTextBytes = qsizetype{64} * 1024;
constexpr qsizetype kMaxReplayPartBytes = qsizetype{176} * 1024;
// So the whole mail, with every entry's replay, stays below this.
constexpr qsizetype kMaxMailBytes = kMaxTextBytes + kMaxEntries * kMaxReplayPartBytes;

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

// The attachments: their content type, and the file name that ties each to
// its entry (0 the first entry line), "entry-1.replay" and on.
QString replay_content_type();
QString replay_file_name(int entry);
// The entry a file name names; nothing for any other name.
std::optional<int> entry_of_replay_file_name(const QString& file_name);

}  // namespace protocol::posting
