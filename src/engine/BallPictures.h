#pragma once

#include "engine/ShownSquare.h"

#include <optional>
#include <string>

// The library picture a place of the board or of the preview shows.
namespace ball_pictures {

std::string of_square(const ShownSquare& square);
// A preview slot shows its ball at rest; nothing for a colour the game has not.
std::optional<std::string> of_preview(const Square& ball);

}  // namespace ball_pictures
