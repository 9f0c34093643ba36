#pragma once

#include <array>
#include <optional>
#include <string_view>

// The two game modes, each with its own table and page.
enum class GameMode { Regular, Difficult };

inline constexpr std::array<GameMode, 2> kGameModes{GameMode::Regular, GameMode::Difficult};

// "regular" or "difficult": what a replay file writes, the keeper types and
// the database stores.
constexpr std::string_view mode_name(GameMode mode)
{
    return mode == GameMode::Regular ? "regular" : "difficult";
}

constexpr std::optional<GameMode> mode_from_name(std::string_view name)
{
    for (GameMode mode : kGameModes)
        if (name == mode_name(mode))
            return mode;
    return std::nullopt;
}
