/*
 * Looks up the experience a level costs in a table of level bands.
 */
#include "progression/experience.h"

#include <array>

namespace progression {

qint32 calculateXP(qint32 level)
{
    struct Step
    {
        qint32 upToLevel;
        qint32 need;
    };
    static constexpr std::array ladder { Step { 5, 300 }, Step { 20, 600 }, Step { 50, 900 },
        Step { 100, 1500 }, Step { 250, 2000 }, Step { 350, 2500 }, Step { 500, 3500 } };
    if (level <= 0)
        return 0;
    // Bands ascend, so the first match wins: level 20 costs 600, 21 costs 900.
    for (const Step &step : ladder)
        if (level <= step.upToLevel)
            return step.need;
    return 0;
}

} // namespace progression
