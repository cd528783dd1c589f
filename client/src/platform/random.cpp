#include "platform/random.h"

#include <QRandomGenerator>
#include <limits>

std::int64_t SeededRandom::range(std::int64_t min, std::int64_t max)
{
    if (min >= max)
        return min;
    // Rejection sampling over the unsigned span: no modulo bias, same values everywhere.
    const std::uint64_t span = std::uint64_t(max) - std::uint64_t(min);
    if (span == std::numeric_limits<std::uint64_t>::max())
        return std::int64_t(engine_());
    const std::uint64_t buckets = span + 1;
    // 2^64 mod buckets: the draws below it are the incomplete last round of buckets.
    const std::uint64_t threshold = (0 - buckets) % buckets;
    std::uint64_t x = engine_();
    while (x < threshold)
        x = engine_();
    return std::int64_t(std::uint64_t(min) + x % buckets);
}

double SeededRandom::unit()
{
    // The top 53 bits as a fraction of 2^53: every double in [0, 1) on that grid, never 1.
    return double(engine_() >> 11) * 0x1.0p-53;
}

SystemRandom::SystemRandom()
    : seeded_(QRandomGenerator::system()->generate64())
{ }
