#pragma once

#include "table/table_listener.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

/// @brief One hand the local player took part in, as far as they could see it: their own
/// cards, the board that opened, every action announced, the pot at each street, the
/// cards shown at the showdown, the winners with their hand names and the player's result.
struct HandRecord
{
    /// The betting rounds, and the showdown after them.
    enum Street { Preflop, Flop, Turn, River, Showdown };

    struct Player
    {
        qint32 seat = 0;
        QString name;
        /// The two hole cards, when the player saw them (their own, or shown at the showdown).
        QList<int> cards;
        /// The stack the player started the hand with, before the blinds.
        qint64 startStack = 0;
        /// The hand was shown at the showdown.
        bool shown = false;
        bool operator==(const Player &) const = default;
    };
    struct Action
    {
        int street = Preflop;
        qint32 seat = 0;
        TableActionKind kind = TableActionKind::Check;
        /// The amount the table showed: the seat's bet on the street after this action.
        qint64 amount = 0;
        /// The chips this action moved from the stack to the pot.
        qint64 added = 0;
        bool operator==(const Action &) const = default;
    };
    struct Winner
    {
        qint32 seat = 0;
        qint64 amount = 0;
        QString handName;
        /// Which pot the share paid: 0 for the main pot, then the side pots.
        qint32 pot = 0;
        bool operator==(const Winner &) const = default;
    };
    /// The uncalled part of a bet, given back to the seat's stack.
    struct Returned
    {
        qint32 seat = 0;
        qint64 amount = 0;
        bool operator==(const Returned &) const = default;
    };

    qint64 id = 0;
    QDateTime playedAt;
    qint64 room = 0;
    qint64 bigBlind = 0;
    /// The dealer and the blinds' server seats (-1 in hands kept before they were noted) and
    /// the blinds each posted.
    qint32 dealerSeat = -1;
    qint32 smallBlindSeat = -1;
    qint32 bigBlindSeat = -1;
    qint64 smallBlindPost = 0;
    qint64 bigBlindPost = 0;
    /// The local player's server seat.
    qint32 seat = 0;
    QList<int> ownCards;
    QList<int> board;
    /// The pot as each street opened (flop, turn, river), and the whole pot paid out.
    QList<qint64> streetPots;
    qint64 pot = 0;
    QList<Player> players;
    QList<Action> actions;
    QList<Winner> winners;
    QList<Returned> returns;
    /// The local player's stack at the end minus at the start.
    qint64 net = 0;

    [[nodiscard]] QString nameOf(qint32 seat) const;
    bool operator==(const HandRecord &) const = default;
};

/// @brief The last hands the player took part in, kept in one SQLite file (Qt SQL). The
/// schema carries its version in the file (SQLite's user_version); a file of a later
/// version is left alone and nothing is kept, one of an earlier version is brought up to
/// date (version 2 adds the blinds, the stacks, the chips of each action, the pot of each
/// share and the bets returned).
class HandHistoryStore
{
public:
    static constexpr int schemaVersion = 2;
    static constexpr int keep = 50;

    /// The file @p path is opened on first use; ":memory:" keeps the hands in memory.
    explicit HandHistoryStore(QString path);
    ~HandHistoryStore();
    HandHistoryStore(const HandHistoryStore &) = delete;
    HandHistoryStore &operator=(const HandHistoryStore &) = delete;

    /// The file in the client's data directory.
    [[nodiscard]] static QString defaultPath();

    /// Adds @p hand and drops the oldest beyond the last 50; returns its id (0 on failure).
    qint64 add(const HandRecord &hand);
    /// The kept hands, newest first.
    [[nodiscard]] QList<HandRecord> recent() const;
    [[nodiscard]] int count() const;

private:
    bool open() const;

    QString path_;
    QString connection_;
    mutable bool opened_ = false;
    mutable bool failed_ = false;
};
