#pragma once

#include <QtGlobal>

namespace progression {

/// The experience needed to leave @p level: 0 at level 0 or below and above 500, else
/// 300 up to level 5, 600 to 20, 900 to 50, 1500 to 100, 2000 to 250, 2500 to 350 and
/// 3500 to 500.
[[nodiscard]] qint32 calculateXP(qint32 level);

} // namespace progression
