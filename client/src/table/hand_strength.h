#pragma once

#include "controls/label.h"
#include "table/table_listener.h"

class TableManager;

/// @brief The label by the local player's cards that names their best hand with the board
/// so far ("Pair of Kings"), from our own evaluator. It appears once both hole cards are
/// dealt, follows each street, and hides when the player folds and at the table reset.
class HandStrength : public Label, public TableListener
{
    Q_OBJECT

public:
    /// A child of the table's root, placed by the local player's cards.
    explicit HandStrength(TableManager &table);

    // TableListener
    void handStarted(const wire::BlindBet &record) override;
    void dealtIn() override;
    void actionTaken(const TableAction &action) override;
    void boardOpened(int first, int count, const QString &pot) override;
    void tableReset(bool handFinished) override;

private:
    void update();
    void hide();

    TableManager &table_;
    bool dealt_ = false;
    /// How many board cards have opened in this hand.
    int opened_ = 0;
};
