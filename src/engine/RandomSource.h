#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

// The game's one pseudo-random generator: values 0..32767, reseeded from the
// clock in whole seconds at fixed moments of the game. Tests replace the
// clock or set the seed.
class RandomSource {
public:
    using Clock = std::function<std::time_t()>;

    void seed(std::uint32_t value) { state_ = value; }
    // The clock's whole seconds now, without seeding.
    std::time_t clock_seconds() const { return clock_(); }
    std::uint32_t state() const { return state_; }
    void set_clock(Clock clock) { clock_ = std::move(clock); }

    int next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fff);
    }

private:
    std::uint32_t state_ = 1;
    Clock clock_ = [] { return std::time(nullptr); };
};
