/*
 * Turns a set of score entries into the subject, body lines and replays of a posting, without
 * sending anything. Typed text is stripped of control characters first, then laid out by the
 * posting format's helpers; each entry's replay must pass a check against that entry before it
 * joins the mail.
 */
#include "scores/PostingMail.h"

#include "engine/ReplayFile.h"
#include "protocol/CoreText.h"
#include "protocol/PostingMailFormat.h"

namespace {
// What the player typed never carries a line break or another control
// character into the mail.
QString without_control_characters(QString text)
{
    // Characters are dropped, not replaced: "Ann", a line feed and "Lee" become "AnnLee". Tabs go
    // too.
    text.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    return text;
}
}  // namespace

PostingMail PostingMail::compose(GameMode mode, const QString& version_text, int colour_depth, const QString& address,
                                 const QString& country, const std::vector<protocol::ScoreEntry>& entries,
                                 const std::vector<QByteArray>& replays)
{
    namespace format = protocol::posting;
    PostingMail mail;
    mail.address = without_control_characters(address).trimmed();
    mail.subject = format::subject(mode);
    // Uses the address already cleaned above, so sender and body line agree.
    mail.body_lines = QStringList{format::first_body_line(mode), format::version_line(version_text),
                                  format::colour_depth_line(colour_depth), format::separator_line(), mail.address};
    const QString from = without_control_characters(country);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const protocol::ScoreEntry& entry = entries[k];
        mail.body_lines << format::entry_line({without_control_characters(entry.name), from, entry.points});
        // The list may be shorter than the entries, or empty by default; an entry past its end has
        // no replay.
        const QByteArray replay = k < replays.size() ? replays[k] : QByteArray();
        // A refused replay still takes an empty slot, since the index here ties a replay to its
        // entry line.
        mail.replays.push_back(may_attach(replay, mode, entry.points) ? replay : QByteArray());
    }
    return mail;
}

// The website refuses a whole mail over one replay that does not give its
// entry's points, so none goes that could not.
bool PostingMail::may_attach(const QByteArray& replay, GameMode mode, int points)
{
    namespace format = protocol::posting;
    // The size is tested before parsing, so an oversized file is never read.
    if (replay.isEmpty() || replay.size() > format::kMaxReplayBytes)
        return false;
    const replay_file::ReadResult read = replay_file::read(core_text::view_of(replay));
    if (!read.record)
        return false;
    const GameRecord& record = *read.record;
    return record.moves_alone() && !record.has_taken_back_moves()
        && record.steps.size() <= static_cast<std::size_t>(format::kMaxReplaySteps) && record.mode == mode
        && record.score == points;
}
