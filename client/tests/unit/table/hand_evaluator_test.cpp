#include "table/hand_evaluator.h"
#include "table_extras_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Named
{
    const char *hole;
    const char *board;
    const char *name;
};

// The label's text for hole cards with the board so far.
TEST(HandEvaluator, NamesTheBestHandSoFar)
{
    const Named cases[] = {
        { "As Ks", "", "High Card, Ace" },
        { "Kh Kd", "", "Pair of Kings" },
        { "9c 9d", "4s 4h 2c", "Two Pair, Nines and Fours" },
        { "9c 9d", "4s 4h Ac Ad 2c", "Two Pair, Aces and Nines" }, // three pairs: the top two
        { "7c 7d", "7h 2s 3d", "Three of a Kind, Sevens" },
        { "6c 6d", "6h 6s 3d", "Four of a Kind, Sixes" },
        { "Kc Kd", "Kh 4s 4c 4d", "Full House, Kings over Fours" }, // two sets of three
        { "Ac 2d", "3h 4s 5c Kd", "Straight, Five high" }, // the wheel
        { "Ac Kd", "Qh Js Tc", "Straight, Ace high" },
        { "Kc Ad", "2h 3s 4c", "High Card, Ace" }, // no straight round the corner
        { "6c 7d", "Ac 2d 3h 4s 5c", "Straight, Seven high" },
        { "Ah 2h", "5h 9h Jh Kd", "Flush, Ace high" },
        { "2h 7h", "3h 4h 5s 6h", "Flush, Seven high" }, // a flush beats the straight it holds
        { "Ah 2h", "3h 4h 5h 6c", "Straight Flush, Five high" }, // the steel wheel beats 2-6
        { "5d 6d", "7d 8d 9d Td", "Straight Flush, Ten high" },
        { "Ts Js", "Qs Ks As", "Royal Flush" },
        { "2c 3d", "Ts Js Qh Kd Ac", "Straight, Ace high (board plays)" },
        { "2c 3d", "As Ad Kh Qc Jd", "Pair of Aces (board plays)" },
        { "Kc 2d", "8s 9d Th Jc Qs", "Straight, King high" }, // the hole card improves the board's
        { "2c 7d", "8s 9d Th Jc Qs", "Straight, Queen high (board plays)" },
        { "Ac 2d", "8s 9d Th Jc Qs", "Straight, Queen high (board plays)" },
        { "Ah Kh", "Qh Jh Th 9h 8h", "Royal Flush" },
    };
    for (const Named &c : cases) {
        SCOPED_TRACE(std::string(c.hole) + " | " + c.board);
        EXPECT_EQ(hand::describe(cards(c.hole), cards(c.board)).toStdString(), c.name);
    }
}

TEST(HandEvaluator, SaysNothingWithoutBothHoleCardsAndIgnoresHiddenBoardCards)
{
    EXPECT_EQ(hand::describe({ -1, -1 }, cards("As Ad Ah")), QString());
    EXPECT_EQ(hand::describe({ card("As"), -1 }, {}), QString());
    EXPECT_EQ(hand::describe(cards("Kh Kd"), { -1, -1, -1 }), QStringLiteral("Pair of Kings"));
    EXPECT_FALSE(hand::evaluate({}).has_value());
}

struct Ordered
{
    const char *better;
    const char *worse;
};

// Seven cards each; the first hand beats the second.
TEST(HandEvaluator, KickersAndRanksDecideWithinACategory)
{
    const Ordered cases[] = {
        { "As Ad Kc 9d 7h 3c 2d", "As Ad Qc Jd 9h 3c 2d" }, // pair: the first kicker
        { "As Ad Kc Qd 9h 3c 2d", "As Ad Kc Qd 8h 7c 2d" }, // pair: the third kicker
        { "Ks Kd 4c 4d Ah 3c 2d", "Ks Kd 4c 4d Qh Jc 2d" }, // two pair: the kicker
        { "Ks Kd 5c 5d 2h 3c 7d", "Ks Kd 4c 4d Ah Qc Jd" }, // two pair: the second pair
        { "7s 7d 7c Ad 2h 3c 9d", "7s 7d 7c Kd Qh 3c 2d" }, // three of a kind: the kicker
        { "2c 3d 4h 5s 6c Kd Qh", "Ac 2d 3h 4s 5c Kd Qh" }, // six high beats the wheel
        { "Ah Qh 9h 5h 3h Kd 2c", "Ah Jh Th 9h 8h Kd 2c" }, // flush: the second card
        { "4s 4d 4c 2d 2h Kc Qd", "3s 3d 3c Ad Ah Kc Qd" }, // full house: the three first
        { "9s 9d 9c 9h 2h Kc 3d", "9s 9d 9c 9h 2h Qc Jd" }, // four of a kind: the kicker
        { "Ah 2h 3h 4h 5h Kd Qc", "As Ks Qs Js 9s 8d 7c" }, // any straight flush beats a flush
    };
    for (const Ordered &c : cases) {
        SCOPED_TRACE(std::string(c.better) + " > " + c.worse);
        EXPECT_GT(hand::evaluate(cards(c.better)), hand::evaluate(cards(c.worse)));
    }
    // Cards outside the best five do not count.
    EXPECT_EQ(hand::evaluate(cards("As Ad Kc Qd Jh 3c 2d")), hand::evaluate(cards("As Ad Kc Qd Jh 4c 2s")));
}

struct Five
{
    const char *seven;
    const char *five; // as the seven list them
};

// The cards a showdown raises: exactly the five that make the named hand.
TEST(HandEvaluator, NamesTheFiveCardsOfTheBestHand)
{
    const Five cases[] = {
        { "6s 6h 6d Jc Jd 3s 9h", "6s 6h 6d Jc Jd" }, // full house: the set and the pair
        { "As Ad Kc 9d 7h 3c 2d", "As Ad Kc 9d 7h" }, // pair: the three best kickers
        { "Ks Kd 4c 4d Ah 3c 2d", "Ks Kd 4c 4d Ah" }, // two pair and the kicker
        { "9c 9d 4s 4h Ac Ad Kc", "9c 9d Ac Ad Kc" }, // three pairs: the top two and the best kicker
        { "Ah 2h 5h 9h Jh Kd 3h", "3h 5h 9h Jh Ah" }, // six hearts: the top five
        { "Ac 2d 3h 4s 5c Kd Qh", "Ac 2d 3h 4s 5c" }, // the wheel
        { "2c 3d Ts Jh Qd Kc Ah", "Ts Jh Qd Kc Ah" }, // the board plays
        { "Ah 2h 3h 4h 5h 6c 7c", "Ah 2h 3h 4h 5h" }, // the steel wheel over the seven-high straight
    };
    for (const Five &c : cases) {
        SCOPED_TRACE(c.seven);
        QList<int> got = hand::bestFive(cards(c.seven));
        QList<int> want = cards(c.five);
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
    // Hidden cards are left out; fewer than five visible are all of the hand.
    EXPECT_EQ(hand::bestFive({ card("As"), -1, card("Kd") }), (QList<int> { card("As"), card("Kd") }));
    EXPECT_TRUE(hand::bestFive({ -1, -1 }).isEmpty());
}

// What a screen reader says of a card; the deck's values go through the test's own "As"
// notation so a slip in suit or rank order shows.
TEST(HandEvaluator, ReadsACardOutByRankAndSuit)
{
    const std::pair<const char *, const char *> cases[] = {
        { "As", "Ace of Spades" },
        { "2c", "Two of Clubs" },
        { "Td", "Ten of Diamonds" },
        { "Kh", "King of Hearts" },
    };
    for (const auto &[notation, spoken] : cases)
        EXPECT_EQ(hand::cardName(card(notation)), QLatin1String(spoken)) << notation;
    EXPECT_TRUE(hand::cardName(-1).isEmpty());
    EXPECT_TRUE(hand::cardName(52).isEmpty());
}

} // namespace
