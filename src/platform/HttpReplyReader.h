#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace platform {

// Reads one HTTP/1.x reply from the bytes of a connection as they arrive:
// the status line, the header lines, then the body, undoing chunked transfer
// coding. A body counts as complete only when it has exactly the announced
// Content-Length or ends with the final chunk; one that runs to the end of
// the connection can never be known complete. Interim 1xx replies are
// skipped. Bounded: a head longer than kMaximumHeadBytes, more than
// kMaximumHeaderLines header lines or a chunk-size line longer than
// kMaximumChunkLine fail the reply.
class HttpReplyReader {
public:
    enum class State { Head, Body, Complete, Failed };
    enum class Framing { None, Length, Chunked, UntilClose };

    static constexpr qsizetype kMaximumHeadBytes = qsizetype{64} * 1024;
    static constexpr int kMaximumHeaderLines = 100;
    static constexpr qsizetype kMaximumChunkLine = 1024;

    // The next bytes of the connection. Does nothing once complete or failed.
    void feed(QByteArrayView bytes);
    // The connection has ended: whatever is unfinished is cut short.
    void connection_closed();

    State state() const { return state_; }
    // True once the status line and headers of the final reply are read.
    bool head_read() const { return head_done_; }
    Framing framing() const { return framing_; }
    int status() const { return status_; }
    QByteArray phrase() const { return phrase_; }
    const QList<QPair<QByteArray, QByteArray>>& headers() const { return headers_; }
    // The value of the first header of that name (letter case ignored), or nothing.
    QByteArray header(QByteArrayView name) const;
    // The body bytes decoded since the last call.
    QByteArray take_body();
    // Why the reply failed, in a few words.
    QString failure() const { return failure_; }

private:
    bool read_head();
    bool read_status_line(const QByteArray& line);
    bool read_header_line(const QByteArray& line);
    void begin_body();
    bool read_body();
    bool read_chunk_size();
    bool read_chunk_data();
    bool read_chunk_end();
    bool read_trailers();
    bool fail(const QString& why);
    qsizetype line_end(qsizetype limit);

    enum class ChunkStep { Size, Data, DataEnd, Trailers };

    State state_ = State::Head;
    Framing framing_ = Framing::None;
    ChunkStep chunk_step_ = ChunkStep::Size;
    bool head_done_ = false;
    QByteArray pending_;  // bytes received but not yet read
    qsizetype head_bytes_ = 0;
    int status_ = 0;
    QByteArray phrase_;
    QList<QPair<QByteArray, QByteArray>> headers_;
    qint64 remaining_ = 0;  // of the body or of the current chunk
    qint64 announced_ = 0;
    QByteArray body_;
    QString failure_;
};

}  // namespace platform
