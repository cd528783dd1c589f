/*
 * Checks the experience needed at the first and last level of each band, for example 600 at level
 * 20 and 900 at level 21, and that levels below 1 or above 500 need 0.
 */
#include "progression/experience.h"

#include <gtest/gtest.h>

namespace {

TEST(CalculateXP, NeedByLevelIncludingTheLadderEdges)
{
    struct Case
    {
        qint32 level, need;
    };
    for (const Case c :
        { Case { -3, 0 }, Case { 0, 0 }, Case { 1, 300 }, Case { 5, 300 }, Case { 6, 600 }, Case { 20, 600 },
            Case { 21, 900 }, Case { 50, 900 }, Case { 51, 1500 }, Case { 100, 1500 }, Case { 101, 2000 },
            Case { 250, 2000 }, Case { 251, 2500 }, Case { 350, 2500 }, Case { 351, 3500 },
            Case { 500, 3500 }, Case { 501, 0 }, Case { std::numeric_limits<qint32>::max(), 0 } }) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(progression::calculateXP(c.level), c.need);
    }
}

} // namespace
