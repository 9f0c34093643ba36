// The website's answer comes from the network: whatever bytes arrive, in
// whatever pieces, reading them must not crash, must stay within its limits,
// and must never call a body complete that does not match its framing.
#include "platform/HttpReplyReader.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

using platform::HttpReplyReader;

namespace {
// The first byte sets the size of the pieces the rest arrives in, as a
// connection would split it.
QByteArray read_in_pieces(HttpReplyReader& reader, const QByteArray& bytes, int piece)
{
    QByteArray body;
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        reader.feed(bytes.mid(at, piece));
        body += reader.take_body();
    }
    reader.connection_closed();
    return body + reader.take_body();
}

void check(const HttpReplyReader& reader, const QByteArray& body, qsizetype input)
{
    using State = HttpReplyReader::State;
    if (reader.state() != State::Complete && reader.state() != State::Failed)
        std::abort();
    if (body.size() > input || reader.headers().size() > HttpReplyReader::kMaximumHeaderLines)
        std::abort();
    if (reader.state() != State::Complete)
        return;
    if (!reader.head_read() || reader.status() < 200 || reader.status() > 599)
        std::abort();
    if (reader.framing() == HttpReplyReader::Framing::UntilClose)
        std::abort();
    if (reader.framing() == HttpReplyReader::Framing::Length
        && body.size() != reader.header("Content-Length").toLongLong())
        std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int piece = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    HttpReplyReader reader;
    const QByteArray body = read_in_pieces(reader, bytes, piece);
    check(reader, body, bytes.size());
    return 0;
}
