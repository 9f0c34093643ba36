#pragma once

#include "engine/MoveFrames.h"

// The intervals of the two animation timers: the move timer steps a ball
// along its route, the animation timer runs the blink, the appearing and the
// vanishing balls.
struct AnimationSpeed {
    int move_ms;
    int animation_ms;
};

// The speeds the player chooses from: 1 Normal, 2 Fast, 3 Lightning.
inline constexpr int kSlowestSpeed = 1;
inline constexpr int kFastestSpeed = 3;
inline constexpr AnimationSpeed kAnimationSpeeds[]
    = {{kNormalIntervals.move_ms, kNormalIntervals.animation_ms}, {50, 100}, {15, 70}};
// The intervals the game was designed with, kept for a speed outside 1 to 3.
inline constexpr AnimationSpeed kDesignedSpeed{100, 150};

inline bool is_chosen_speed(int speed)
{
    return speed >= kSlowestSpeed && speed <= kFastestSpeed;
}

inline const AnimationSpeed& animation_speed(int speed)
{
    return kAnimationSpeeds[speed - kSlowestSpeed];
}
