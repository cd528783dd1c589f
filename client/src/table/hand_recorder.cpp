/*
 * Gathers the table's events into one hand record and stores it when the table resets. A blind bet
 * opens the record, the deal fills in the seats, and actions, board cards, shown cards and wins
 * are then added, each action under the street reached so far. Events that arrive while no hand is
 * running are ignored, and a hand the player was not dealt into, or that did not finish, is
 * dropped at the reset.
 */
#include "table/hand_recorder.h"

#include "contracts/profile.h"
#include "contracts/starting_values.h"
#include "platform/clock.h"
#include "table/table_manager.h"

HandRecorder::HandRecorder(Seams seams, QObject *parent)
    : QObject(parent)
    , seams_(seams)
{ }

int HandRecorder::deckCard(int index) const
{
    const QList<qint32> &deck = seams_.table.totalCards2;
    return index >= 0 && index < deck.size() ? deck[index] : -1;
}

void HandRecorder::handStarted(const wire::BlindBet &record)
{
    hand_ = HandRecord {};
    hand_.bigBlind = record.BetAmount;
    running_ = true;
    dealt_ = false;
    street_ = HandRecord::Preflop;
    // The blinds are taken after this: the stack before them is where the hand starts.
    startChips_ = seams_.profile.myPlayerData().Chips;
}

void HandRecorder::dealtIn()
{
    if (!running_)
        return;
    const TableManager &table = seams_.table;
    dealt_ = true;
    hand_.seat = table.you;
    // A seat's two cards lie five deck entries apart: seat 2 holds entries 2 and 7.
    hand_.ownCards = { deckCard(table.you), deckCard(table.you + 5) };
    hand_.players.clear();
    for (const PlayerItem *seat : table.Players) {
        if (seat->actualSeat() < 0 || !seat->isActivePlayer() || seat->isWaitingPlayer())
            continue;
        HandRecord::Player player { seat->actualSeat(), seat->AvatarName->text(), {} };
        if (player.seat == table.you)
            player.cards = hand_.ownCards;
        hand_.players.append(player);
    }
}

void HandRecorder::actionTaken(const TableAction &action)
{
    if (running_)
        hand_.actions.append({ street_, action.seat, action.kind, action.amount });
}

void HandRecorder::boardOpened(int first, int count, const QString &pot)
{
    if (!running_)
        return;
    // The board starts at deck entry 12, so the turn (first 3, count 1) reads entry 15. Positions
    // already recorded are skipped, so a repeated opening adds no duplicate.
    for (int i = first; i < first + count; ++i)
        if (i >= hand_.board.size())
            hand_.board.append(deckCard(12 + i));
    street_ = hand_.board.size() >= 5 ? HandRecord::River
        : hand_.board.size() == 4     ? HandRecord::Turn
                                      : HandRecord::Flop;
    hand_.streetPots.append(pot.trimmed().toLongLong());
}

void HandRecorder::cardsRevealed(qint32 seat)
{
    if (!running_ || seat == seams_.table.you)
        return;
    const QList<int> cards { deckCard(seat), deckCard(seat + 5) };
    for (HandRecord::Player &player : hand_.players)
        if (player.seat == seat) {
            player.cards = cards;
            return;
        }
    // A seat that was not listed at the deal still gets an entry, without a name.
    hand_.players.append({ seat, QString(), cards });
}

void HandRecorder::shareReceived(const wire::ChipsShare &record)
{
    if (!running_)
        return;
    street_ = HandRecord::Showdown;
    hand_.winners.append({ record.Seat, record.WinValue, record.StrName.value_or(QString()) });
    hand_.pot += record.WinValue;
}

void HandRecorder::tableReset(bool handFinished)
{
    // Decided before the running flag is cleared; the other way round no hand would be kept.
    const bool keep = running_ && dealt_ && handFinished;
    running_ = false;
    if (!keep)
        return;
    // A stack of 1000 before the blinds and 1150 now gives a net of 150.
    hand_.net = seams_.profile.myPlayerData().Chips - startChips_;
    hand_.playedAt = seams_.clock.nowUtc();
    hand_.room = seams_.startingValues.room;
    if (seams_.store.add(hand_) != 0)
        Q_EMIT recorded();
}
