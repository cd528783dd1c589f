/*
 * Pins down how latency samples are summarised, and when a send stamp is read from a record's JSON
 * text. Samples are counted in 10 µs buckets beside an exact maximum, so a percentile is a bucket
 * edge, not a sample.
 */
#include "latency.h"
#include "timing_link.h"

#include <gtest/gtest.h>

namespace {

TEST(LatencyHistogram, PercentilesAreBucketUpperEdgesCappedAtTheMaximum)
{
    LatencyHistogram h;
    EXPECT_EQ(h.percentileUs(99), 0) << "no samples";
    // 98 fast events, one at 5 ms, one at 12 ms.
    for (int i = 0; i < 98; ++i)
        h.add(3 + i % 5);
    // 5'000 sits on a lower edge, so its bucket ends at 5'010. The bucket of 12'345 would end at
    // 12'350, above any sample, hence the cap.
    h.add(5'000);
    h.add(12'345);
    EXPECT_EQ(h.count(), 100u);
    EXPECT_EQ(h.percentileUs(50), 10);
    EXPECT_EQ(h.percentileUs(98), 10);
    EXPECT_EQ(h.percentileUs(99), 5'010);
    EXPECT_EQ(h.percentileUs(100), 12'345) << "the last bucket is the exact maximum";
    EXPECT_EQ(h.maxUs(), 12'345);
}

TEST(LatencyHistogram, SlowAndNegativeSamplesLandInTheEndBuckets)
{
    LatencyHistogram h;
    h.add(-40); // a sender's clock a little ahead
    h.add(2'500'000);
    EXPECT_EQ(h.percentileUs(50), 10) << "the upper edge of the first bucket";
    EXPECT_EQ(h.percentileUs(100), 2'500'000) << "beyond 100 ms only the maximum is known";
}

TEST(TimingLink, ReadsTheSendStampAtTheEndOfTheRecordAndNothingElse)
{
    // A stamp counts only as a non-negative whole number in the last member of the outer object; a
    // string, a fraction or a nested stamp yields no value.
    const struct
    {
        const char *payload;
        std::optional<qint64> stamp;
    } cases[] = {
        { R"([{"Seat":2,"BetAmount":600000,"SentAtUs":8123456789}])", 8'123'456'789 },
        { R"([{"SentAtUs":12}])", 12 },
        { R"([{"Seat":2,"BetAmount":600000}])", std::nullopt },
        { R"([{"Cards":"1,2"}])", std::nullopt },
        { R"([{"SentAtUs":12,"B":2}])", std::nullopt },
        { R"([{"Inner":{"SentAtUs":12}}])", std::nullopt },
        { R"([])", std::nullopt },
        { R"([{"SentAtUs":"77"}])", std::nullopt },
        { R"([{"SentAtUs":1.5}])", std::nullopt },
        { R"([{"SentAtUs":-3}])", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payload);
        EXPECT_EQ(TimingLink::sendStamp(QString::fromUtf8(c.payload)), c.stamp);
    }
}

} // namespace
