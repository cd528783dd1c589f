/*
 * Converts between sound kinds and their names through one table indexed by the enum value. A new
 * kind needs the enum, sfxTypeCount and the table changed together: a table left short still
 * compiles, with a null pointer at its end.
 */
#include "ui/sfx_type.h"

#include <array>

namespace {

// In value order; the names are also the asset files' base names.
constexpr std::array<const char *, sfxTypeCount> names = {
    "ButtonClick",
    "CoinCollect",
    "CardSuffle",
    "CardPassingPlayer",
    "CardPassingCenter",
    "CardFlipSound",
    "PlayerJoin",
    "PlayerTurn",
    "PlayerTurnOppo",
    "PlayerTimerRunningOut",
    "WinSoundSmall",
    "Raise",
    "Bet",
    "Fold",
    "Check",
    "MegaSpinStart",
    "MegaSpinRewared",
    "YourTurn",
};

} // namespace

QString sfxTypeName(SfxType type)
{
    const int index = int(type);
    // An enum can hold a value outside its list: 17 gives "YourTurn", while 18 and -1 give an
    // empty string.
    if (index < 0 || index >= sfxTypeCount)
        return {};
    return QString::fromLatin1(names[size_t(index)]);
}

std::optional<SfxType> sfxTypeFromName(const QString &name)
{
    for (int i = 0; i < sfxTypeCount; ++i) {
        if (name == QLatin1String(names[size_t(i)]))
            return SfxType(i);
    }
    return std::nullopt;
}
