#pragma once

#include "wire/reply_records.h"

/// @brief What a sign-in shows on the menu screen and starts there; the controller wires it
/// to the menu screen and to progression.
class AccountMenu
{
public:
    virtual ~AccountMenu() = default;

    /// The top bar's name text.
    virtual void SetTopPlayerName(const QString &name) = 0;
    /// The top bar's avatar from @p look (avatar and frame only) and the profile panel's
    /// from the whole @p profile.
    virtual void ShowPlayer(const wire::PlayerData &look, const wire::PlayerData &profile) = 0;
    /// The menu's level and experience texts.
    virtual void ShowExperience(qint32 level, qint32 xp) = 0;
    /// Asks the server for the player's VIP tier.
    virtual void Get_VIP(const QString &email) = 0;
    /// @p chips in the full form of the balances.
    [[nodiscard]] virtual QString FormatChips(qint64 chips) const = 0;
    /// The daily reward panel.
    virtual void ShowDailyRewards() = 0;
};
