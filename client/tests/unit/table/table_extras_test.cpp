#include "contracts/static_strings.h"
#include "table_extras_fixture.h"

#include <gtest/gtest.h>

namespace {

class HandStrengthLabel : public ::testing::Test, protected TableExtrasFixture
{
protected:
    HandStrength &label = *extras.handStrength();
};

TEST_F(HandStrengthLabel, NamesTheHandAsTheBoardOpensAndHidesAtTheReset)
{
    EXPECT_FALSE(label.shown());
    startHand("Ah 2h");
    EXPECT_TRUE(label.shown());
    EXPECT_EQ(label.text(), QStringLiteral("High Card, Ace"));
    open(1, "3h 4h 9c", 600);
    EXPECT_EQ(label.text(), QStringLiteral("High Card, Ace"));
    open(2, "5c", 900);
    EXPECT_EQ(label.text(), QStringLiteral("Straight, Five high"));
    open(3, "5h", 900);
    EXPECT_EQ(label.text(), QStringLiteral("Straight Flush, Five high"));
    win(0, 900, 10'900, "Straight Flush");
    EXPECT_FALSE(label.shown()) << "the reset hides it";
    EXPECT_EQ(label.text(), QString());

    // The next hand starts from its own cards, with no board left over.
    startHand("Kc Kd", 0);
    EXPECT_EQ(label.text(), QStringLiteral("Pair of Kings"));
    open(1, "Ks 2d 7h", 600);
    EXPECT_EQ(label.text(), QStringLiteral("Three of a Kind, Kings"));
    fold(0);
    EXPECT_FALSE(label.shown()) << "folded cards name no hand";
}

TEST_F(HandStrengthLabel, MarksABoardThatPlays)
{
    startHand("2c 3d");
    open(1, "Ts Js Qh", 600);
    open(2, "Kd", 600);
    open(3, "Ac", 600);
    EXPECT_EQ(label.text(), QStringLiteral("Straight, Ace high (board plays)"));
}

class YourTurn : public ::testing::Test, protected TableExtrasFixture
{
protected:
    int prompts() { return int(takeSounds().count(QStringLiteral("YourTurn"))); }
};

TEST_F(YourTurn, PromptsAndAsksForAttentionOnlyWhenTheWindowIsNotActive)
{
    startHand("Kh Kd");
    takeSounds();
    turn(1, 200);
    EXPECT_EQ(prompts(), 0) << "another player's turn";

    attention.active = true;
    turn(0, 200);
    EXPECT_EQ(prompts(), 1);
    EXPECT_EQ(attention.requests, 0);

    attention.active = false;
    turn(0, 200);
    EXPECT_EQ(prompts(), 1);
    EXPECT_EQ(attention.requests, 1);
}

TEST_F(YourTurn, StaysQuietWhenSwitchedOffOrWhenAPreActionAnswered)
{
    attention.active = false;
    startHand("Kh Kd");
    prefs.setInt(StaticStrings::KEY_TURN_ALERT, 0);
    turn(0, 200);
    EXPECT_EQ(prompts(), 0);
    EXPECT_EQ(attention.requests, 0);

    prefs.setInt(StaticStrings::KEY_TURN_ALERT, 1);
    turn(1, 200);
    pre.CallAnyToggle->flip();
    turn(0, 200);
    EXPECT_EQ(prompts(), 0) << "nothing is asked of the player";
    EXPECT_EQ(attention.requests, 0);
    EXPECT_EQ(takeRequests(), QStringList { QStringLiteral("BET") });
}

} // namespace
