#pragma once

#include "table/hand_history.h"
#include "table/table_listener.h"

#include <QHash>
#include <QObject>
#include <functional>

class Clock;
class Profile;
class TableManager;
struct StartingValues;

/// @brief Writes down each hand the local player is dealt into, from what the table shows
/// them, and keeps it in the history when the hand's presentation ends.
///
/// It reads the deck only where the player may see it: their own two cards once dealt, each
/// board card once it opens, another player's cards once shown at the showdown. Each seat's
/// stack is followed from the join that seats it for the hand, so that every action's chips
/// are known (the server sends bets as the street's total and stacks after them).
class HandRecorder : public QObject, public TableListener
{
    Q_OBJECT

public:
    struct Seams
    {
        TableManager &table;
        const Profile &profile;
        const StartingValues &startingValues;
        const Clock &clock;
        HandHistoryStore &store;
    };

    explicit HandRecorder(Seams seams, QObject *parent = nullptr);

    // TableListener
    void seatJoined(const wire::PlayerJoinResponseData &record) override;
    void chipsUpdated(const wire::ChipsUpdate &record) override;
    void handStarted(const wire::BlindBet &record) override;
    void dealtIn() override;
    void actionTaken(const TableAction &action) override;
    void boardOpened(int first, int count, const QString &pot) override;
    void cardsRevealed(qint32 seat) override;
    void shareReceived(const wire::ChipsShare &record) override;
    void tableReset(bool handFinished) override;

Q_SIGNALS:
    /// A finished hand was added to the history.
    void recorded();

private:
    [[nodiscard]] int deckCard(int index) const;

    Seams seams_;
    HandRecord hand_;
    bool running_ = false;
    bool dealt_ = false;
    int street_ = HandRecord::Preflop;
    qint64 startChips_ = 0;
    /// No hand dealt since the last reset: the joins name the next hand's stacks.
    bool betweenHands_ = true;
    /// Server seat → the stack it was seated with for the next hand.
    QHash<qint32, qint64> joinStacks_;
    /// Server seat → its stack as the running hand goes.
    QHash<qint32, qint64> stacks_;
};
