#pragma once

// Registers the reward panels of the progression subsystem into the QML module "Felt": the
// daily-reward panel with its day items and the daily mega spin. They live in
// felt_progression, which knows nothing of QML.

#include "progression/daily_reward_panel_manager.h"
#include "progression/mega_spin_daily_manager.h"

#include <QQmlEngine>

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

/// The mega spin's reels as a typed list of pictures.
struct PictureListForeign
{
    Q_GADGET
    QML_FOREIGN(QList<Picture *>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(Picture *)
};
