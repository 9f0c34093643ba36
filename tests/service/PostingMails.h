#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Posting mails as the game sends them and a delivery agent hands them over:
// the agent's header lines, then the game's headers and body.
namespace posting_mails {

enum class Charset { Latin1, Utf8 };

struct Mail {
    bool regular = true;
    Charset charset = Charset::Latin1;
    QString address = QStringLiteral("ann@example.org");
    QStringList entries{QStringLiteral("1234 points  by Ann from Norway")};
    QByteArray line_end = "\r\n";
};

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
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace posting_mails
