#pragma once

#include "protocol/GameRecord.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace protocol::replay_file {

// The file's size and its moves are bounded; a drop's seeds and the owed
// balls only by the size, as the rules bound neither.
inline constexpr qsizetype kMaxBytes = qsizetype{4} * 1024 * 1024;
inline constexpr int kMaxSteps = 100000;

// A game record as the text docs/replay-format.md describes, its check value
// last.
QByteArray write(const GameRecord& record);

// The record a replay file holds, or the first problem that makes it none:
// "unknown version N", or "damaged: ..." with what is wrong.
struct ReadResult {
    std::optional<GameRecord> record;
    QString problem;
};
ReadResult read(const QByteArray& bytes);

// The check value: CRC-32 (the one of zlib and PNG) of the given bytes.
quint32 check_value(QByteArrayView bytes);

}  // namespace protocol::replay_file
