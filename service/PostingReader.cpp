/*
 * Turns the bytes of one mail into a Posting, or into the reason it was refused. The mail's size,
 * headers, subject and MIME version are checked first; then a multipart/mixed mail is cut into
 * parts, while any other is read as text alone. Both ways meet in posting_of_text, which reads the
 * fixed opening lines and the entries, and further parts add replays to the posting it made. A
 * check that fails throws Refused, which ends the reading at once and is turned into the result's
 * text in read. Nothing is carried over from one mail to the next.
 */
#include "PostingReader.h"

#include "MailMessage.h"
#include "MultipartBody.h"
#include "protocol/PostingMailFormat.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

namespace service {

namespace {

using protocol::posting::kFirstEntryLine;

// Thrown by the checks and caught by its own type. It has no standard base class, so a handler for
// std::exception would miss it, and other exceptions pass through read.
struct Refused {
    QString why;
};

// The value of a field the game sends once; nothing when it is missing.
std::optional<QByteArray> single_field(const MailMessage& message, const QByteArray& name)
{
    const QList<QByteArray> values = message.fields(name);
    // A repeated field is refused rather than one of its values picked, since different readers
    // could pick differently.
    if (values.size() > 1)
        throw Refused{QStringLiteral("the header field %1 appears more than once").arg(QString::fromLatin1(name))};
    if (values.isEmpty())
        return std::nullopt;
    return values.front();
}

GameMode subject_mode(const MailMessage& message)
{
    const std::optional<QByteArray> subject = single_field(message, "Subject");
    // A missing subject is judged as an empty one.
    if (const std::optional<GameMode> mode = protocol::posting::mode_of_subject(subject.value_or(QByteArray())))
        return *mode;
    throw Refused{QStringLiteral("the subject is not that of a highscore posting")};
}

// "text/plain; charset=\"utf-8\"": the value of one parameter, unquoted.
QByteArray parameter(const QByteArray& field, const QByteArray& name)
{
    const QList<QByteArray> parts = field.split(';');
    // Starts at 1 because the piece before the first semicolon is the media type itself.
    for (qsizetype k = 1; k < parts.size(); ++k) {
        const qsizetype equals = parts[k].indexOf('=');
        // Only the field's side is put in lower case, so callers must pass the name in lower case.
        // The first match wins.
        if (equals < 0 || parts[k].left(equals).trimmed().toLower() != name)
            continue;
        QByteArray value = parts[k].mid(equals + 1).trimmed();
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        // A quoted "utf-8" has 7 characters, of which the middle 5 are kept.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    // A missing parameter looks the same to callers as one with an empty value.
    return {};
}

// "Text/Plain; charset=...": "text/plain".
QByteArray media_type(const QByteArray& content_type)
{
    // split returns at least one piece even for an empty field, so front() has something to
    // return, and a missing type compares as empty text.
    return content_type.split(';').front().trimmed().toLower();
}

void check_mime_version(const MailMessage& message)
{
    const std::optional<QByteArray> version = single_field(message, "MIME-Version");
    // Only the beginning is compared, which lets a comment follow the number.
    if (!version || !version->startsWith("1.0"))
        throw Refused{QStringLiteral("the mail does not declare MIME version 1.0")};
}

void check_text_encoding(const MailMessage& message)
{
    // A mail without this field counts as 7bit, the MIME default. Both accepted encodings leave
    // the body's bytes as they are, so no decoding step follows.
    const QByteArray encoding = single_field(message, "Content-Transfer-Encoding").value_or("7bit").toLower();
    if (encoding != "7bit" && encoding != "8bit")
        throw Refused{QStringLiteral("the transfer encoding is not 7bit or 8bit")};
}

// The body as text, in the character set the headers declare.
QString body_text(const MailMessage& message)
{
    const QByteArray type = single_field(message, "Content-Type").value_or(QByteArray());
    if (media_type(type) != "text/plain")
        throw Refused{QStringLiteral("the content type is not text/plain")};
    check_text_encoding(message);
    const QByteArray charset = parameter(type, "charset").toLower();
    // Each Latin-1 byte is one character, so this conversion cannot fail and needs no check of its
    // own.
    if (charset == "iso-8859-1")
        return QString::fromLatin1(message.body());
    // A missing charset arrives here as empty text and is refused too.
    if (charset != "utf-8")
        throw Refused{QStringLiteral("the character set is not iso-8859-1 or utf-8")};
    // Stateless makes a character cut off at the end of the body an error, where a decoder with
    // state would wait for more bytes.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(message.body());
    if (decode.hasError())
        throw Refused{QStringLiteral("the body is not valid UTF-8")};
    return text;
}

// The body's lines without their line ends and without empty lines at the end.
QStringList body_lines(const QString& text)
{
    // The text "a", CR LF, "b", CR LF, CR LF ends up as the two lines "a" and "b". The CR must go
    // before the empty lines are dropped, or a line holding only a CR would not count as empty.
    // Empty lines further up stay, so an index still matches its place in the body.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

void check_body_line(bool fits, int index, const QString& what)
{
    if (!fits)
        throw Refused{QStringLiteral("body line %1 is not %2").arg(index + 1).arg(what)};
}

bool is_usable_address(const QString& address)
{
    // Allows the printable ASCII characters from "!" to "~", so blanks and accented letters fail.
    // An address without characters passes, as all_of holds for an empty range.
    return address.size() <= PostingReader::kMaxAddressLength
        && std::all_of(address.begin(), address.end(), [](QChar c) { return c.unicode() > ' ' && c.unicode() < 0x7f; });
}

void check_preamble(const QStringList& lines, GameMode mode)
{
    using namespace protocol::posting;
    // Each test looks at the number of lines before it reads one, so a short body is refused at
    // its first missing line. Once all five have passed, lines[4] exists, which posting_of_text
    // relies on.
    check_body_line(!lines.isEmpty() && lines[0] == first_body_line(mode), 0, QStringLiteral("the subject's mode"));
    check_body_line(lines.size() > 1 && is_version_line(lines[1]), 1, QStringLiteral("the version line"));
    check_body_line(lines.size() > 2 && is_colour_depth_line(lines[2]), 2, QStringLiteral("the colour depth line"));
    check_body_line(lines.size() > 3 && lines[3] == separator_line(), 3, QStringLiteral("the line of underscores"));
    check_body_line(lines.size() > 4 && is_usable_address(lines[4]), 4, QStringLiteral("a usable e-mail address"));
}

// Control characters, and the separators that would break a line of the page.
bool has_control_character(const QString& text)
{
    // A tab is a control character too and is refused. The two separator categories stand for
    // U+2028 and U+2029.
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
    });
}

qsizetype characters(const QString& text)
{
    // Counts code points: a character outside the basic plane takes two QChars but counts once
    // against the limits.
    return text.toUcs4().size();
}

protocol::ScoreEntry entry_of_line(const QString& line, int index)
{
    // Accepts 1 to 9999 and refuses "0", "007", "+5" and "12345", so the later toInt can neither
    // fail nor overflow. kMaxPoints only fills the message, so a new limit has to be set in both
    // places.
    static const QRegularExpression kPoints(QStringLiteral("^[1-9][0-9]{0,3}$"));
    const QString where = QStringLiteral("body line %1: ").arg(index + 1);
    if (has_control_character(line))
        throw Refused{where + QStringLiteral("a control character")};
    const std::optional<protocol::posting::EntryParts> parts = protocol::posting::read_entry_line(line);
    if (!parts)
        throw Refused{where + QStringLiteral("not \"N points  by NAME from COUNTRY\"")};
    if (!kPoints.match(parts->points).hasMatch())
        throw Refused{
            where + QStringLiteral("the points are not a whole number from 1 to %1").arg(PostingReader::kMaxPoints)};
    // Trimmed before the checks that follow, so a name of blanks counts as empty and outer blanks
    // do not count towards the length. An empty country is accepted.
    protocol::ScoreEntry entry{parts->name.trimmed(), parts->country.trimmed(), parts->points.toInt()};
    if (entry.name.isEmpty())
        throw Refused{where + QStringLiteral("the name is empty")};
    if (characters(entry.name) > PostingReader::kMaxNameLength)
        throw Refused{where
                      + QStringLiteral("the name is longer than %1 characters").arg(PostingReader::kMaxNameLength)};
    if (characters(entry.country) > PostingReader::kMaxCountryLength)
        throw Refused{
            where + QStringLiteral("the country is longer than %1 characters").arg(PostingReader::kMaxCountryLength)};
    return entry;
}

std::vector<protocol::ScoreEntry> entries_of_lines(const QStringList& lines)
{
    // The count is signed, so a body with fewer lines than the preamble gives a number below 1 and
    // not a huge one.
    const qsizetype count = lines.size() - kFirstEntryLine;
    if (count < 1)
        throw Refused{QStringLiteral("the mail has no entry lines")};
    if (count > PostingReader::kMaxEntries)
        throw Refused{QStringLiteral("the mail has more than %1 entry lines").arg(PostingReader::kMaxEntries)};
    std::vector<protocol::ScoreEntry> entries;
    // Runs over body line indexes, not entry numbers, so that a refusal names the line as it
    // stands in the mail.
    for (int index = kFirstEntryLine; index < lines.size(); ++index)
        entries.push_back(entry_of_line(lines[index], index));
    return entries;
}

// The same refusal, said of one part of a multipart mail.
template<typename Read>
auto in_part(qsizetype index, Read read)
{
    try {
        // Passes on whatever the callable returns, including nothing, so it serves both the text
        // part and the replays. A refusal at index 1 comes out as "part 2: " and its reason.
        return read();
    } catch (const Refused& refused) {
        throw Refused{QStringLiteral("part %1: ").arg(index + 1) + refused.why};
    }
}

MailMessage part_message(const MultipartBody::Part& part)
{
    QString why;
    std::optional<MailMessage> message = MailMessage::parse_part(part.bytes, &why);
    if (!message)
        throw Refused{why};
    return *message;
}

Posting posting_of_text(GameMode mode, const MailMessage& text)
{
    Posting posting;
    posting.mode = mode;
    const QStringList lines = body_lines(body_text(text));
    check_preamble(lines, posting.mode);
    posting.address = lines[4];
    posting.entries = entries_of_lines(lines);
    // Gives each entry an empty replay, so add_replay can index directly and an empty slot means
    // that none has come yet.
    posting.replays.resize(posting.entries.size());
    return posting;
}

// Lines of base64 as a mail carries them: the alphabet and its padding,
// nothing else between the line ends.
std::optional<QByteArray> strict_base64(const QByteArray& body)
{
    QByteArray joined = body;
    // The decoder below stops at any character outside the alphabet, line ends included, so these
    // go first. CR LF is removed before the single LF; the other way round each CR would stay
    // behind and spoil the decoding.
    joined.replace("\r\n", "").replace('\n', "");
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(joined, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

// The entry a replay part belongs to: the file name of its disposition, or
// else the name of its content type.
int entry_of_part(const MailMessage& part, const QByteArray& content_type, const Posting& posting)
{
    QByteArray file_name = parameter(single_field(part, "Content-Disposition").value_or(QByteArray()), "filename");
    if (file_name.isEmpty())
        file_name = parameter(content_type, "name");
    const std::optional<int> entry = protocol::posting::entry_of_replay_file_name(QString::fromLatin1(file_name));
    if (!entry)
        throw Refused{QStringLiteral("the file name is not entry-N.replay")};
    // Keeps the index within the replays, which have one slot for each entry. Indexes count from
    // 0, so index 2 in a mail of two entries is reported as entry 3.
    if (*entry >= static_cast<int>(posting.entries.size()))
        throw Refused{QStringLiteral("the mail has no entry %1").arg(*entry + 1)};
    // A filled slot shows that an earlier part already named this entry. This works because
    // add_replay refuses an empty replay.
    if (!posting.replays[static_cast<std::size_t>(*entry)].isEmpty())
        throw Refused{QStringLiteral("a second replay of entry %1").arg(*entry + 1)};
    return *entry;
}

void add_replay(const MailMessage& part, Posting& posting)
{
    const QByteArray type = single_field(part, "Content-Type").value_or(QByteArray());
    if (QString::fromLatin1(media_type(type)) != protocol::posting::replay_content_type())
        throw Refused{QStringLiteral("the content type is not %1").arg(protocol::posting::replay_content_type())};
    // Here a missing field is refused, unlike for the text, where it counts as 7bit.
    if (single_field(part, "Content-Transfer-Encoding").value_or(QByteArray()).toLower() != "base64")
        throw Refused{QStringLiteral("the transfer encoding is not base64")};
    const int entry = entry_of_part(part, type, posting);
    const std::optional<QByteArray> replay = strict_base64(part.body());
    if (!replay)
        throw Refused{QStringLiteral("the base64 is not valid")};
    if (replay->isEmpty())
        throw Refused{QStringLiteral("the replay is empty")};
    // The limit applies to the decoded bytes, not to the longer base64 text.
    if (replay->size() > protocol::posting::kMaxReplayBytes)
        throw Refused{
            QStringLiteral("the replay is larger than %1 KiB").arg(protocol::posting::kMaxReplayBytes / 1024)};
    posting.replays[static_cast<std::size_t>(entry)] = *replay;
}

void check_text_size(qsizetype text_bytes)
{
    if (text_bytes > protocol::posting::kMaxTextBytes)
        throw Refused{
            QStringLiteral("the text of the mail is larger than %1 KiB").arg(protocol::posting::kMaxTextBytes / 1024)};
}

// The mail's headers say MIME and multipart; its first part is the text
// and says its own type, every further part is a replay.
Posting posting_of_parts(const QByteArray& mail, const MailMessage& message, GameMode mode)
{
    // The outer body must stand in the mail unencoded, because the boundary is searched for in its
    // raw bytes.
    check_text_encoding(message);
    const QByteArray boundary = parameter(single_field(message, "Content-Type").value_or(QByteArray()), "boundary");
    QString why;
    const std::optional<MultipartBody> body = MultipartBody::parse(message.body(), boundary, &why);
    if (!body)
        throw Refused{why};
    const std::vector<MultipartBody::Part>& parts = body->parts();
    // Counts the headers and the body up to the end of the first part, leaving the replays out.
    // With a mail of 10000 bytes, a body of 9000 and a first part ending at 1500, that is 1000 +
    // 1500 = 2500.
    check_text_size(mail.size() - message.body().size() + parts.front().end);
    Posting posting = in_part(0, [&] { return posting_of_text(mode, part_message(parts.front())); });
    // The text part comes first because the replays are matched to its entries. A mail with that
    // part alone gives a posting without replays.
    for (std::size_t index = 1; index < parts.size(); ++index)
        in_part(static_cast<qsizetype>(index), [&] { add_replay(part_message(parts[index]), posting); });
    return posting;
}

Posting posting_of(const QByteArray& mail)
{
    // Comes before any parsing, so an oversized mail costs no more than this comparison.
    if (mail.size() > PostingReader::kMaxMailBytes)
        throw Refused{QStringLiteral("the mail is larger than %1 KiB").arg(PostingReader::kMaxMailBytes / 1024)};
    QString why;
    const std::optional<MailMessage> message = MailMessage::parse(mail, &why);
    if (!message)
        throw Refused{why};
    const GameMode mode = subject_mode(*message);
    check_mime_version(*message);
    // Any other type, or none, goes on to posting_of_text, which refuses all but text/plain.
    if (media_type(single_field(*message, "Content-Type").value_or(QByteArray())) == "multipart/mixed")
        return posting_of_parts(mail, *message, mode);
    check_text_size(mail.size());
    return posting_of_text(mode, *message);
}

}  // namespace

PostingReader::Reading PostingReader::read(const QByteArray& mail)
{
    try {
        // A result holds either a posting or a reason. One bad part refuses the whole mail, even
        // if its entries had been read.
        return {posting_of(mail), QString()};
    } catch (const Refused& refused) {
        return {std::nullopt, refused.why};
    }
}

}  // namespace service
