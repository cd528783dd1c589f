#pragma once

#include <QString>
#include <optional>

/// @brief The kinds of sound effect; every feature names the kind it wants and nothing more.
///
/// The values are fixed: the layout's effect list and the asset files are keyed by them.
enum class SfxType {
    ButtonClick = 0,
    CoinCollect = 1,
    CardSuffle = 2,
    CardPassingPlayer = 3,
    CardPassingCenter = 4,
    CardFlipSound = 5,
    PlayerJoin = 6,
    PlayerTurn = 7,
    PlayerTurnOppo = 8,
    PlayerTimerRunningOut = 9,
    WinSoundSmall = 10,
    Raise = 11,
    Bet = 12,
    Fold = 13,
    Check = 14,
    MegaSpinStart = 15,
    MegaSpinRewared = 16,
    /// The local player must act: a short prompt, switchable in the settings panel.
    YourTurn = 17,
};

/// The number of kinds (values 0 to sfxTypeCount - 1).
inline constexpr int sfxTypeCount = 18;

/// The kind's member name, as written above ("CardFlipSound"); empty outside the range.
[[nodiscard]] QString sfxTypeName(SfxType type);
/// The kind named @p name (exactly as written above); empty for any other text.
[[nodiscard]] std::optional<SfxType> sfxTypeFromName(const QString &name);
