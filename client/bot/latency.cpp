/*
 * Puts each latency sample in a fixed-width bucket and later finds percentiles by counting through
 * the buckets, so the cost does not grow with the samples.
 */
#include "latency.h"

#include <algorithm>
#include <cmath>

void LatencyHistogram::add(qint64 micros)
{
    // A clock step backwards on the sender's side would give a negative figure.
    micros = std::max<qint64>(micros, 0);
    const qint64 index = std::min<qint64>(micros / bucketUs, buckets);
    ++counts_[std::size_t(index)];
    ++count_;
    max_ = std::max(max_, micros);
}

qint64 LatencyHistogram::percentileUs(double percent) const
{
    if (count_ == 0)
        return 0;
    // With 200 samples, 99 percent gives rank 198: the bucket holding the 198th smallest sample
    // answers.
    const auto rank = std::uint64_t(std::ceil(double(count_) * std::clamp(percent, 0.0, 100.0) / 100.0));
    std::uint64_t seen = 0;
    for (int i = 0; i < buckets; ++i) {
        seen += counts_[std::size_t(i)];
        if (seen >= std::max<std::uint64_t>(rank, 1))
            return std::min(qint64(i + 1) * bucketUs, max_);
    }
    return max_;
}
