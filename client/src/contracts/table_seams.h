#pragma once

#include "controls/label.h"
#include "wire/reply_records.h"

#include <QString>
#include <functional>

/// @brief How the subsystems write chip amounts: the full form ("$1,234,567") and the
/// compact form of an amount's decimal digits ("1M"). The controller hands over its own.
struct ChipFormats
{
    std::function<QString(qint64)> full;
    std::function<QString(const QString &)> compact;

    /// Writes @p amount on @p label in the compact form, with the full form as its exact
    /// text.
    void showCompact(Label &label, qint64 amount) const
    {
        label.setText(compact(QString::number(amount)), full(amount));
    }
};

/// @brief What room entry asks of the table: the seats, the gate that holds joins back
/// while the win presentation runs, and the table reset.
class TableSeating
{
public:
    virtual ~TableSeating() = default;

    /// True while the win presentation or the table reset runs.
    [[nodiscard]] virtual bool processingWinShares() const = 0;
    /// The local player's server seat and waiting flag ("YOU").
    virtual void SetYou(qint32 seat, qint32 wait) = 0;
    /// A player joins (or, @p watching, waits for the next hand) at their server seat.
    virtual void SeatPlayer(const wire::PlayerJoinResponseData &record, bool watching) = 0;
    /// A player left: their place is emptied; true when it was the local player.
    virtual bool EmptySeat(qint32 serverSeat) = 0;
    /// The table reset: every place empty, every card gone.
    virtual void Reset() = 0;
    /// The local player takes part in a hand still being played (from its blinds until it
    /// is decided, and not folded): leaving now folds the hand and loses what was bet.
    [[nodiscard]] virtual bool inHand() const = 0;
    /// The local player is still in a running Sit & Go: leaving keeps the seat, which the
    /// server plays on (folds, blinds) until it is out, and its place still pays.
    [[nodiscard]] virtual bool inTournament() const = 0;
};

/// @brief What the table asks of room entry: leaving the room.
class RoomExit
{
public:
    virtual ~RoomExit() = default;

    /// Shows "Leaving Room..." and asks the server to take the player out of the room.
    virtual void ClickGotoLobby() = 0;
};

/// @brief The experience step that a finished hand earns (progression implements it).
class HandExperience
{
public:
    virtual ~HandExperience() = default;

    virtual void xpCalculated() = 0;
};
