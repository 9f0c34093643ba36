#pragma once

#include "engine/BoardModel.h"
#include "engine/LibraryNames.h"

// What a square of the board shows at one moment of the animation: the ball
// and the frame of it. Frames 0..4 are a ball landing or vanishing, 5 the
// ball at rest, 6..10 the selected ball blinking.
struct ShownSquare {
    Square ball;
    int frame = library_names::kRestFrame;

    bool empty() const { return !ball.holds_ball(); }
    bool at_rest() const { return frame == library_names::kRestFrame; }
    bool landing_or_vanishing() const { return frame < library_names::kRestFrame; }
    bool operator==(const ShownSquare&) const = default;
};
