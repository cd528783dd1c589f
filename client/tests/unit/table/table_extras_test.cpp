/*
 * Checks two extras beside the table: the label naming the player's current hand, and the sound
 * and window request that call a player back for their turn. The fixture's messages drive the
 * table, and the tests read the label's text or count sounds and requests. The alert depends on
 * the window's state, the stored switch and whether a pre-action has already answered.
 */
#include "contracts/static_strings.h"
#include "table_extras_fixture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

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
    // The ace counts low here, A 2 3 4 5, so the straight is named by its five. Four hearts are no
    // flush yet; the 5h on the river completes the straight flush.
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
    // Ten to ace all lie on the board, in mixed suits, so the player's 2 and 3 add nothing.
    EXPECT_EQ(label.text(), QStringLiteral("Straight, Ace high (board plays)"));
}

class YourTurn : public ::testing::Test, protected TableExtrasFixture
{
protected:
    // Empties the whole sound list, not just the prompts, so a later call counts from here on.
    int prompts() { return int(takeSounds().count(QStringLiteral("YourTurn"))); }
};

struct TurnAlertCase
{
    const char *name;
    bool windowActive;
    bool alertOn;
    int prompts; // the alert's own sound
    int requests; // the window's attention requests
};

// GoogleTest finds this through the namespace of its argument and prints the name instead of raw
// bytes when a case fails.
void PrintTo(const TurnAlertCase &c, std::ostream *out)
{
    *out << c.name;
}

class YourTurnAlert : public ::testing::TestWithParam<TurnAlertCase>, protected TableExtrasFixture
{
};

// The table's turn sound plays in every case; the alert adds its sound and the attention
// request only for a player whose window is behind, so the front window hears one sound.
TEST_P(YourTurnAlert, AddsItsSoundAndTheAttentionRequestOnlyBehindAnInactiveWindow)
{
    const TurnAlertCase &c = GetParam();
    attention.active = c.windowActive;
    prefs.setInt(StaticStrings::KEY_TURN_ALERT, c.alertOn ? 1 : 0);
    startHand("Kh Kd");
    // Drops the sounds of the deal, so the counts below belong to the turns.
    takeSounds();

    turn(1, 200);
    const QStringList others = takeSounds();
    EXPECT_EQ(others.count(QStringLiteral("PlayerTurnOppo")), 1);
    EXPECT_EQ(others.count(QStringLiteral("YourTurn")), 0) << "another player's turn";
    EXPECT_EQ(attention.requests, 0);

    turn(0, 200);
    const QStringList mine = takeSounds();
    EXPECT_EQ(mine.count(QStringLiteral("PlayerTurn")), 1) << "the table's own turn sound";
    EXPECT_EQ(mine.count(QStringLiteral("YourTurn")), c.prompts);
    EXPECT_EQ(attention.requests, c.requests);
}

INSTANTIATE_TEST_SUITE_P(WindowAndSwitch, YourTurnAlert,
    ::testing::Values(TurnAlertCase { "ActiveOn", true, true, 0, 0 },
        TurnAlertCase { "InactiveOn", false, true, 1, 1 }, TurnAlertCase { "ActiveOff", true, false, 0, 0 },
        TurnAlertCase { "InactiveOff", false, false, 0, 0 }),
    [](const ::testing::TestParamInfo<TurnAlertCase> &info) { return std::string(info.param.name); });

TEST_F(YourTurn, StaysQuietWhenSwitchedOffOrWhenAPreActionAnswered)
{
    // The window is behind throughout, so the switch or the pre-action must be what keeps the
    // alert quiet.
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
    // The call went out by itself, which is why there is nothing to prompt for.
    EXPECT_EQ(takeRequests(), QStringList { QStringLiteral("BET") });
}

} // namespace
