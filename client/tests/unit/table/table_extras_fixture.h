#pragma once

#include "platform/fake_window_attention.h"
#include "table/table_extras.h"
#include "table_fixture.h"

#include <QStringList>

/// The table's card value of a card written "As", "Td", "9c": ranks A K Q J T 9 ... 2,
/// suits c d h s.
inline int card(const char *text)
{
    static const QString ranks = QStringLiteral("AKQJT98765432");
    static const QString suits = QStringLiteral("cdhs");
    const QString t = QString::fromLatin1(text);
    return int(suits.indexOf(t[1])) * 13 + int(ranks.indexOf(t[0]));
}

/// Cards written "As Kd 5h".
inline QList<int> cards(const char *text)
{
    QList<int> out;
    for (const QString &c : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts))
        out.append(card(c.toLatin1().constData()));
    return out;
}

/// The table with what it offers beside the hand flow, the history kept in memory, and a
/// hand driven as the reference server sends it: the local player sees only their own
/// cards in the deck and each board card as it opens.
struct TableExtrasFixture : TableFixture
{
    TableExtrasFixture()
    {
        wire::PlayerData me;
        me.ID = 42;
        me.Chips = 10'000;
        profile.fill(me);
        startingValues.room = 7;
        clock.setUtc(QDateTime(QDate(2026, 12, 24), QTime(20, 15), QTimeZone::utc()));
        table.ResetForStartUp();
    }

    /// Seats the local player at server seat @p me among @p others, posts the blinds (big
    /// blind @p bigBlind) and deals the local player @p hole ("Kh Kd").
    void startHand(
        const char *hole, qint32 me = 0, const QList<qint32> &others = { 1, 2 }, qint64 bigBlind = 200)
    {
        table.SetYou(me, 0);
        join(me, profile.myPlayerData().Chips);
        for (qint32 seat : others)
            join(seat);
        wire::BlindBet blinds;
        blinds.DealerSeat = others.value(0, me);
        blinds.SmallBlindseat = others.value(0, me);
        blinds.BigBlindseat = others.value(1, me);
        blinds.BetAmount = bigBlind;
        loop.start(table.OnBlindBetConnected(blinds), table.routines());
        QStringList deck;
        for (int i = 0; i < 52; ++i)
            deck.append(QStringLiteral("-1"));
        const QList<int> own = cards(hole);
        deck[me] = QString::number(own.value(0));
        deck[me + 5] = QString::number(own.value(1));
        wire::PassCard pass;
        pass.Shuffle = deck.join(u',');
        loop.start(table.OnPassCardConnected(pass), table.routines());
        steps(3.5); // the deck's second, then the two-second deal
    }
    void turn(qint32 seat, qint64 maxBet, qint64 chips = 10'000)
    {
        wire::StartPlay record;
        record.CurrPlay = seat;
        record.MaxBet = maxBet;
        record.Chips = chips;
        record.StartBetAmount = 200;
        table.OnStartPlayConnected(record);
    }
    void bet(qint32 seat, qint64 amount, qint64 chips = 9'000)
    {
        table.OnBETConnected(wire::Bet { amount, seat, chips });
    }
    void raise(qint32 seat, qint64 amount, qint64 chips = 9'000)
    {
        table.OnRAISEConnected(wire::Raise { amount, seat, chips });
    }
    void check(qint32 seat) { table.OnCHECKConnected(wire::Check { seat, 0 }); }
    void fold(qint32 seat) { table.OnFOLDConnected(wire::Fold { seat }); }
    /// Street 1 (flop), 2 (turn) or 3 (river) opens @p board with the pot at @p pot.
    void open(int street, const char *board, qint64 pot)
    {
        wire::CenterCardOpenResponse record;
        record.PotValue = QString::number(pot);
        record.CenterCardValue = street;
        QStringList values;
        for (const int c : cards(board))
            values.append(QString::number(c));
        record.Cards = values.join(u',');
        table.OnCenterCardOpenConnected(record);
    }
    /// The hand ends: @p winner takes @p won with @p handName and ends on @p stack; the
    /// presentation then plays out to the reset.
    void win(qint32 winner, qint64 won, qint64 stack, const char *handName)
    {
        table.OnWinConnected(wire::Win {});
        wire::ChipsShare share;
        share.Seat = winner;
        share.WinValue = won;
        share.Chips = stack;
        share.StrName = QString::fromLatin1(handName);
        table.OnChipsShareConnected(share);
        table.OnStartWinShareConnected(wire::StartWinShare {});
        steps(4.5);
    }
    /// The requests sent so far, by event name, and forgets them.
    QStringList takeRequests()
    {
        QStringList names;
        for (const auto &r : sender.sent)
            names.append(r.name);
        sender.sent.clear();
        return names;
    }

    FakeWindowAttention attention;
    TableExtras extras { TableExtras::Seams { table, profile, startingValues, chips, clock, prefs, loop,
                             sounds, attention, QStringLiteral(":memory:") },
        pictures };
    PreActionPanel &pre = *extras.preActions();
};
