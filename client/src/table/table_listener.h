#pragma once

#include "wire/reply_records.h"

#include <QtGlobal>

/// @brief What a table action was, as the seat views announce it.
enum class TableActionKind { Bet, Raise, Check, Fold, AllIn };

/// @brief One action announced at the table: the server seat, and the amount and stack the
/// event carries (0 where it carries none).
struct TableAction
{
    TableActionKind kind = TableActionKind::Check;
    qint32 seat = 0;
    qint64 amount = 0;
    qint64 chips = 0;
};

/// @brief Follows the hand as the table plays it, after the table's own handling of each
/// event: the features beside the table (pre-actions, the hand-strength label, the hand
/// history, the turn alert) listen here instead of reading the events again.
///
/// Every method has an empty default, so a listener names only what it needs.
class TableListener
{
public:
    virtual ~TableListener() = default;

    /// A player took server seat record.Seat with record.Chips (before each hand the server
    /// seats everyone again with the stack they start it with).
    virtual void seatJoined(const wire::PlayerJoinResponseData &) { }
    /// A seat's stack changed outside an action (an uncalled bet returned, among others).
    virtual void chipsUpdated(const wire::ChipsUpdate &) { }
    /// The blinds of a new hand are on the table.
    virtual void handStarted(const wire::BlindBet &) { }
    /// The local player's two hole cards were dealt: their values are in the deck.
    virtual void dealtIn() { }
    /// A turn opened; @p mine when it is the local player's.
    virtual void turnStarted(const wire::StartPlay &, bool mine) { Q_UNUSED(mine); }
    virtual void actionTaken(const TableAction &) { }
    /// Board cards @p first to @p first + @p count - 1 opened; @p pot is the server's text.
    virtual void boardOpened(int first, int count, const QString &pot)
    {
        Q_UNUSED(first);
        Q_UNUSED(count);
        Q_UNUSED(pot);
    }
    /// A seat's hole cards were shown at the showdown: their values are in the deck.
    virtual void cardsRevealed(qint32 seat) { Q_UNUSED(seat); }
    virtual void shareReceived(const wire::ChipsShare &) { }
    /// The hand is decided ("WIN").
    virtual void handWon() { }
    /// A player at the table said something (table talk).
    virtual void talkHeard(const wire::TableTalk &) { }
    /// The table reset; @p handFinished when it ends a hand's win presentation.
    virtual void tableReset(bool handFinished) { Q_UNUSED(handFinished); }
};
