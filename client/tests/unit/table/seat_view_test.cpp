/*
 * Checks one seat's turn ring, time bank ring, action badge and looks by calling the seat directly
 * and stepping the fixture's loop. Time moves in frames of 0.02 s, so the timer tests can stop a
 * frame or so on either side of a limit. takeSounds empties the list it returns, and a sound check
 * therefore covers just the time since the one before.
 */
#include "table_fixture.h"

#include <gtest/gtest.h>

namespace {

class SeatView : public ::testing::Test, protected TableFixture
{
protected:
    SeatView() { seat.setShown(true); }

    // Refers into the fixture's table. The base class is built first and this initializer runs
    // before the constructor body, so that body can already use the seat.
    PlayerItem &seat = *table.Players[1];
};

TEST_F(SeatView, TheTurnTimerWarnsOnceAtSeventyPercentAndHidesWhenTimeIsUp)
{
    seat.StartTimer(10);
    EXPECT_TRUE(seat.TimerImg->shown());
    EXPECT_EQ(seat.TimerImg->fillAmount(), 1);
    steps(5);
    EXPECT_NEAR(seat.TimerImg->fillAmount(), 0.5, 1e-9);
    // Stops at 6.98 s, just short of the warning at 7 s; the next 0.04 s crosses it. The last two
    // steps straddle the end the same way, at 9.98 and 10.04 s.
    steps(1.98);
    EXPECT_TRUE(takeSounds().isEmpty());
    steps(0.04);
    EXPECT_EQ(takeSounds(), QStringList { "PlayerTimerRunningOut" });
    steps(2.96);
    EXPECT_TRUE(seat.TimerImg->shown());
    steps(0.06);
    EXPECT_FALSE(seat.TimerImg->shown());
    EXPECT_EQ(seat.TimerImg->fillAmount(), 0);
    EXPECT_TRUE(takeSounds().isEmpty()) << "the warning plays once";
}

TEST_F(SeatView, TheTimeBankRingFollowsTheTurnRingAndWarnsAgainBeforeItRunsOut)
{
    seat.StartTimer(4, 5);
    steps(4 - frame);
    EXPECT_TRUE(seat.TimerImg->shown());
    EXPECT_FALSE(seat.TimeBankImg->shown());
    EXPECT_EQ(takeSounds(), QStringList { "PlayerTimerRunningOut" }) << "the turn's warning";
    // Goes from 3.98 to 4.02 s: the turn's 4 s are over and the bank is one frame in, at about
    // 0.996.
    steps(2 * frame);
    EXPECT_FALSE(seat.TimerImg->shown());
    ASSERT_TRUE(seat.TimeBankImg->shown()) << "the bank runs on once the turn time is up";
    EXPECT_NEAR(seat.TimeBankImg->fillAmount(), 1, 0.01);
    steps(2.5);
    EXPECT_NEAR(seat.TimeBankImg->fillAmount(), 0.5, 0.01);
    EXPECT_TRUE(takeSounds().isEmpty());
    // The bank was 2.52 s in; this takes it to 3.62 s, past 70% of its 5 s, which is 3.5 s.
    steps(1.1);
    EXPECT_EQ(takeSounds(), QStringList { "PlayerTimerRunningOut" }) << "the bank's own warning";
    steps(1.5);
    EXPECT_FALSE(seat.TimeBankImg->shown());
    EXPECT_EQ(seat.TimeBankImg->fillAmount(), 0);
    EXPECT_FALSE(seat.timerRunning());

    // Stopped on the bank: both rings go.
    seat.StartTimer(1, 5);
    steps(2);
    ASSERT_TRUE(seat.TimeBankImg->shown());
    seat.StopTimer();
    EXPECT_FALSE(seat.TimeBankImg->shown());
    EXPECT_FALSE(seat.TimerImg->shown());
    // A new turn starts on the turn ring again.
    seat.StartTimer(1, 5);
    steps(2);
    seat.StartTimer(3, 5);
    EXPECT_TRUE(seat.TimerImg->shown());
    EXPECT_FALSE(seat.TimeBankImg->shown());
}

TEST_F(SeatView, AStartedTimerRestartsFromAFullRingAndZeroSecondsStayUntilStopped)
{
    seat.StartTimer(2);
    steps(1.5);
    seat.StartTimer(2);
    EXPECT_EQ(seat.TimerImg->fillAmount(), 1);
    // This is 3.4 s after the first start. Had the first countdown gone on, it would have hidden
    // the ring at 2 s.
    steps(1.9);
    EXPECT_TRUE(seat.TimerImg->shown()) << "one countdown, restarted";
    EXPECT_EQ(loop.routineCount(), 1);

    seat.StartTimer(0);
    steps(5);
    EXPECT_TRUE(seat.TimerImg->shown());
    EXPECT_EQ(seat.TimerImg->fillAmount(), 1);
    seat.StopTimer();
    EXPECT_FALSE(seat.TimerImg->shown());
}

TEST_F(SeatView, BadgesShowTheirPictureAndAmountOrNone)
{
    struct Case
    {
        ActionType type;
        const char *picture;
        const char *amount;
    };
    const Case cases[] = {
        { ActionType::Raise, "raise", "2M" },
        { ActionType::Bet, "bet", "2M" },
        { ActionType::SmallBlind, "smallblind", "2M" },
        { ActionType::BigBlind, "bigblind", "2M" },
        { ActionType::Fold, "fold", "" },
        { ActionType::Call, "call", "" },
    };
    seat.HidePlayer();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture);
        // The same amount goes in each time, but fold and call drop it. They come last, so they
        // must also clear the 2M left by the badge before.
        seat.ShowActionStatus(QStringLiteral("2M"), c.type);
        EXPECT_TRUE(seat.BetChipsObj->shown());
        EXPECT_TRUE(seat.BetIcon->shown());
        EXPECT_EQ(seat.BetIcon->source(),
            QStringLiteral("qrc:/assets/badges/%1.svg").arg(QLatin1String(c.picture)));
        EXPECT_EQ(seat.BetChips->text(), QLatin1String(c.amount));
        EXPECT_EQ(seat.BetChipsBackground->shown(), *c.amount != 0);
    }
}

TEST_F(SeatView, ABadgeFliesToThePotInASecondThenHidesAndReturns)
{
    const QPointF home = seat.BetChipsObj->position();
    const QPointF pot = table.potBoard->position();
    seat.ShowActionStatus(QStringLiteral("5"), ActionType::Bet);
    seat.AnimateActionStatus(pot);
    steps(0.5);
    EXPECT_NEAR(seat.BetChipsObj->position().x(), (home.x() + pot.x()) / 2, 1e-6);
    // Makes 1.02 s in all, one frame past the end of the flight.
    steps(0.52);
    EXPECT_FALSE(seat.BetChipsObj->shown());
    EXPECT_EQ(seat.BetChips->text(), QString());
    EXPECT_EQ(seat.BetChipsObj->position(), home);
}

TEST_F(SeatView, ANewPlayersLooksComeFromTheCatalogue)
{
    wire::PlayerData looks;
    looks.Name = QStringLiteral("Ann");
    looks.Avatar = 3;
    looks.Frame = 99;
    seat.SetPlayerData(looks);
    EXPECT_EQ(seat.AvatarName->text(), QStringLiteral("Ann"));
    EXPECT_EQ(seat.AvatarImage->source(), QStringLiteral("qrc:/assets/avatars/3.svg"));
    EXPECT_EQ(seat.AvatarFrame->source(), QStringLiteral("qrc:/assets/frames/0.svg"))
        << "an unknown frame is frame 0";
}

} // namespace
