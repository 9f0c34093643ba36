#pragma once

#include <cstdint>

// A tiny fixed generator so every run draws exactly the same scatter.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : state_(seed) {}

    // Uniform in [0, 1).
    double next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1u << 24);
    }

    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t state_;
};
