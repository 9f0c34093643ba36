#include "scores/PostingMail.h"

#include "protocol/PostingMailFormat.h"

namespace {
// What the player typed never carries a line break or another control
// character into the mail.
QString without_control_characters(QString text)
{
    text.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    return text;
}
}  // namespace

PostingMail PostingMail::compose(protocol::GameMode mode, const QString& version_text, int colour_depth,
                                 const QString& address, const QString& country,
                                 const std::vector<protocol::ScoreEntry>& entries)
{
    namespace format = protocol::posting;
    PostingMail mail;
    mail.address = without_control_characters(address).trimmed();
    mail.subject = format::subject(mode);
    mail.body_lines = QStringList{format::first_body_line(mode), format::version_line(version_text),
                                  format::colour_depth_line(colour_depth), format::separator_line(), mail.address};
    const QString from = without_control_characters(country);
    for (const protocol::ScoreEntry& entry : entries)
        mail.body_lines << format::entry_line({without_control_characters(entry.name), from, entry.points});
    return mail;
}
