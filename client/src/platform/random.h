#pragma once

#include <cstdint>

/// @brief A uniform random source (injectable: tests use a seeded one).
class Random
{
public:
    virtual ~Random() = default;
    /// A uniform integer in [min, max], both ends included.
    [[nodiscard]] virtual std::int64_t range(std::int64_t min, std::int64_t max) = 0;
    /// A uniform float in [0, 1).
    [[nodiscard]] virtual double unit() = 0;
};
