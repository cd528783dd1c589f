#pragma once

#include <QtGlobal>
#include <array>
#include <cstdint>

/// @brief Latency samples in fixed memory: a histogram of 10 µs buckets up to 100 ms, with
/// the slower samples counted in one overflow bucket (and the maximum kept exactly).
///
/// A soak runs for hours, so the samples are never kept one by one.
class LatencyHistogram
{
public:
    static constexpr qint64 bucketUs = 10;
    static constexpr int buckets = 10'000;

    void add(qint64 micros);

    [[nodiscard]] std::uint64_t count() const { return count_; }
    [[nodiscard]] qint64 maxUs() const { return max_; }
    /// The smallest bucket bound below which at least @p percent of the samples lie, in µs
    /// (the upper edge of that bucket; the maximum for the overflow bucket); 0 when empty.
    [[nodiscard]] qint64 percentileUs(double percent) const;

private:
    std::array<std::uint32_t, buckets + 1> counts_ {};
    std::uint64_t count_ = 0;
    qint64 max_ = 0;
};
