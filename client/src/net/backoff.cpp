#include "net/backoff.h"

#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace {
// Past this exponent the delay is far above any sensible maximum; capping it keeps the
// arithmetic finite (uncapped, the JavaScript formula overflows and yields zero delays).
constexpr int kMaxExponent = 32;
} // namespace

Backoff::Backoff(std::chrono::milliseconds min, std::chrono::milliseconds max, double jitter, double factor)
    : min_(double(std::max<std::int64_t>(min.count(), 0)))
    , max_(double(std::max<std::int64_t>(max.count(), 0)))
    , jitter_(std::clamp(jitter, 0.0, 1.0))
    , factor_(std::max(factor, 1.0))
{ }

std::chrono::milliseconds Backoff::next(Random &random)
{
    double ms = min_ * std::pow(factor_, std::min(attempts_, kMaxExponent));
    ++attempts_;
    if (jitter_ > 0) {
        const double r = random.unit();
        const double deviation = std::floor(r * jitter_ * ms);
        // The parity of the first decimal of r picks the direction, as the JS client does.
        if ((int(std::floor(r * 10)) & 1) == 0)
            ms -= deviation;
        else
            ms += deviation;
    }
    return std::chrono::milliseconds(std::int64_t(std::min(ms, max_)));
}
