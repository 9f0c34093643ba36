/*
 * Builds the raw bytes of posting mails for tests, either as plain text or as multipart/mixed with
 * attachments. A test fills in a Mail, whose header and body lines are made as text first and
 * encoded only when they are joined. text_of and multipart_text_of start from the same lines, so
 * both forms carry the same content. altered() then changes one spot in the plain form, for mails
 * that differ from the usual in a single detail.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Posting mails as the game sends them and a delivery agent hands them over:
// the agent's header lines, then the game's headers and body.
namespace posting_mails {

enum class Charset { Latin1, Utf8 };

// The defaults make a complete mail, so a test sets only what it is about. The address appears in
// Return-Path, in From and again in the body.
struct Mail {
    bool regular = true;
    Charset charset = Charset::Latin1;
    QString address = QStringLiteral("ann@example.org");
    QStringList entries{QStringLiteral("1234 points  by Ann from Norway")};
    QByteArray line_end = "\r\n";
};

// Latin1 has no room for characters outside ISO 8859-1, so entries with such names need Utf8.
inline QByteArray encoded(const QString& text, Charset charset)
{
    return charset == Charset::Utf8 ? text.toUtf8() : text.toLatin1();
}

inline QStringList header_lines(const Mail& mail)
{
    QStringList lines{
        QStringLiteral("Return-Path: <%1>").arg(mail.address),
        QStringLiteral("Delivered-To: scores@example.org"),
        QStringLiteral("Received: from client.example.net (client.example.net [192.0.2.7])"),
        QStringLiteral("\tby mail.example.org with ESMTP id 1a2b3c4d"),
        QStringLiteral("\tfor <scores@example.org>; Mon, 6 May 2024 10:00:00 +0000"),
        QStringLiteral("From: ") + mail.address,
        QStringLiteral("To: scores@example.org"),
        mail.regular ? QStringLiteral("Subject: regular Orbeline 2.1 highscore")
                     : QStringLiteral("Subject: diffcult Orbeline 2.1 highscore"),
        QStringLiteral("Mime-Version: 1.0"),
    };
    // The declared charset has to be the one encoded() uses for the bytes, so both follow the same
    // field.
    if (mail.charset == Charset::Utf8) {
        lines << QStringLiteral("Content-Type: text/plain; charset=\"utf-8\"")
              << QStringLiteral("Content-Transfer-Encoding: 8bit");
    } else {
        lines << QStringLiteral("Content-Type: text/plain; charset=\"iso-8859-1\"");
    }
    lines << QStringLiteral("Date: Mon, 06 May 2024 12:00:00 +0200");
    return lines;
}

inline QStringList body_lines(const Mail& mail)
{
    return QStringList{mail.regular ? QStringLiteral("regular mode highscore")
                                    : QStringLiteral("difficult mode highscore"),
                       QStringLiteral("Version: 2.51"), QStringLiteral("Color Depth: 24"),
                       QString(34, QLatin1Char('_')), mail.address}
    + mail.entries;
}

inline QByteArray text_of(const Mail& mail)
{
    // The empty string becomes the blank line that ends the headers.
    const QStringList lines = header_lines(mail) + QStringList{QString()} + body_lines(mail);
    QByteArray text;
    for (const QString& line : lines)
        text += encoded(line, mail.charset) + mail.line_end;
    return text;
}

// The text of a mail with the first `from` replaced by `to`.
inline QByteArray altered(const Mail& mail, const QByteArray& from, const QByteArray& to)
{
    QByteArray text = text_of(mail);
    // The search runs over the encoded bytes from the top, so an address is found in Return-Path
    // before From or the body. If `from` does not occur, the mail comes back unchanged.
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace posting_mails

// The same mail as multipart/mixed, as the game sends it with replays: the
// text as its first part, then one base64 part per attachment.
namespace posting_mails {

// The encoding is written into the part's header as given, but only "base64" changes the bytes;
// with another value they go in raw.
struct Attachment {
    QByteArray file_name;
    QByteArray bytes;
    QByteArray content_type = "application/x-orbeline-replay";
    QByteArray encoding = "base64";
};

// The replay of the entry on body line 6 + entry (entry 0 the first).
inline Attachment replay_of(int entry, const QByteArray& bytes)
{
    // Names count from 1: entry 0 gets "entry-1.replay".
    return {QByteArray("entry-") + QByteArray::number(entry + 1) + ".replay", bytes};
}

inline QByteArray base64_lines(const QByteArray& bytes, const QByteArray& line_end)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    // MIME allows 76 characters of base64 on a line. 100 bytes make 136 characters, so one line of
    // 76 and one of 60. No bytes give no line.
    for (qsizetype at = 0; at < encoded.size(); at += 76)
        lines += encoded.mid(at, 76) + line_end;
    return lines;
}

inline QByteArray part_of(const Attachment& attachment, const QByteArray& line_end)
{
    // Base64 lines already close with a line end, while raw bytes need one added so that the next
    // delimiter starts on its own line.
    QByteArray body
        = attachment.encoding == "base64" ? base64_lines(attachment.bytes, line_end) : attachment.bytes + line_end;
    if (body.isEmpty())
        body = line_end;  // the line end before the next delimiter is the delimiter's
    return "Content-Type: " + attachment.content_type + "; name=\"" + attachment.file_name + "\"" + line_end
        + "Content-Transfer-Encoding: " + attachment.encoding + line_end
        + "Content-Disposition: attachment; filename=\"" + attachment.file_name + "\"" + line_end + line_end + body;
}

// The = has to stand in quotes in the header. Base64 has no -, so an encoded attachment cannot
// contain the boundary.
constexpr const char* kBoundary = "=-orbeline-7Xq2_1765000000";

inline QByteArray multipart_text_of(const Mail& mail, const std::vector<Attachment>& attachments)
{
    const QByteArray& end = mail.line_end;
    const QByteArray dashed = QByteArray("--") + kBoundary;
    QByteArray text;
    // The Content- lines describe the text, not the whole mail, so here the type is replaced and
    // the transfer encoding left out. Both return as the headers of the first part.
    for (const QString& line : header_lines(mail)) {
        if (line.startsWith("Content-Type:"))
            text += QByteArray("Content-Type: multipart/mixed; boundary=\"") + kBoundary + "\"" + end;
        else if (!line.startsWith("Content-Transfer-Encoding:"))
            text += encoded(line, mail.charset) + end;
    }
    // The first line end closes the headers with a blank line. The sentence before the first
    // delimiter belongs to no part, and mail readers skip it.
    text += end + "This is a multi-part message in MIME format." + end + dashed + end;
    for (const QString& line : header_lines(mail))
        if (line.startsWith("Content-"))
            text += encoded(line, mail.charset) + end;
    text += end;
    for (const QString& line : body_lines(mail))
        text += encoded(line, mail.charset) + end;
    for (const Attachment& attachment : attachments)
        text += dashed + end + part_of(attachment, end);
    // The two dashes after the boundary mark the end of the last part. Without attachments the
    // mail is still multipart, with the text as its only part.
    return text + dashed + "--" + end;
}

}  // namespace posting_mails
