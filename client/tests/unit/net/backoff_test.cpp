#include "net/backoff.h"
#include "platform/random.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

/// Returns the same unit() value every time, to put the jitter exactly where a case wants it.
class FixedRandom : public Random
{
public:
    explicit FixedRandom(double value)
        : value_(value)
    { }
    std::int64_t range(std::int64_t min, std::int64_t) override { return min; }
    double unit() override { return value_; }

private:
    double value_;
};

Backoff gameBackoff()
{
    return { 1000ms, 5000ms, 0.5 };
}

} // namespace

TEST(Backoff, SeededDelaysOfAttemptsOneToSixStayInTheirBands)
{
    struct Band
    {
        long lo, hi;
    };
    // The bands a Socket.IO client measures with delay 1 s, maximum 5 s, factor 0.5.
    constexpr Band bands[]
        = { { 551, 1499 }, { 1101, 2999 }, { 2201, 5000 }, { 4401, 5000 }, { 5000, 5000 }, { 5000, 5000 } };
    bool firstBelowBase = false;
    bool firstAboveBase = false;
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        SeededRandom random(seed);
        Backoff backoff = gameBackoff();
        for (int attempt = 1; attempt <= 6; ++attempt) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", attempt " << attempt);
            const long ms = long(backoff.next(random).count());
            EXPECT_GE(ms, bands[attempt - 1].lo);
            EXPECT_LE(ms, bands[attempt - 1].hi);
            EXPECT_EQ(backoff.attempts(), attempt);
            if (attempt == 1) {
                firstBelowBase |= ms < 1000;
                firstAboveBase |= ms > 1000;
            }
        }
    }
    // The jitter moves delays both ways.
    EXPECT_TRUE(firstBelowBase);
    EXPECT_TRUE(firstAboveBase);
}

TEST(Backoff, RandomValueChoosesDirectionAndSizeOfTheJitter)
{
    struct Case
    {
        double r;
        long firstDelay;
    };
    // floor(r·10) even: the delay shrinks by floor(r·0.5·1000); odd: it grows by as much.
    constexpr Case cases[]
        = { { 0.0, 1000 }, { 0.05, 975 }, { 0.1, 1050 }, { 0.8999, 551 }, { 0.9999, 1499 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.r);
        FixedRandom random(c.r);
        Backoff backoff = gameBackoff();
        EXPECT_EQ(backoff.next(random).count(), c.firstDelay);
    }
}

TEST(Backoff, WithoutJitterDoublesUpToTheMaximum)
{
    FixedRandom random(0.9999);
    Backoff backoff(1000ms, 5000ms, 0.0);
    for (const long expected : { 1000L, 2000L, 4000L, 5000L, 5000L })
        EXPECT_EQ(backoff.next(random).count(), expected);
}

TEST(Backoff, ThousandsOfAttemptsStayAtTheMaximumAndResetStartsAgain)
{
    SeededRandom random(7);
    Backoff backoff = gameBackoff();
    for (int i = 0; i < 5000; ++i)
        (void)backoff.next(random);
    // Uncapped, the exponent overflows and the delay collapses to zero.
    for (const double r : { 0.0, 0.55, 0.8999, 0.9999 }) {
        FixedRandom fixed(r);
        EXPECT_EQ(backoff.next(fixed).count(), 5000) << r;
    }
    backoff.reset();
    EXPECT_EQ(backoff.attempts(), 0);
    FixedRandom zero(0.0);
    EXPECT_EQ(backoff.next(zero).count(), 1000);
}
