#pragma once

#include <cstdint>
#include <random>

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

/// @brief A deterministic source: the same seed gives the same sequence everywhere.
///
/// std::mt19937_64's output is fixed by the standard; the mapping to ranges and floats is
/// our own (std's distributions differ between library versions). range() with
/// min > max gives min.
class SeededRandom : public Random
{
public:
    explicit SeededRandom(std::uint64_t seed)
        : engine_(seed)
    { }
    [[nodiscard]] std::int64_t range(std::int64_t min, std::int64_t max) override;
    [[nodiscard]] double unit() override;

private:
    std::mt19937_64 engine_;
};

/// @brief Seeded from the system's entropy at construction; the app's source.
class SystemRandom : public Random
{
public:
    SystemRandom();
    [[nodiscard]] std::int64_t range(std::int64_t min, std::int64_t max) override
    {
        return seeded_.range(min, max);
    }
    [[nodiscard]] double unit() override { return seeded_.unit(); }

private:
    SeededRandom seeded_;
};
