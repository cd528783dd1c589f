#pragma once

// Registers what the table offers beside the hand flow (pre-actions, the hand-strength
// label, the hand history panel and its rows, the all-in odds) into the QML module "Felt". They live in
// felt_table, which knows nothing of QML.

#include "table/all_in_odds.h"
#include "table/hand_history_panel.h"
#include "table/hand_strength.h"
#include "table/pre_action_panel.h"
#include "table/table_extras.h"

#include <QQmlEngine>

struct TableExtrasForeign
{
    Q_GADGET
    QML_FOREIGN(TableExtras)
    QML_NAMED_ELEMENT(TableExtras)
    QML_UNCREATABLE("created by the controller")
};

struct PreActionPanelForeign
{
    Q_GADGET
    QML_FOREIGN(PreActionPanel)
    QML_NAMED_ELEMENT(PreActionPanel)
    QML_UNCREATABLE("created by the table")
};

struct HandStrengthForeign
{
    Q_GADGET
    QML_FOREIGN(HandStrength)
    QML_NAMED_ELEMENT(HandStrength)
    QML_UNCREATABLE("created by the table")
};

struct HandHistoryPanelForeign
{
    Q_GADGET
    QML_FOREIGN(HandHistoryPanel)
    QML_NAMED_ELEMENT(HandHistoryPanel)
    QML_UNCREATABLE("created by the table")
};

struct HandRowForeign
{
    Q_GADGET
    QML_FOREIGN(HandRow)
    QML_NAMED_ELEMENT(HandRow)
    QML_UNCREATABLE("a row of the hand history")
};

struct ReplayLineRowForeign
{
    Q_GADGET
    QML_FOREIGN(ReplayLineRow)
    QML_NAMED_ELEMENT(ReplayLineRow)
    QML_UNCREATABLE("a line of a hand's replay")
};

struct AllInOddsForeign
{
    Q_GADGET
    QML_FOREIGN(AllInOdds)
    QML_NAMED_ELEMENT(AllInOdds)
    QML_UNCREATABLE("created by the table")
};
