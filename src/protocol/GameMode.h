#pragma once

#include <QString>
#include <array>
#include <optional>

namespace protocol {

// The two game modes, each with its own table and page.
enum class GameMode { Regular, Difficult };

constexpr std::array<GameMode, 2> kGameModes{GameMode::Regular, GameMode::Difficult};

// "regular" or "difficult": what the keeper types and the database stores.
QString mode_name(GameMode mode);
std::optional<GameMode> mode_from_name(const QString& name);

}  // namespace protocol
