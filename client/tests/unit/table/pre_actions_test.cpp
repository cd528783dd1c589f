/*
 * Checks the choices a player can tick while someone else acts, mainly through the requests that
 * leave when the turn arrives. The tests drive the table with the fixture's server messages, flip
 * toggles on the pre-action panel and then look at its choice, its visibility and the sent
 * requests. A ticked choice lasts until the player's turn, the next street or, for Check, another
 * player's raise, whichever comes first.
 */
#include "table_extras_fixture.h"

#include <gtest/gtest.h>

namespace {

using Choice = PreActionPanel::Choice;

class PreActions : public ::testing::Test, protected TableExtrasFixture
{
protected:
    void tick(Choice choice)
    {
        switch (choice) {
        case Choice::CheckFold:
            pre.CheckFoldToggle->flip();
            break;
        case Choice::Check:
            pre.CheckToggle->flip();
            break;
        case Choice::CallAny:
            pre.CallAnyToggle->flip();
            break;
        case Choice::None:
            break;
        }
    }
};

enum class Situation { NothingToCall, CallTheBlind, FacingARaise };

struct Case
{
    Choice choice;
    Situation situation;
    /// The request the pre-action sends on the player's turn; empty when it leaves the turn
    /// to the player.
    const char *sent;
};

// Seat 1 acts before the local player (seat 0) in each situation, then the turn comes.
TEST_F(PreActions, EachChoiceAnswersTheTurnAsItsRuleSays)
{
    const Case cases[] = {
        { Choice::CheckFold, Situation::NothingToCall, "CHECK" },
        { Choice::CheckFold, Situation::CallTheBlind, "FOLD" },
        { Choice::CheckFold, Situation::FacingARaise, "FOLD" },
        { Choice::Check, Situation::NothingToCall, "CHECK" },
        { Choice::Check, Situation::CallTheBlind, "" },
        { Choice::Check, Situation::FacingARaise, "" },
        { Choice::CallAny, Situation::NothingToCall, "CHECK" },
        { Choice::CallAny, Situation::CallTheBlind, "BET" },
        { Choice::CallAny, Situation::FacingARaise, "BET" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << int(c.choice) << ", situation " << int(c.situation));
        startHand("Kh Kd");
        turn(1, 200);
        ASSERT_TRUE(pre.shown()) << "another player acts";
        tick(c.choice);
        qint64 toCall = 0;
        switch (c.situation) {
        case Situation::NothingToCall:
            // The flop clears the first tick. If it did not, the second tick would flip the toggle
            // back off and no CHECK would be sent.
            open(1, "2c 7d 9h", 600); // a new round: tick again once it opens
            turn(1, 0);
            tick(c.choice);
            check(1);
            break;
        case Situation::CallTheBlind:
            bet(1, 200); // a call of the big blind: no new bet
            // The player has posted nothing, so the full 200 is still to call and Check cannot
            // answer the turn.
            toCall = 200;
            break;
        case Situation::FacingARaise:
            raise(1, 600);
            if (c.choice == Choice::Check) {
                EXPECT_FALSE(pre.CheckToggle->isOn()) << "a bet clears Check at once";
            }
            toCall = 600;
            break;
        }
        // Empties the list, so that what is taken next holds only the answer to this turn.
        takeRequests();
        turn(0, toCall);
        const QStringList sent = takeRequests();
        // An empty string marks a case where the player must act. A call goes out as a BET
        // request.
        if (*c.sent) {
            EXPECT_EQ(sent, QStringList { QString::fromLatin1(c.sent) });
            EXPECT_FALSE(table.youPanel->shown()) << "answered as a press would";
        } else {
            EXPECT_TRUE(sent.isEmpty());
            EXPECT_TRUE(table.youPanel->shown()) << "the turn is the player's";
        }
        EXPECT_EQ(pre.choice(), Choice::None) << "used once";
        EXPECT_FALSE(pre.shown()) << "hidden on the player's own turn";
        // Plays the hand out to the reset, since the next case deals on the same table.
        win(1, 1000, 10'000, "Winner");
    }
}

TEST_F(PreActions, OneChoiceAtATimeAndClearedWhenTheRoundEnds)
{
    startHand("Kh Kd");
    turn(1, 200);
    pre.CheckFoldToggle->flip();
    // The later tick wins and switches the earlier one off.
    pre.CallAnyToggle->flip();
    EXPECT_EQ(pre.choice(), Choice::CallAny);
    EXPECT_FALSE(pre.CheckFoldToggle->isOn());
    open(1, "2c 7d 9h", 600);
    EXPECT_EQ(pre.choice(), Choice::None);
    // A player's own raise is no bet they have to answer: Check stays.
    pre.CheckToggle->flip();
    raise(0, 400);
    EXPECT_TRUE(pre.CheckToggle->isOn());
}

TEST_F(PreActions, ShownOnlyToAPlayerInTheHandWhileAnotherActs)
{
    // Waiting for the next hand: dealt no cards, offered no pre-actions.
    table.SetYou(0, 1);
    // Joins with the wait flag set; the deck of -1 values then gives the player no hole cards.
    join(0, 10'000, 1);
    join(1);
    join(2);
    wire::PassCard pass;
    pass.Shuffle = QStringList(52, QStringLiteral("-1")).join(u',');
    loop.start(table.OnPassCardConnected(pass), table.routines());
    steps(3.5);
    turn(1, 200);
    EXPECT_FALSE(pre.shown());
    table.Reset();

    startHand("Kh Kd");
    turn(1, 200);
    EXPECT_TRUE(pre.shown());
    fold(0);
    turn(2, 200);
    EXPECT_FALSE(pre.shown()) << "folded: out of the hand";
    win(1, 1000, 10'000, "Winner");

    startHand("Kh Kd");
    turn(1, 200);
    table.OnALLINConnected(wire::Allin { 10'000, 0, 0 });
    turn(2, 10'000);
    EXPECT_FALSE(pre.shown()) << "all in: nothing left to choose";
    // Just the win message is sent and no time is stepped, so the panel must be hidden before the
    // presentation plays out.
    table.OnWinConnected(wire::Win {});
    EXPECT_FALSE(pre.shown());
}

} // namespace
