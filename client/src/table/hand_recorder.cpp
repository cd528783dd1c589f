/*
 * Builds one HandRecord at a time from table events and passes it to the store at the reset. A
 * blind bet starts a blank record, the deal fills in the seats and posted blinds, and later events
 * append actions, board cards, shown cards and winners. Two flags gate the handlers: running_
 * holds from the blind bet to the reset, and dealt_ tells whether the deal has followed. Stacks
 * pass through two tables: joinStacks_ gathers them between hands, and stacks_ is filled from it
 * at the deal and then follows the chips.
 */
#include "table/hand_recorder.h"

#include "contracts/profile.h"
#include "contracts/starting_values.h"
#include "platform/clock.h"
#include "table/table_manager.h"

#include <algorithm>

HandRecorder::HandRecorder(Seams seams, QObject *parent)
    : QObject(parent)
    , seams_(seams)
{ }

int HandRecorder::deckCard(int index) const
{
    const QList<qint32> &deck = seams_.table.totalCards2;
    // An index outside the deck gives -1, which the export leaves out of its card lists.
    return index >= 0 && index < deck.size() ? deck[index] : -1;
}

void HandRecorder::seatJoined(const wire::PlayerJoinResponseData &record)
{
    // The flag drops at the deal, so a join during a dealt hand cannot alter the stacks; a
    // repeated join before it overwrites the earlier figure.
    if (betweenHands_)
        joinStacks_[record.Seat] = record.Chips;
}

void HandRecorder::chipsUpdated(const wire::ChipsUpdate &record)
{
    // The blinds' own updates come before the deal; the posts are noted from the blinds.
    if (!running_ || !dealt_)
        return;
    // Returned chips are listed apart from the actions, so no action's added chips are reduced by
    // them.
    if (record.Returned > 0)
        hand_.returns.append({ record.Seat, record.Returned });
    // Taking over the stack after a return matters to actionTaken(), which measures the next bet
    // from this figure.
    stacks_[record.Seat] = record.Chips;
}

void HandRecorder::handStarted(const wire::BlindBet &record)
{
    hand_ = HandRecord {};
    hand_.bigBlind = record.BetAmount;
    hand_.dealerSeat = record.DealerSeat;
    hand_.smallBlindSeat = record.SmallBlindseat;
    hand_.bigBlindSeat = record.BigBlindseat;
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
    // The deck holds first cards at the seat's index and second cards five further on: seat 2 has
    // entries 2 and 7.
    hand_.ownCards = { deckCard(table.you), deckCard(table.you + 5) };
    hand_.players.clear();
    stacks_.clear();
    for (const PlayerItem *seat : table.Players) {
        if (seat->actualSeat() < 0 || !seat->isActivePlayer() || seat->isWaitingPlayer())
            continue;
        HandRecord::Player player { seat->actualSeat(), seat->AvatarName->text(), {},
            joinStacks_.value(seat->actualSeat()) };
        if (player.seat == table.you)
            player.cards = hand_.ownCards;
        hand_.players.append(player);
        stacks_[player.seat] = player.startStack;
    }
    // The small blind is half the big blind, as the table shows it; a short stack posts all it has.
    const auto post = [this](qint32 seat, qint64 blind) {
        // With a big blind of 25 the small blind is 12, and a stack of 8 posts 8. A seat without a
        // noted stack counts as 0 and posts nothing.
        const qint64 paid = std::min(blind, stacks_.value(seat));
        stacks_[seat] = stacks_.value(seat) - paid;
        return paid;
    };
    hand_.smallBlindPost = post(hand_.smallBlindSeat, hand_.bigBlind / 2);
    hand_.bigBlindPost = post(hand_.bigBlindSeat, hand_.bigBlind);
    betweenHands_ = false;
}

void HandRecorder::actionTaken(const TableAction &action)
{
    if (!running_)
        return;
    qint64 added = 0;
    if (action.kind != TableActionKind::Check && action.kind != TableActionKind::Fold
        && stacks_.contains(action.seat)) {
        // The event carries the stack left after the action: from 1000 down to 850 means 150
        // added. A stack above the noted one counts as 0, not as a negative bet.
        added = std::max<qint64>(0, stacks_.value(action.seat) - action.chips);
        stacks_[action.seat] = action.chips;
    }
    hand_.actions.append({ street_, action.seat, action.kind, action.amount, added });
}

void HandRecorder::boardOpened(int first, int count, const QString &pot)
{
    if (!running_)
        return;
    // Board cards start at deck entry 12, so first 3 with count 1 reads entry 15. Positions
    // already on the board are skipped, which keeps a repeated opening from adding a card twice.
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
    if (!running_)
        return;
    const QList<int> cards { deckCard(seat), deckCard(seat + 5) };
    for (HandRecord::Player &player : hand_.players)
        if (player.seat == seat) {
            // The player's own cards are known from the deal.
            if (seat != seams_.table.you)
                player.cards = cards;
            player.shown = true;
            return;
        }
    // A seat that was not listed at the deal is added without a name or stack; the export then
    // asks nameOf() for the name.
    hand_.players.append({ seat, QString(), cards, 0, true });
}

void HandRecorder::shareReceived(const wire::ChipsShare &record)
{
    if (!running_)
        return;
    street_ = HandRecord::Showdown;
    hand_.winners.append({ record.Seat, record.WinValue, record.StrName.value_or(QString()), record.Pot });
    // The total grows share by share: 300 from one pot and 120 from another make 420.
    hand_.pot += record.WinValue;
}

void HandRecorder::tableReset(bool handFinished)
{
    // Read before running_ is cleared below; a hand cut short or never dealt is dropped, but the
    // state is still made ready for the next joins.
    const bool keep = running_ && dealt_ && handFinished;
    running_ = false;
    betweenHands_ = true;
    joinStacks_.clear();
    if (!keep)
        return;
    // Negative after a loss: 1000 at the start and 850 now give -150. The profile must already
    // hold the final stack when the reset arrives.
    hand_.net = seams_.profile.myPlayerData().Chips - startChips_;
    hand_.playedAt = seams_.clock.nowUtc();
    hand_.room = seams_.startingValues.room;
    if (seams_.store.add(hand_) != 0)
        Q_EMIT recorded();
}
