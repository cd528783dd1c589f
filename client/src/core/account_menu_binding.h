/*
 * Passes the account code's calls on to the menu screen's widgets and holds no state beyond two
 * references, so the screen and the sender must outlive it. The VIP query goes the other way, out
 * through the sender, and returns without a result.
 */
#pragma once

#include "account/account_menu.h"
#include "contracts/request_sender.h"
#include "core/chip_format.h"
#include "core/screen_managers.h"

/// @brief The account's view of the menu, wired to the menu screen; the VIP tier is asked
/// for on the request sender.
class AccountMenuBinding : public AccountMenu
{
public:
    AccountMenuBinding(MenuScreenManager &menu, RequestSender &sender)
        : menu_(menu)
        , sender_(sender)
    { }

    void SetTopPlayerName(const QString &name) override { menu_.SetTopPlayerName(name); }
    void ShowPlayer(const wire::PlayerData &look, const wire::PlayerData &profile) override
    {
        // The two avatars take separate records: the top one shows the look, the panel's the
        // profile.
        menu_.MenuTopAvatarItem->SetPlayerData(look);
        menu_.AvatarPanelAvatarItem->SetPlayerData(profile);
    }
    void ShowExperience(qint32 level, qint32 xp) override { menu_.ShowExperience(level, xp); }
    void Get_VIP(const QString &email) override
    {
        wire::GetVipData request;
        request.Email = email;
        sender_.send(request);
    }
    [[nodiscard]] QString FormatChips(qint64 chips) const override { return ChipFormat::ChipsToTxt(chips); }
    void ShowDailyRewards() override { menu_.dailyRewardPanelManager->setShown(true); }

private:
    MenuScreenManager &menu_;
    RequestSender &sender_;
};
