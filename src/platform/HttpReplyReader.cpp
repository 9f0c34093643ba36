/*
 * Parses a reply step by step from pending_, however the bytes were split on arrival. feed()
 * appends and repeats read_head() or read_body() until a step returns false, meaning that it needs
 * more bytes or that the reply has ended; true means another step may follow. Decoded bytes gather
 * in body_ until take_body() removes them. connection_closed() turns an unfinished reply into a
 * failure, and after Complete or Failed neither it nor feed() changes anything.
 */
#include "platform/HttpReplyReader.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {
// Fifteen hex digits are at most 60 bits and eighteen decimal digits stay below 10^18, so both
// kinds of size fit a qint64.
constexpr int kMaximumChunkDigits = 15;
constexpr int kMaximumLengthDigits = 18;

bool is_digits(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

// Transfer codings are applied in order; the body's end is known only when
// chunked is the last of them.
bool ends_chunked(const QByteArray& codings)
{
    // "gzip, chunked" passes and "chunked, gzip" does not.
    return codings.split(',').constLast().trimmed().toLower() == "chunked";
}
}  // namespace

void HttpReplyReader::feed(QByteArrayView bytes)
{
    if (state_ == State::Complete || state_ == State::Failed)
        return;
    pending_.append(bytes);
    bool progress = true;
    while (progress) {
        if (state_ == State::Head)
            progress = read_head();
        else if (state_ == State::Body)
            progress = read_body();
        else
            progress = false;
    }
}

void HttpReplyReader::connection_closed()
{
    if (state_ == State::Head) {
        // "No reply" means that not one byte came; a blank line or an interim reply already counts
        // in head_bytes_. HttpClient compares this text.
        fail(status_ == 0 && head_bytes_ == 0 && pending_.isEmpty() ? QStringLiteral("No reply")
                                                                    : QStringLiteral("Reply cut short"));
        return;
    }
    if (state_ != State::Body)
        return;
    switch (framing_) {
    case Framing::Length:
        // With 500 announced and 120 remaining, this reads "380 of 500".
        fail(QStringLiteral("Page cut short: %1 of %2 bytes arrived").arg(announced_ - remaining_).arg(announced_));
        break;
    case Framing::Chunked: fail(QStringLiteral("Page cut short before its last chunk")); break;
    case Framing::UntilClose: fail(QStringLiteral("Page length not announced, so it cannot be known complete")); break;
    case Framing::None: break;
    }
}

QByteArray HttpReplyReader::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers_)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QByteArray HttpReplyReader::take_body()
{
    return std::exchange(body_, QByteArray());
}

// The end of the next line in pending_, or -1; fails the reply when no line
// end comes within `limit` bytes.
qsizetype HttpReplyReader::line_end(qsizetype limit)
{
    const qsizetype end = pending_.indexOf('\n');
    // The first test stops a line that never ends from growing pending_ without bound. A line end
    // exactly at `limit` is still accepted. Callers need not tell waiting from failure, as both
    // give -1 and end the feed loop.
    if ((end < 0 && pending_.size() > limit) || end > limit) {
        fail(state_ == State::Head ? QStringLiteral("Reply header too long") : QStringLiteral("Bad chunk in the page"));
        return -1;
    }
    return end;
}

bool HttpReplyReader::read_head()
{
    const qsizetype end = line_end(kMaximumHeadBytes - head_bytes_);
    if (end < 0)
        return false;
    head_bytes_ += end + 1;
    QByteArray line = pending_.left(end);
    pending_.remove(0, end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    // Status 0 means that no status line has been read yet. Blank lines ahead of it are skipped,
    // though they count towards the head's limit.
    if (status_ == 0)
        return line.isEmpty() || read_status_line(line);
    if (!line.isEmpty())
        return read_header_line(line);
    if (status_ < 200) {
        // An interim reply: the real one follows.
        status_ = 0;
        // head_bytes_ is not reset, so an endless run of interim replies still meets the head
        // limit.
        phrase_.clear();
        headers_.clear();
        return true;
    }
    head_done_ = true;
    begin_body();
    return true;
}

// "HTTP/1.1 200 OK"; the phrase may be missing.
bool HttpReplyReader::read_status_line(const QByteArray& line)
{
    // The shortest line accepted, "HTTP/1.1 200", has 12 characters: the space at index 8, the
    // digits at 9 to 11, and at 12 either the end or another space.
    const bool shaped = line.size() >= 12 && line.startsWith("HTTP/1.") && line[7] >= '0' && line[7] <= '9'
        && line[8] == ' ' && is_digits(line.mid(9, 3)) && (line.size() == 12 || line[12] == ' ');
    const int status = shaped ? line.mid(9, 3).toInt() : 0;
    if (status < 100 || status > 599)
        return fail(QStringLiteral("Not an HTTP reply"));
    status_ = status;
    phrase_ = line.mid(13).trimmed();
    return true;
}

bool HttpReplyReader::read_header_line(const QByteArray& line)
{
    // line[0] is valid because read_head() passes on only lines that are not empty.
    if (is_blank(line[0])) {
        // A folded line goes on the header before it.
        if (headers_.isEmpty())
            return fail(QStringLiteral("Not an HTTP reply"));
        headers_.last().second += ' ' + line.trimmed();
        return true;
    }
    const qsizetype colon = line.indexOf(':');
    // A missing colon gives -1 and an empty name gives 0. Blanks in the name are refused too, so
    // "Length : 5" fails the reply.
    if (colon <= 0 || line.left(colon).contains(' ') || line.left(colon).contains('\t'))
        return fail(QStringLiteral("Not an HTTP reply"));
    if (headers_.size() >= kMaximumHeaderLines)
        return fail(QStringLiteral("Reply header too long"));
    headers_.append({line.left(colon), line.mid(colon + 1).trimmed()});
    return true;
}

void HttpReplyReader::begin_body()
{
    state_ = State::Body;
    // These statuses have no body whatever their headers announce, so waiting for one would hang
    // until the connection closed.
    if (status_ == 204 || status_ == 304) {
        framing_ = Framing::None;
        state_ = State::Complete;
        return;
    }
    // Transfer-Encoding is looked at first and overrides any Content-Length, which is then not
    // even checked.
    const QByteArray codings = header("Transfer-Encoding");
    if (!codings.isEmpty()) {
        framing_ = ends_chunked(codings) ? Framing::Chunked : Framing::UntilClose;
        return;
    }
    QByteArray length;
    for (const auto& [key, value] : headers_) {
        // header() would give only the first match, so all lines are walked. Values are compared
        // as text: "5" and "05" disagree.
        if (key.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        // Repeated lengths must agree, or the end of the body is anyone's guess.
        if (!is_digits(value) || value.size() > kMaximumLengthDigits || (!length.isEmpty() && value != length)) {
            fail(QStringLiteral("Bad Content-Length"));
            return;
        }
        length = value;
    }
    // An empty header value was refused above, so this means that no length was announced.
    if (length.isEmpty()) {
        framing_ = Framing::UntilClose;
        return;
    }
    framing_ = Framing::Length;
    announced_ = remaining_ = length.toLongLong();
    if (remaining_ == 0)
        state_ = State::Complete;
}

bool HttpReplyReader::read_body()
{
    if (framing_ == Framing::UntilClose) {
        body_ += pending_;
        pending_.clear();
        return false;
    }
    if (framing_ == Framing::Length) {
        // Bytes past the announced length stay in pending_ and never reach the body: with 100
        // remaining and 130 pending, 30 are left over.
        const qsizetype take = static_cast<qsizetype>(std::min<qint64>(remaining_, pending_.size()));
        body_ += pending_.left(take);
        pending_.remove(0, take);
        remaining_ -= take;
        if (remaining_ == 0)
            state_ = State::Complete;
        return false;
    }
    switch (chunk_step_) {
    case ChunkStep::Size: return read_chunk_size();
    case ChunkStep::Data: return read_chunk_data();
    case ChunkStep::DataEnd: return read_chunk_end();
    case ChunkStep::Trailers: return read_trailers();
    }
    return false;
}

// "1a3;name=value": the size in hex, perhaps with extensions.
bool HttpReplyReader::read_chunk_size()
{
    const qsizetype end = line_end(kMaximumChunkLine);
    if (end < 0)
        return false;
    QByteArray line = pending_.left(end);
    pending_.remove(0, end + 1);
    const qsizetype extension = line.indexOf(';');
    const QByteArray digits = (extension < 0 ? line : line.left(extension)).trimmed();
    bool number = false;
    const qint64 size = digits.toLongLong(&number, 16);
    // toLongLong() accepts a sign, so "+5" and "-0" have to be ruled out by hand. For
    // "1a3;name=value" the size is 419.
    if (!number || digits.size() > kMaximumChunkDigits || size < 0 || digits.startsWith('+') || digits.startsWith('-'))
        return fail(QStringLiteral("Bad chunk in the page"));
    remaining_ = size;
    // A size of zero marks the last chunk, which has no data, so trailers come next.
    chunk_step_ = size == 0 ? ChunkStep::Trailers : ChunkStep::Data;
    return true;
}

// A chunk may span several feeds; remaining_ carries over what is still to come, and true is
// returned only once it reaches zero.
bool HttpReplyReader::read_chunk_data()
{
    const qsizetype take = static_cast<qsizetype>(std::min<qint64>(remaining_, pending_.size()));
    body_ += pending_.left(take);
    pending_.remove(0, take);
    remaining_ -= take;
    if (remaining_ > 0)
        return false;
    chunk_step_ = ChunkStep::DataEnd;
    return true;
}

bool HttpReplyReader::read_chunk_end()
{
    // A limit of 1 leaves room for "\r\n" or a bare "\n". Anything else means the chunk was longer
    // than its size said.
    const qsizetype end = line_end(1);
    if (end < 0)
        return false;
    const bool bare = end == 0 || (end == 1 && pending_[0] == '\r');
    pending_.remove(0, end + 1);
    if (!bare)
        return fail(QStringLiteral("Bad chunk in the page"));
    chunk_step_ = ChunkStep::Size;
    return true;
}

bool HttpReplyReader::read_trailers()
{
    // Trailers share the head's byte limit. They are read past and not added to headers_; the
    // blank line after them completes the reply.
    const qsizetype end = line_end(kMaximumHeadBytes - head_bytes_);
    if (end < 0)
        return false;
    head_bytes_ += end + 1;
    const bool last = end == 0 || (end == 1 && pending_[0] == '\r');
    pending_.remove(0, end + 1);
    if (last)
        state_ = State::Complete;
    return !last;
}

// Drops unread input but leaves body_, so bytes decoded earlier can still be taken.
bool HttpReplyReader::fail(const QString& why)
{
    state_ = State::Failed;
    failure_ = why;
    pending_.clear();
    return false;
}

}  // namespace platform
