/*
 * Works out the name of the local player's best hand at the deal and again whenever board cards
 * open, reading the cards from the table's deck. Nothing is shown until the deal sets the dealt
 * flag; a new hand, the player's own fold or a table reset clears it, so streets that open after a
 * fold leave the label hidden.
 */
#include "table/hand_strength.h"

#include "table/hand_evaluator.h"
#include "table/table_manager.h"

#include <algorithm>

HandStrength::HandStrength(TableManager &table)
    : Label(table.tableRoot)
    , table_(table)
{
    setObjectName(QStringLiteral("HandStrengthTxt"));
    setParentNode(table.tableRoot);
    setShown(false);
}

void HandStrength::hide()
{
    dealt_ = false;
    opened_ = 0;
    setShown(false);
    setText(QString());
}

void HandStrength::update()
{
    if (!dealt_)
        return;
    const QList<qint32> &deck = table_.totalCards2;
    const auto card = [&deck](int index) { return index < deck.size() ? deck[index] : -1; };
    const QList<int> hole { card(table_.you), card(table_.you + 5) };
    QList<int> board;
    for (int i = 0; i < opened_; ++i)
        board.append(card(12 + i));
    const QString text = hand::describe(hole, board);
    setText(text);
    setShown(!text.isEmpty());
}

void HandStrength::handStarted(const wire::BlindBet &)
{
    hide();
}

void HandStrength::dealtIn()
{
    dealt_ = true;
    update();
}

void HandStrength::actionTaken(const TableAction &action)
{
    if (action.kind == TableActionKind::Fold && action.seat == table_.you)
        hide();
}

void HandStrength::boardOpened(int first, int count, const QString &)
{
    // Keeps the largest count seen: the turn (first 3, count 1) gives 4, and a repeated flop
    // cannot lower it.
    opened_ = std::clamp(std::max(opened_, first + count), 0, 5);
    update();
}

void HandStrength::tableReset(bool)
{
    hide();
}
