/*
 * Checks the win and tie counts for hands shown before the board is complete, first as plain
 * arithmetic and then as labels at the table. The first tests call odds::count() with known cards
 * and compare its exact tallies, or expect zero boards for hands that cannot be counted. The table
 * tests turn hands up through messages and step frame by frame, since a count starts at a frame
 * and a long one finishes on a worker whose result a later frame picks up. finishCounting()
 * followed by a step makes that handover predictable.
 */
#include "table/all_in_odds.h"
#include "table_extras_fixture.h"

#include <gtest/gtest.h>

namespace {

// A missing or unreadable second card becomes -1 instead of an out-of-range access, which lets a
// test pass a hand with only one card.
odds::Hand held(qint32 seat, const char *two)
{
    const QList<int> c = cards(two);
    return { seat, { c.value(0, -1), c.value(1, -1) } };
}

// The figures were counted over the same boards by the server's evaluator (pokersolver), a
// separate implementation; they agree with the published ones (QQ against AKo 57 %, AKo
// against AQo 72 % with 4.6 % ties).
TEST(Odds, KnownMatchUpsCountEveryBoardExactly)
{
    struct Case
    {
        const char *name;
        QList<QList<int>> hands;
        QList<int> board;
        qint64 boards;
        QList<odds::Tally> expected;
    };
    // Two known hands leave 48 cards, so an empty board can be completed in C(48,5) = 1'712'304
    // ways, a flop in C(45,2) = 990 and a turn in 44. Each tally is seat, wins and ties, and both
    // wins plus the shared ties make up the boards: 975'909 + 730'541 + 5'854 = 1'712'304. The
    // sixteen outs are nine hearts, three other aces, three other kings and the jack of spades. In
    // the last case the board is a royal flush, which both hands play.
    const Case cases[] = {
        { "a pair against two overcards", { cards("Qs Qh"), cards("Ad Kc") }, {}, 1'712'304,
            { { 0, 975'909, 5'854 }, { 1, 730'541, 5'854 } } },
        { "a dominated ace", { cards("As Kd"), cards("Ah Qc") }, {}, 1'712'304,
            { { 0, 1'228'082, 78'598 }, { 1, 405'624, 78'598 } } },
        { "a set against the nut flush draw on the flop", { cards("As Ks"), cards("7h 7d") },
            cards("7s 2s 9c"), 990, { { 0, 244, 0 }, { 1, 746, 0 } } },
        { "sixteen outs on the turn", { cards("Ah Kh"), cards("Jc Jd") }, cards("Qh Th 2c 5s"), 44,
            { { 0, 16, 0 }, { 1, 28, 0 } } },
        { "the river decides: a split", { cards("2c 3d"), cards("2d 3c") }, cards("As Ks Qs Js Ts"), 1,
            { { 0, 0, 1 }, { 1, 0, 1 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<odds::Hand> hands;
        for (qint32 i = 0; i < c.hands.size(); ++i)
            hands.append(odds::Hand { i, { c.hands[i][0], c.hands[i][1] } });
        const odds::Result result = odds::count(hands, c.board);
        EXPECT_EQ(result.boards, c.boards);
        // Ties the formula to the count itself, so an estimate taken from boardsLeft() agrees with
        // the boards actually gone through.
        EXPECT_EQ(result.boards, odds::boardsLeft(int(hands.size()), int(c.board.size())));
        EXPECT_EQ(result.hands, c.expected);
    }
}

TEST(Odds, NothingIsCountedForOneHandOrARepeatedCard)
{
    // Zero boards stands for "no odds", so a caller has to check for it before dividing by the
    // count.
    EXPECT_EQ(odds::count({ held(0, "As Ks") }, {}).boards, 0);
    EXPECT_EQ(odds::count({ held(0, "As Ks"), held(1, "As Qd") }, {}).boards, 0);
    EXPECT_EQ(odds::count({ held(0, "As Ks"), held(1, "Qd") }, {}).boards, 0) << "a card that is not one";
    EXPECT_EQ(odds::count({ held(0, "As Ks"), held(1, "Qd Jd") }, cards("As")).boards, 0)
        << "on the board too";
}

class AllInOddsAtTheTable : public ::testing::Test, protected TableExtrasFixture
{
protected:
    // The member hides the namespace of the same name, yet odds::count() still works in the tests,
    // because a name before :: is looked up among namespaces and types only. The reference can be
    // bound here since the fixture, as a base class, is built before the members.
    AllInOdds &odds = *extras.odds();

    void reveal(qint32 seat, const char *first, const char *second)
    {
        // The bytes behind constData() belong to a temporary that lives until the end of this
        // whole statement, so they stay valid throughout the feed() call.
        feed(&TableManager::OnRevealCardsConnected,
            QStringLiteral(R"({"Seat":%1,"Cards":"%2,%3"})")
                .arg(seat)
                .arg(card(first))
                .arg(card(second))
                .toUtf8()
                .constData());
    }
    [[nodiscard]] QString oddsOf(qint32 seat) const
    {
        // Labels are ordered by place on the screen, not by the table's seat number, hence the
        // conversion. A hidden label reads as empty, so text left over in it does not count as
        // odds.
        const Label *label = odds.OddsTxt[table.GetLocalSeat(seat)];
        return label->shown() ? label->text() : QString();
    }
};

TEST_F(AllInOddsAtTheTable, HandsTurnedUpMidHandShowTheirOddsAndFollowEachCard)
{
    // A budget under the flop's count (990 boards for two hands) sends it to the worker.
    odds.setFrameBudget(1'000);
    startHand("As Ks", 0, { 1, 3 });
    open(1, "7s 2s 9c", 1000);
    reveal(0, "As", "Ks");
    reveal(3, "7h", "7d");
    EXPECT_EQ(oddsOf(0), QString()) << "counted once both are in, at the next frame";
    steps(frame);
    // The count is now with the worker, and the label stays empty until the result is in; no
    // partial figure is shown.
    ASSERT_TRUE(odds.counting());
    EXPECT_EQ(oddsOf(0), QString());
    odds.finishCounting();
    steps(frame);
    EXPECT_FALSE(odds.counting());
    // 244 of the 990 boards is 24.6 %, and the other hand's 746 is 75.4 %. These are the counts
    // from the flop case in the table above.
    EXPECT_EQ(oddsOf(0), QStringLiteral("Win 24.6%"));
    EXPECT_EQ(oddsOf(3), QStringLiteral("Win 75.4%"));
    EXPECT_EQ(oddsOf(1), QString()) << "a seat without a hand shown has no odds";

    // The turn: 44 boards fit in the frame.
    open(2, "Qd", 1000);
    steps(0.3);
    EXPECT_TRUE(table.openCards[3] && table.openCards[8]) << "the other hand was turned face up at once";
    EXPECT_FALSE(odds.counting());
    // The expected text comes from the same counter, so this checks that the label follows the new
    // board; the counter itself is tested above. No tie line is expected here.
    const odds::Result turn = odds::count({ held(0, "As Ks"), held(3, "7h 7d") }, cards("7s 2s 9c Qd"));
    EXPECT_EQ(oddsOf(0),
        QStringLiteral("Win %1%").arg(100.0 * double(turn.hands[0].wins) / double(turn.boards), 0, 'f', 1));

    feed(&TableManager::OnWinConnected, "{}");
    EXPECT_EQ(oddsOf(0), QString()) << "the showdown takes over";
    reveal(0, "As", "Ks");
    steps(frame);
    EXPECT_EQ(oddsOf(0), QString()) << "hands shown at the showdown get no odds";
}

TEST_F(AllInOddsAtTheTable, ACountOvertakenByANewCardIsDroppedAndTiesAreShown)
{
    odds.setFrameBudget(1'000);
    startHand("2c 3d", 0, { 1, 3 });
    open(1, "As Ks Qs", 1000);
    reveal(0, "2c", "3d");
    reveal(3, "2d", "3c");
    steps(frame);
    ASSERT_TRUE(odds.counting());
    // The turn arrives while the flop's count is still out, which makes that count stale before it
    // can be shown.
    open(2, "Jd", 1000);
    steps(frame);
    odds.finishCounting();
    steps(frame);
    // Only the turn's count shows: the two hands split unless the river pairs one of them.
    const odds::Result turn = odds::count({ held(0, "2c 3d"), held(3, "2d 3c") }, cards("As Ks Qs Jd"));
    EXPECT_EQ(oddsOf(0),
        QStringLiteral("Win %1%\nTie %2%")
            .arg(100.0 * double(turn.hands[0].wins) / double(turn.boards), 0, 'f', 1)
            .arg(100.0 * double(turn.hands[0].ties) / double(turn.boards), 0, 'f', 1));
    // The expected text would fit a count without ties just as well, so this makes sure that the
    // case really has some.
    EXPECT_GT(turn.hands[0].ties, 0);

    table.Reset();
    EXPECT_EQ(oddsOf(0), QString());
}

} // namespace
