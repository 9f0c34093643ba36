/*
 * Splits a mail, or one part of a multipart mail, into header fields and body in a single forward
 * pass. parse and parse_part differ in where they start; parse_from then takes line after line
 * through next_line, which moves the shared offset, until an empty line ends the header section.
 * The bytes after it become the body unchanged.
 */
#include "MailMessage.h"

namespace service {

namespace {

// The next line from `at`, without its line end; `at` moves past it.
QByteArray next_line(const QByteArray& text, qsizetype& at)
{
    const qsizetype end = text.indexOf('\n', at);
    QByteArray line = text.mid(at, end < 0 ? -1 : end - at);
    at = end < 0 ? text.size() : end + 1;
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Accepts printable ASCII without the space. Bytes from 0x80 up fail whether char is signed
// (negative, so below the space) or unsigned (above 0x7e).
bool is_field_name(const QByteArray& name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name)
        if (c <= ' ' || c >= 0x7f)
            return false;
    return true;
}

}  // namespace

std::optional<MailMessage> MailMessage::parse(const QByteArray& text, QString* why)
{
    qsizetype at = 0;
    if (text.startsWith("From "))
        next_line(text, at);
    return parse_from(text, at, why);
}

std::optional<MailMessage> MailMessage::parse_part(const QByteArray& text, QString* why)
{
    return parse_from(text, 0, why);
}

std::optional<MailMessage> MailMessage::parse_from(const QByteArray& text, qsizetype at, QString* why)
{
    MailMessage message;
    while (at < text.size()) {
        const QByteArray line = next_line(text, at);
        if (line.isEmpty()) {
            message.body_ = text.mid(at);
            return message;
        }
        const bool continued = line.front() == ' ' || line.front() == '\t';
        if (continued && !message.fields_.empty()) {
            // Unfolds a continuation line: "a" followed by a line of a tab and "b" becomes "a b".
            message.fields_.back().second += ' ' + line.trimmed();
            continue;
        }
        // Without a colon, left(-1) would give the whole line as the name, so the test below
        // checks the colon too.
        const qsizetype colon = line.indexOf(':');
        const QByteArray name = line.left(colon);
        if (continued || colon < 0 || !is_field_name(name)) {
            *why = QStringLiteral("a header line is not a field");
            return std::nullopt;
        }
        message.fields_.emplace_back(name, line.mid(colon + 1).trimmed());
    }
    *why = QStringLiteral("the header section does not end in an empty line");
    return std::nullopt;
}

QList<QByteArray> MailMessage::fields(const QByteArray& name) const
{
    QList<QByteArray> values;
    for (const auto& [field, value] : fields_)
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            values << value;
    return values;
}

}  // namespace service
