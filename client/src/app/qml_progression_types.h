#pragma once

// Registers the progression panels and their row templates into the QML module "Felt": the
// achievements, the leaderboards, VIP, the jackpot panels, the daily reward with its day items
// and the daily mega spin. They live in felt_progression, which knows nothing of QML; these
// foreign declarations make them known to QML as uncreatable types bound to instances that the
// progression subsystem makes.

#include "progression/achievements_panel.h"
#include "progression/daily_reward_panel_manager.h"
#include "progression/jackpot_panels.h"
#include "progression/leaderboard_panel.h"
#include "progression/mega_spin_daily_manager.h"
#include "progression/vip_panel.h"

#include <QQmlEngine>

struct AchievementsPanelForeign
{
    Q_GADGET
    QML_FOREIGN(AchievementsPanel)
    QML_NAMED_ELEMENT(AchievementsPanel)
    QML_UNCREATABLE("created by the progression subsystem")
};

struct LevelRewardRowForeign
{
    Q_GADGET
    QML_FOREIGN(LevelRewardRow)
    QML_NAMED_ELEMENT(LevelRewardRow)
    QML_UNCREATABLE("created by the achievements panel")
};

struct FriendRewardRowForeign
{
    Q_GADGET
    QML_FOREIGN(FriendRewardRow)
    QML_NAMED_ELEMENT(FriendRewardRow)
    QML_UNCREATABLE("created by the achievements panel")
};

struct LeaderboardPanelForeign
{
    Q_GADGET
    QML_FOREIGN(LeaderboardPanel)
    QML_NAMED_ELEMENT(LeaderboardPanel)
    QML_UNCREATABLE("created by the progression subsystem")
};

struct LeaderboardRowForeign
{
    Q_GADGET
    QML_FOREIGN(LeaderboardRow)
    QML_NAMED_ELEMENT(LeaderboardRow)
    QML_UNCREATABLE("created by the leaderboard panel")
};

struct VipPanelForeign
{
    Q_GADGET
    QML_FOREIGN(VipPanel)
    QML_NAMED_ELEMENT(VipPanel)
    QML_UNCREATABLE("created by the progression subsystem")
};

struct JackpotPanelsForeign
{
    Q_GADGET
    QML_FOREIGN(JackpotPanels)
    QML_NAMED_ELEMENT(JackpotPanels)
    QML_UNCREATABLE("created by the progression subsystem")
};

struct DailyRewardPanelManagerForeign
{
    Q_GADGET
    QML_FOREIGN(DailyRewardPanelManager)
    QML_NAMED_ELEMENT(DailyRewardPanelManager)
    QML_UNCREATABLE("created by the progression subsystem")
};

struct DailyRewardItemForeign
{
    Q_GADGET
    QML_FOREIGN(DailyRewardItem)
    QML_NAMED_ELEMENT(DailyRewardItem)
    QML_UNCREATABLE("created by the daily-reward panel")
};

struct MegaSpinDailyManagerForeign
{
    Q_GADGET
    QML_FOREIGN(MegaSpinDailyManager)
    QML_NAMED_ELEMENT(MegaSpinDailyManager)
    QML_UNCREATABLE("created by the progression subsystem")
};

/// The seven day items (`ItemObjects`) as a typed list.
struct DailyRewardItemListForeign
{
    Q_GADGET
    QML_FOREIGN(QList<DailyRewardItem *>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(DailyRewardItem *)
};
