#pragma once

#include "controls/node.h"
#include "controls/toggle.h"
#include "table/table_listener.h"

class TableManager;

/// @brief The choices a player dealt into the hand can tick while another player acts:
/// "Check/Fold", "Check" and "Call any", one at a time.
///
/// The ticked choice is applied when the local player's turn arrives, through the action
/// panel's own handlers, as a press would: "Check/Fold" checks when nothing is to be called
/// and folds otherwise; "Check" checks, and is cleared as soon as someone bets more than the
/// round's highest bet; "Call any" calls whatever is to be called, or checks. The choice
/// is cleared when it is applied and at the end of each betting round.
class PreActionPanel : public Node, public TableListener
{
    Q_OBJECT
    Q_PROPERTY(Toggle *CheckFoldToggle MEMBER CheckFoldToggle CONSTANT)
    Q_PROPERTY(Toggle *CheckToggle MEMBER CheckToggle CONSTANT)
    Q_PROPERTY(Toggle *CallAnyToggle MEMBER CallAnyToggle CONSTANT)

public:
    enum class Choice { None, CheckFold, Check, CallAny };

    /// A child of the table's root, hidden until another player's turn in a hand the local
    /// player was dealt into.
    explicit PreActionPanel(TableManager &table);

    /// The ticked choice, if any.
    [[nodiscard]] Choice choice() const;
    /// Unticks every choice.
    void clear();

    // TableListener
    void handStarted(const wire::BlindBet &record) override;
    void dealtIn() override;
    void turnStarted(const wire::StartPlay &record, bool mine) override;
    void actionTaken(const TableAction &action) override;
    void boardOpened(int first, int count, const QString &pot) override;
    void handWon() override;
    void tableReset(bool handFinished) override;

    Toggle *CheckFoldToggle = make<Toggle>("CheckFoldToggle");
    Toggle *CheckToggle = make<Toggle>("CheckToggle");
    Toggle *CallAnyToggle = make<Toggle>("CallAnyToggle");

private:
    void apply(Choice chosen, bool nothingToCall);
    void leaveHand();

    TableManager &table_;
    /// Dealt into the running hand and still able to act (not folded, not all in).
    bool inHand_ = false;
    /// The highest bet of the betting round: a bet above it is a bet the player did not
    /// see when ticking "Check".
    qint64 roundHigh_ = 0;
};
