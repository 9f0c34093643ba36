#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace service {

// A mail as a delivery agent hands it over (RFC 5322 text): the header
// fields, unfolded, and the body as bytes. Lines may end in CR LF or LF; a
// first line "From ..." of a mailbox file is skipped.
class MailMessage {
public:
    // Nothing when the header section is malformed or never ends in an
    // empty line; why then says what is wrong.
    static std::optional<MailMessage> parse(const QByteArray& text, QString* why);
    // A body part of a multipart mail (RFC 2046): the same, but no line is
    // skipped, and a part without header fields starts with its empty line.
    static std::optional<MailMessage> parse_part(const QByteArray& text, QString* why);

    // The values of every field of that name (letter case aside), in order,
    // without the blanks around them.
    QList<QByteArray> fields(const QByteArray& name) const;
    const QByteArray& body() const { return body_; }

private:
    static std::optional<MailMessage> parse_from(const QByteArray& text, qsizetype at, QString* why);

    std::vector<std::pair<QByteArray, QByteArray>> fields_;
    QByteArray body_;
};

}  // namespace service
