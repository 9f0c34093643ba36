#pragma once

#include <QString>
#include <array>
#include <optional>

namespace service {

// The two game modes, each with its own table and page.
enum class GameMode { Regular, Difficult };

constexpr std::array<GameMode, 2> kGameModes{GameMode::Regular, GameMode::Difficult};

// "regular" or "difficult": what the keeper types and the database stores.
QString mode_name(GameMode mode);
std::optional<GameMode> mode_from_name(const QString& name);

// The page the game fetches for the mode.
QString page_file_name(GameMode mode);

}  // namespace service
