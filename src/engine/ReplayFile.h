#pragma once

#include "engine/GameRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace replay_file {

// The file's size and its moves are bounded; a drop's seeds and the owed
// balls only by the size, as the rules bound neither.
inline constexpr std::int64_t kMaxBytes = std::int64_t{4} * 1024 * 1024;
inline constexpr int kMaxSteps = 100000;

// A game record as the text docs/replay-format.md describes, its check value
// last: ASCII, one item a line.
std::string write(const GameRecord& record);

// The record a replay file holds, or the first problem that makes it none:
// "unknown version N", or "damaged: ..." with what is wrong.
struct ReadResult {
    std::optional<GameRecord> record;
    std::string problem;
};
ReadResult read(std::string_view bytes);

// The check value: CRC-32 (the one of zlib and PNG) of the given bytes.
std::uint32_t check_value(std::string_view bytes);

}  // namespace replay_file
