#pragma once

#include <array>

// The game's sound effects: new balls dropped, a row taken off, a move refused.
enum class Sound { Drop, Row, Refusal };

inline constexpr std::array<Sound, 3> kEverySound = {Sound::Drop, Sound::Row, Sound::Refusal};
