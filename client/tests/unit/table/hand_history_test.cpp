/*
 * Checks the SQLite store of played hands, the table code that fills it and the panel that replays
 * it. The first four tests drive HandHistoryStore directly: a round trip through a file, the cap
 * of fifty, a file of an older schema and one of a newer. The others feed messages to the
 * fixture's table, step its time on, and then read the result from extras.store() or walk through
 * the history panel. playHand() gives two of them the same finished hand, so the figures they
 * expect, such as the pot of 3,300 and the loss of 1,600, all trace back to its calls.
 */
#include "table/hand_history.h"
#include "table_extras_fixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The record compared after each trip through the store. Its players are listed as seats 2, 4, 0,
// so a store that returned them sorted by seat would fail. The id stays at its default, because
// only the store can give one out; callers copy it in before comparing. Only net varies, which is
// how a test tells one sample from another.
HandRecord sampleHand(qint64 net = -400)
{
    HandRecord hand;
    hand.playedAt = QDateTime(QDate(2026, 12, 24), QTime(20, 15, 3, 250), QTimeZone::utc());
    hand.room = 7;
    hand.bigBlind = 200;
    hand.seat = 2;
    hand.ownCards = cards("Kh Kd");
    hand.board = cards("2c 7d 9h Ks");
    hand.streetPots = { 600, 1400 };
    hand.pot = 2200;
    hand.dealerSeat = 4;
    hand.smallBlindSeat = 0;
    hand.bigBlindSeat = 2;
    hand.smallBlindPost = 100;
    hand.bigBlindPost = 200;
    // The quotes in the second name must survive as plain data, and its empty card list must come
    // back empty. Only the last player has the final flag set, so both of its values make the
    // trip.
    hand.players
        = { { 2, QStringLiteral("Me"), cards("Kh Kd"), 5'000 }, { 4, QStringLiteral("Bot \"Ann\""), {}, 900 },
              { 0, QStringLiteral("Bo"), cards("As Ad"), 7'000, true } };
    // The last number is what the action itself added: seat 2 already has its blind of 200 in, so
    // matching 400 adds 200, and seat 4's all in of 900 adds 500 to the 400 from preflop. The two
    // numbers differ there, so swapping them in the store would show.
    hand.actions = { { HandRecord::Preflop, 4, TableActionKind::Raise, 400, 400 },
        { HandRecord::Preflop, 2, TableActionKind::Bet, 400, 200 },
        { HandRecord::Flop, 2, TableActionKind::Check, 0 },
        { HandRecord::Turn, 4, TableActionKind::AllIn, 900, 500 },
        { HandRecord::Turn, 2, TableActionKind::Fold, 0 } };
    // One winner for each of two pots, the second without a hand name, so the pot number and an
    // empty text are both carried through.
    hand.winners = { { 4, 2000, QStringLiteral("Pair of Aces"), 0 }, { 0, 200, QString(), 1 } };
    hand.returns = { { 4, 300 }, { 0, 50 } };
    hand.net = net;
    return hand;
}

TEST(HandHistoryStore, KeepsEveryPartOfAHandAcrossReopeningTheFile)
{
    QTemporaryDir dir;
    // The folder "nested" does not exist in the fresh temporary directory, so the store has to
    // create it before SQLite can open the file.
    const QString path = dir.filePath(QStringLiteral("nested/hand_history.sqlite"));
    const HandRecord hand = sampleHand();
    qint64 id = 0;
    {
        // The inner scope destroys this store before the next one opens the path, so what is read
        // back comes from the file and not from memory.
        HandHistoryStore store(path);
        id = store.add(hand);
        EXPECT_GT(id, 0);
    }
    HandHistoryStore reopened(path);
    const QList<HandRecord> kept = reopened.recent();
    ASSERT_EQ(kept.size(), 1);
    // The stored hand differs from the one passed in by its id alone, so that is the only field
    // adjusted before the whole records are compared.
    HandRecord expected = hand;
    expected.id = id;
    EXPECT_EQ(kept.first(), expected);
    {
        // A second connection under its own name reads the version straight from the file. The
        // block ends before removeDatabase() because Qt requires that no QSqlDatabase or QSqlQuery
        // still uses a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
        EXPECT_EQ(q.value(0).toInt(), HandHistoryStore::schemaVersion);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
}

TEST(HandHistoryStore, KeepsOnlyTheLastFiftyHandsNewestFirst)
{
    HandHistoryStore store(QStringLiteral(":memory:"));
    // The net doubles as a serial number. With 55 hands added and 50 kept, numbers 1 to 5 drop
    // out, so the newest is 55 and the oldest left is 6.
    for (int i = 1; i <= 55; ++i)
        store.add(sampleHand(i));
    EXPECT_EQ(store.count(), 50);
    const QList<HandRecord> kept = store.recent();
    ASSERT_EQ(kept.size(), 50);
    // All samples carry the same playedAt, so the time cannot decide this order; it has to follow
    // the order in which the hands were added.
    EXPECT_EQ(kept.first().net, 55);
    EXPECT_EQ(kept.last().net, 6);
    // The dropped hands' actions and players went with them.
    EXPECT_EQ(kept.last().actions.size(), 5);
}

TEST(HandHistoryStore, BringsAFileOfTheFirstSchemaUpToDate)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("first.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Tables as version 1 had them, without the dealer and blind seats, the stacks or the pot
        // number of a winner. The inserts name no columns, so their values must follow the column
        // order above them. The version is set last, once the tables and rows are in place.
        for (const char *sql : { "CREATE TABLE hands (id INTEGER PRIMARY KEY AUTOINCREMENT, played_at TEXT "
                                 "NOT NULL, room INTEGER NOT "
                                 "NULL, big_blind INTEGER NOT NULL, seat INTEGER NOT NULL, own_cards TEXT "
                                 "NOT NULL, board TEXT NOT NULL,"
                                 " street_pots TEXT NOT NULL, pot INTEGER NOT NULL, net INTEGER NOT NULL)",
                 "CREATE TABLE players (hand_id INTEGER NOT NULL REFERENCES hands(id) ON DELETE CASCADE,"
                 " ord INTEGER NOT NULL, seat INTEGER NOT NULL, name TEXT NOT NULL, cards TEXT NOT NULL)",
                 "CREATE TABLE actions (hand_id INTEGER NOT NULL REFERENCES hands(id) ON DELETE CASCADE,"
                 " ord INTEGER NOT NULL, street INTEGER NOT NULL, seat INTEGER NOT NULL, kind TEXT NOT NULL,"
                 " amount INTEGER NOT NULL)",
                 "CREATE TABLE winners (hand_id INTEGER NOT NULL REFERENCES hands(id) ON DELETE CASCADE,"
                 " ord INTEGER NOT NULL, seat INTEGER NOT NULL, amount INTEGER NOT NULL, hand_name TEXT NOT "
                 "NULL)",
                 "INSERT INTO hands VALUES (1, '2026-12-24T20:15:03.250Z', 7, 200, 2, '1,2', '', '', 300, "
                 "-200)",
                 "INSERT INTO players VALUES (1, 0, 2, 'Me', '1,2')",
                 "INSERT INTO actions VALUES (1, 0, 0, 2, 'fold', 0)",
                 "INSERT INTO winners VALUES (1, 0, 4, 300, 'Winner')", "PRAGMA user_version = 1" })
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first"));
    // Opening the file is all it takes to upgrade it: no other call comes between this line and
    // the reading of the old hand.
    HandHistoryStore store(path);
    const QList<HandRecord> kept = store.recent();
    ASSERT_EQ(kept.size(), 1) << "the hand kept before is still there";
    EXPECT_EQ(kept[0].net, -200);
    EXPECT_EQ(kept[0].dealerSeat, -1) << "what the first schema did not note is unknown";
    EXPECT_EQ(kept[0].players[0].name, QStringLiteral("Me"));
    EXPECT_EQ(kept[0].winners[0].pot, 0);
    // The old row alone would not prove that the new columns can be written. A full record that
    // comes back equal shows that the upgraded tables hold everything a new file does.
    const qint64 id = store.add(sampleHand());
    HandRecord expected = sampleHand();
    expected.id = id;
    EXPECT_EQ(store.recent().first(), expected);
}

TEST(HandHistoryStore, LeavesAFileOfALaterSchemaAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("later.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("later"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec(
            QStringLiteral("PRAGMA user_version = %1").arg(HandHistoryStore::schemaVersion + 1));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("later"));
    // Must exist before the store does, or a warning logged while the file is being opened would
    // be missed.
    LogCapture log;
    HandHistoryStore store(path);
    // An id of 0 is how add() reports that nothing was kept; ids given out for stored hands are
    // above 0.
    EXPECT_EQ(store.add(sampleHand()), 0);
    EXPECT_TRUE(store.recent().isEmpty());
    // Exactly one warning, although both add() and recent() were called on the store: a refused
    // file is not reported again at each use.
    EXPECT_EQ(log.lines(LogLevel::Warning).size(), 1);
}

class HandHistoryAtTheTable : public ::testing::Test, protected TableExtrasFixture
{
protected:
    /// A hand at seats 0 (the local player), 1 and 2: seat 2 raises, the player calls and
    /// checks down to the river, seat 2 shows and wins.
    void playHand()
    {
        startHand("Kh Kd");
        turn(1, 200);
        fold(1);
        turn(2, 200);
        raise(2, 600);
        turn(0, 400);
        // The click is the player's own choice and the bet below is the table being told of it.
        // Together they must leave one recorded action, as the three preflop entries expected
        // later show.
        table.youPanel->CallBtnClicked();
        // The second number is the bet as a whole and the third the stack left: 10'000 - 600 =
        // 9'400.
        bet(0, 600, 9'400);
        // The pot is 600 from each of the two players still in, plus the 100 that the folded seat
        // leaves behind. The turn adds 1'000 from each, which gives the 3'300 passed with the
        // river.
        open(1, "2c 7d 9h", 1'300);
        check(0);
        check(2);
        open(2, "Ks", 1'300);
        check(0);
        bet(2, 1'000);
        bet(0, 1'000, 8'400);
        open(3, "As", 3'300);
        check(0);
        check(2);
        table.OnWinConnected(wire::Win {});
        wire::RevealCards shown;
        shown.Seat = 2;
        // Cards travel as a comma-separated pair of numbers, so the readable names are converted
        // first.
        shown.Cards = QString::number(card("Ac")) + u',' + QString::number(card("Ad"));
        table.OnRevealCardsConnected(shown);
        wire::ChipsShare share;
        share.Seat = 2;
        share.WinValue = 3'300;
        share.Chips = 12'000;
        share.StrName = QStringLiteral("Full House, Aces over Kings");
        table.OnChipsShareConnected(share);
        table.OnStartWinShareConnected(wire::StartWinShare {});
        // Lets the showing of the win run its course, so the hand is in the store when this
        // returns.
        steps(4.5);
    }
};

TEST_F(HandHistoryAtTheTable, RecordsWhatThePlayerSawWhenTheHandEnds)
{
    playHand();
    const QList<HandRecord> kept = extras.store().recent();
    ASSERT_EQ(kept.size(), 1);
    const HandRecord &hand = kept.first();
    EXPECT_EQ(hand.seat, 0);
    EXPECT_EQ(hand.room, 7);
    EXPECT_EQ(hand.bigBlind, 200);
    EXPECT_EQ(hand.ownCards, cards("Kh Kd"));
    EXPECT_EQ(hand.board, cards("2c 7d 9h Ks As"));
    EXPECT_EQ(hand.streetPots, (QList<qint64> { 1'300, 1'300, 3'300 }));
    EXPECT_EQ(hand.pot, 3'300);
    // The result is the stack after the last bet less the stack at the start, a loss of 1'600. The
    // local player takes no share, so nothing is added back.
    EXPECT_EQ(hand.net, 8'400 - 10'000);
    EXPECT_EQ(hand.playedAt, clock.nowUtc());
    ASSERT_EQ(hand.winners.size(), 1);
    EXPECT_EQ(hand.winners.first().handName, QStringLiteral("Full House, Aces over Kings"));
    // Seat 1 folded unseen; seat 2's cards are known only because they were shown.
    ASSERT_EQ(hand.players.size(), 3);
    // The stacks are those from the start of the hand. Seat 2 keeps its 1'000'000 here although
    // its share message reported 12'000.
    EXPECT_EQ(hand.players[0], (HandRecord::Player { 0, QStringLiteral("P0"), cards("Kh Kd"), 10'000 }));
    EXPECT_EQ(hand.players[1], (HandRecord::Player { 1, QStringLiteral("P1"), {}, 1'000'000 }));
    EXPECT_EQ(
        hand.players[2], (HandRecord::Player { 2, QStringLiteral("P2"), cards("Ac Ad"), 1'000'000, true }));
    QList<int> streets;
    for (const HandRecord::Action &a : hand.actions)
        streets.append(a.street);
    // Three actions preflop, two on the flop, three on the turn and two on the river. An action
    // filed under the street before or after its own would shift these counts.
    EXPECT_EQ(streets, (QList<int> { 0, 0, 0, 1, 1, 2, 2, 2, 3, 3 }));
}

TEST_F(HandHistoryAtTheTable, KeepsNoHandThePlayerWasNotDealtIntoOrThatWasLeftMidway)
{
    // Watching: the hand plays out without the local player's cards.
    table.SetYou(0, 1);
    join(0, 10'000, 1);
    join(1);
    join(2);
    wire::BlindBet blinds { 1, 2, 200, 1 };
    loop.start(table.OnBlindBetConnected(blinds), table.routines());
    wire::PassCard pass;
    // Each card of the deck is -1, so no card is known to this client, not even at the local seat.
    pass.Shuffle = QStringList(52, QStringLiteral("-1")).join(u',');
    loop.start(table.OnPassCardConnected(pass), table.routines());
    steps(3.5);
    bet(1, 200);
    // The watched hand is played to its end, so it is the missing cards and not a missing win that
    // keeps it out.
    win(1, 400, 10'400, "Winner");
    startHand("Kh Kd");
    table.Reset(); // left the room mid-hand
    // One count covers both cases: the hand that was only watched and the one that was dealt but
    // never won.
    EXPECT_EQ(extras.store().count(), 0);
}

TEST_F(HandHistoryAtTheTable, ReplaysARecordedHandStreetByStreet)
{
    playHand();
    HandHistoryPanel &panel = *extras.historyPanel();
    extras.historyBtn->press();
    ASSERT_TRUE(panel.shown());
    ASSERT_EQ(panel.HandList->count(), 1);
    auto *row = panel.HandList->at<HandRow>(0);
    // The record holds UTC while the row shows local time, so the expected text is converted in
    // the same way and holds in any time zone.
    EXPECT_EQ(row->TimeTxt->text(), clock.nowUtc().toLocalTime().toString(QStringLiteral("HH:mm")));
    EXPECT_EQ(row->CardsTxt->text(), QStringLiteral("K\u2665 K\u2666"));
    EXPECT_EQ(row->WinnerTxt->text(), QStringLiteral("P2: Full House, Aces over Kings"));
    EXPECT_EQ(row->ResultTxt->text(), QStringLiteral("-$1,600"));
    EXPECT_FALSE(row->won);

    row->ReplayBtn->press();
    EXPECT_TRUE(panel.ReplayView->shown());
    EXPECT_FALSE(panel.HandList->content()->shown());
    EXPECT_EQ(panel.OwnCards[0]->source(), pictures.cardFace(card("Kh")));

    struct Step
    {
        const char *street;
        int board;
        const char *pot;
        QStringList lines;
    };
    // The pot is the one the street began with: the turn still shows $1,300 although $2,000 is bet
    // on it, and the river shows the $3,300. Preflop has no earlier pot and shows the blinds
    // instead.
    const Step expected[] = {
        { "Preflop", 0, "Blinds $100 / $200", { "P1 folds", "P2 raises to $600", "P0 calls $600" } },
        { "Flop", 3, "Pot $1,300", { "P0 checks", "P2 checks" } },
        { "Turn", 4, "Pot $1,300", { "P0 checks", "P2 bets $1,000", "P0 calls $1,000" } },
        { "River", 5, "Pot $3,300", { "P0 checks", "P2 checks" } },
        { "Result", 5, "Pot $3,300",
            { "P2 shows A\u2663 A\u2666", "P2 wins $3,300 with Full House, Aces over Kings" } },
    };
    for (int i = 0; i < int(std::size(expected)); ++i) {
        const Step &s = expected[i];
        SCOPED_TRACE(s.street);
        EXPECT_EQ(panel.StreetTxt->text(), QString::fromLatin1(s.street));
        EXPECT_EQ(panel.PotTxt->text(), QString::fromLatin1(s.pot));
        int open = 0;
        // The board has a picture for each of its five places, so the cards dealt so far are
        // counted by which pictures are shown.
        for (Picture *p : panel.BoardCards)
            open += p->shown() ? 1 : 0;
        EXPECT_EQ(open, s.board);
        QStringList lines;
        for (int r = 0; r < panel.ReplayLines->count(); ++r)
            lines.append(panel.ReplayLines->at<ReplayLineRow>(r)->LineTxt->text());
        EXPECT_EQ(lines, s.lines);
        EXPECT_EQ(panel.PrevStreetBtn->interactable(), i > 0);
        EXPECT_EQ(panel.NextStreetBtn->interactable(), i + 1 < int(std::size(expected)));
        // Pressed on the last pass too, where the button is disabled; the check after the loop
        // relies on that extra press changing nothing.
        panel.NextStreetBtn->press();
    }
    EXPECT_EQ(panel.StreetTxt->text(), QStringLiteral("Result")) << "no step past the result";
    EXPECT_EQ(panel.BoardCards[4]->source(), pictures.cardFace(card("As")));
    EXPECT_EQ(panel.ResultTxt->text(), QStringLiteral("Your result: -$1,600"));
    panel.PrevStreetBtn->press();
    EXPECT_EQ(panel.StreetTxt->text(), QStringLiteral("River"));
    panel.BackBtn->press();
    EXPECT_FALSE(panel.ReplayView->shown());
    EXPECT_TRUE(panel.HandList->content()->shown());
    panel.CloseBtn->press();
    EXPECT_FALSE(panel.shown());
}

} // namespace
