/*
 * Cuts a multipart body into its parts by walking it line by line and asking delimiter_of what
 * each line is. A delimiter ends the part that is open, if there is one, and a Next delimiter
 * opens another right after its own line. Success is returned at the closing delimiter alone, so a
 * body cut short yields no parts at all.
 */
#include "MultipartBody.h"

#include <QByteArrayView>

namespace service {

namespace {

constexpr qsizetype kMaxBoundaryLength = 70;

bool is_boundary(const QByteArray& boundary)
{
    static constexpr QByteArrayView kOtherCharacters("'()+_,-./:=? ");
    // A boundary ending in a space could not be told from the blanks that may follow a delimiter.
    if (boundary.isEmpty() || boundary.size() > kMaxBoundaryLength || boundary.endsWith(' '))
        return false;
    for (const char c : boundary) {
        const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter_or_digit && !kOtherCharacters.contains(c))
            return false;
    }
    return true;
}

enum class Delimiter { None, Next, Closing };

Delimiter delimiter_of(QByteArrayView line, const QByteArray& dashed_boundary)
{
    if (!line.startsWith(dashed_boundary))
        return Delimiter::None;
    QByteArrayView rest = line.sliced(dashed_boundary.size());
    const bool closing = rest.startsWith("--");
    if (closing)
        rest = rest.sliced(2);
    // Anything but blanks after the boundary makes it an ordinary line: with the boundary "b", the
    // line "--bc" is content.
    for (const char c : rest)
        if (c != ' ' && c != '\t')
            return Delimiter::None;
    return closing ? Delimiter::Closing : Delimiter::Next;
}

// Where the line starting at `start` ends, before its CR LF or LF.
qsizetype line_end_before(const QByteArray& body, qsizetype start)
{
    if (start == 0)
        return 0;
    return start >= 2 && body[start - 2] == '\r' ? start - 2 : start - 1;
}

}  // namespace

std::optional<MultipartBody> MultipartBody::parse(const QByteArray& body, const QByteArray& boundary, QString* why)
{
    if (!is_boundary(boundary)) {
        *why = QStringLiteral("the boundary is not a valid one");
        return std::nullopt;
    }
    const QByteArray dashed_boundary = "--" + boundary;
    MultipartBody multipart;
    qsizetype part_start = -1;
    for (qsizetype at = 0; at < body.size();) {
        const qsizetype newline = body.indexOf('\n', at);
        const qsizetype next = newline < 0 ? body.size() : newline + 1;
        QByteArrayView line = QByteArrayView(body).sliced(at, (newline < 0 ? body.size() : newline) - at);
        if (line.endsWith('\r'))
            line.chop(1);
        const Delimiter delimiter = delimiter_of(line, dashed_boundary);
        if (delimiter != Delimiter::None && part_start >= 0) {
            // Two delimiters in a row share one line end. In "--b", CR LF, "--b--", the part
            // starts at 5 but the line end before the second delimiter is at 3; max keeps the
            // length at 0 instead of -2.
            const qsizetype end = std::max(part_start, line_end_before(body, at));
            multipart.parts_.push_back({body.mid(part_start, end - part_start), end});
        }
        if (delimiter == Delimiter::Closing) {
            // A closing delimiter before any part leads to the refusal below, so a returned body
            // has at least one part.
            if (part_start < 0)
                break;
            return multipart;
        }
        if (delimiter == Delimiter::Next)
            part_start = next;
        at = next;
    }
    *why = part_start < 0 ? QStringLiteral("the multipart body has no part")
                          : QStringLiteral("the multipart body does not end in its closing boundary");
    return std::nullopt;
}

}  // namespace service
