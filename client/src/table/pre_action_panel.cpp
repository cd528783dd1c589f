/*
 * Holds the player's ticked choice until their turn and then passes it to the action panel's click
 * handlers. Another player's turn shows the panel; the player's own turn hides it, takes the
 * choice and applies it. This works only while the player is in the hand: the deal starts that
 * state, and a fold, an all-in, a win or a reset ends it and unticks everything.
 */
#include "table/pre_action_panel.h"

#include "table/table_manager.h"

PreActionPanel::PreActionPanel(TableManager &table)
    : Node(table.tableRoot)
    , table_(table)
{
    setObjectName(QStringLiteral("PreActionPanel"));
    setParentNode(table.tableRoot);
    setShown(false);
    // One choice at a time: ticking one unticks the others.
    const QList<Toggle *> toggles { CheckFoldToggle, CheckToggle, CallAnyToggle };
    for (Toggle *toggle : toggles)
        toggle->onChanged([toggles, toggle](bool on) {
            // Only ticking acts on the other toggles; an untick ends here, so the handlers cannot
            // set each other off in a loop.
            if (!on)
                return;
            for (Toggle *other : toggles)
                if (other != toggle)
                    other->setIsOn(false);
        });
}

PreActionPanel::Choice PreActionPanel::choice() const
{
    if (CheckFoldToggle->isOn())
        return Choice::CheckFold;
    if (CheckToggle->isOn())
        return Choice::Check;
    if (CallAnyToggle->isOn())
        return Choice::CallAny;
    return Choice::None;
}

void PreActionPanel::clear()
{
    for (Toggle *toggle : { CheckFoldToggle, CheckToggle, CallAnyToggle })
        toggle->setIsOn(false);
}

void PreActionPanel::leaveHand()
{
    inHand_ = false;
    clear();
    setShown(false);
}

void PreActionPanel::handStarted(const wire::BlindBet &record)
{
    leaveHand();
    // The blind is the first bet to match, so calling it does not count as a raise.
    roundHigh_ = record.BetAmount;
}

void PreActionPanel::dealtIn()
{
    inHand_ = true;
}

void PreActionPanel::turnStarted(const wire::StartPlay &record, bool mine)
{
    if (!inHand_)
        return;
    if (!mine) {
        setShown(true);
        return;
    }
    setShown(false);
    // Read before clearing, which would lose it, and cleared before it is applied, so that it
    // cannot carry over to a later turn.
    const Choice chosen = choice();
    clear();
    apply(chosen, record.MaxBet == 0);
}

void PreActionPanel::apply(Choice chosen, bool nothingToCall)
{
    YouPanelManager &panel = *table_.youPanel;
    switch (chosen) {
    case Choice::None:
        break;
    case Choice::CheckFold:
        if (nothingToCall)
            panel.CheckBtnClicked();
        else
            panel.ClickFold();
        break;
    case Choice::Check:
        // A bet the player has not seen leaves the turn to them.
        if (nothingToCall)
            panel.CheckBtnClicked();
        break;
    case Choice::CallAny:
        if (nothingToCall)
            panel.CheckBtnClicked();
        else
            panel.CallBtnClicked();
        break;
    }
}

void PreActionPanel::actionTaken(const TableAction &action)
{
    // With a highest bet of 20, a call of 20 changes nothing, while a raise to 60 makes 60 the
    // highest and unticks "Check", unless the player made it.
    const bool raisesTheBet = action.kind != TableActionKind::Check && action.kind != TableActionKind::Fold
        && action.amount > roundHigh_;
    if (raisesTheBet) {
        roundHigh_ = action.amount;
        if (action.seat != table_.you)
            CheckToggle->setIsOn(false);
    }
    if (action.seat == table_.you
        && (action.kind == TableActionKind::Fold || action.kind == TableActionKind::AllIn))
        leaveHand();
}

void PreActionPanel::boardOpened(int, int, const QString &)
{
    // A new street starts without a bet, so its first bet counts as a raise.
    roundHigh_ = 0;
    clear();
}

void PreActionPanel::handWon()
{
    leaveHand();
}

void PreActionPanel::tableReset(bool)
{
    leaveHand();
}
