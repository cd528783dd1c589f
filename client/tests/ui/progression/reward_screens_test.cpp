/*
 * Checks the daily reward, the mega spin and the ad reward button as a signed-in player meets
 * them, with the test playing the server. A test taps a drawn item, checks the message the client
 * sent, feeds a reply through receive() and steps the loop by hand until the panel's nodes and the
 * QML items show the result. Sign-in leaves the daily panel up, so the tests of the other two
 * features hide it before they tap the menu.
 */
#include "contracts/static_strings.h"
#include "core/screen_managers.h"
#include "progression/progression_manager.h"
#include "ui/ui_manager.h"
#include "ui_stage.h"

#include <QQuickItem>
#include <QTimeZone>

namespace {

constexpr const char *kYes = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada Lovelace",
    "Chips":1234567,"Level":3,"Xp":120,"Vip":"Gold","Id":42,"Avatar":5,"Frame":3,"Password":"token-42"})";
// Spliced unquoted into the status replies through %1, so it has to stay a valid JSON array. The
// claim below pays 15000000, its third entry.
constexpr const char *kAmounts = "[5000000,10000000,15000000,25000000,40000000,60000000,100000000]";

/// The whole layout on the controller with a fake connection, signed in at the menu at
/// 09:00 UTC, with the daily-reward panel that the sign-in shows.
class RewardScreens : public UiStage
{
protected:
    void SetUp() override
    {
        // Set before the stage is built, so whatever reads the clock during setup or sign-in
        // already sees 09:00.
        clock.setUtc(QDateTime(QDate(2024, 1, 1), QTime(9, 0), QTimeZone::utc()));
        UiStage::SetUp();
        ASSERT_NO_FATAL_FAILURE(startToLogin());
        ASSERT_NO_FATAL_FAILURE(signInAsGuest(kYes));
    }

    // Needs the manager to exist. The first test shadows this name with a local that is the
    // panel's manager, not the panel.
    [[nodiscard]] Node &daily() const { return *manager->progression()->dailyRewardPanelManager->panel; }
};

TEST_F(RewardScreens, SignInShowsTheDailyRewardWhichClaimsFliesAndCountsDownOnTheNextVisit)
{
    DailyRewardPanelManager &daily = *manager->progression()->dailyRewardPanelManager;
    ASSERT_TRUE(daily.panel->shown());
    EXPECT_EQ(sentCount("GetDailyRewardStatusData"), 1);
    receive("GetDailyRewardStatusData",
        QStringLiteral(R"({"Status":"success","Completed":3,"CoinAmounts":%1,"CanClaim":true})")
            .arg(QLatin1String(kAmounts)));
    ASSERT_NE(visibleItem(QStringLiteral("dailyRewardPanel")), nullptr);
    EXPECT_NE(visibleItem(QStringLiteral("dailyClaimButton")), nullptr);
    shoot(QStringLiteral("daily_reward_claimable"));

    tap(QStringLiteral("dailyClaimButton"));
    ASSERT_EQ(sentCount("GetDailyReward"), 1);
    receive("GetDailyReward", QStringLiteral(R"({"CoinAmount":15000000,"Status":"success"})"));
    stepFrames(loop, 0.4, 1.0 / 30, [this] { qml.settle(); });
    shoot(QStringLiteral("daily_reward_coin_flight"));
    // Nothing taps the close button, so this passes only if the claim itself ends by hiding the
    // panel.
    ASSERT_TRUE(stepUntil(
        loop, [&] { return !daily.panel->shown(); }, 10));
    qml.settle();

    // The menu's tile opens it again: the day is claimed, the next one counts down.
    tap(QStringLiteral("dailyRewardTile"));
    ASSERT_TRUE(daily.panel->shown());
    // The count runs on from sign-in: one request then, one for this opening.
    EXPECT_EQ(sentCount("GetDailyRewardStatusData"), 2);
    receive("GetDailyRewardStatusData",
        QStringLiteral(R"({"Status":"success","Completed":4,"CoinAmounts":%1,"CanClaim":false})")
            .arg(QLatin1String(kAmounts)));
    EXPECT_EQ(daily.TimerText->text(), "25:10:12");
    EXPECT_NE(visibleItem(QStringLiteral("dailyCountdown")), nullptr);
    shoot(QStringLiteral("daily_reward_countdown"));
    tap(QStringLiteral("dailyRewardClose"));
    EXPECT_FALSE(daily.panel->shown());
}

TEST_F(RewardScreens, TheMegaSpinTileOpensTheMachineWhichSpinsPaysOnConfirmationAndCelebratesABigWin)
{
    daily().setShown(false);
    qml.settle();
    MegaSpinDailyManager &spin = *manager->progression()->megaSpinDailyManager;
    tap(QStringLiteral("megaSpinTile"));
    ASSERT_TRUE(spin.panel->shown());
    EXPECT_EQ(spin.timeStatus->text(), "SPIN AVAILABLE");
    shoot(QStringLiteral("mega_spin_available"));

    tap(QStringLiteral("megaSpinButton"));
    ASSERT_TRUE(spin.isSpinning);
    // The spin asks the server at once; its reels roll until the answer is in.
    ASSERT_EQ(sentCount("SpinnerReward"), 1);
    const QString report = *link->sentNamed(QStringLiteral("SpinnerReward")).last().text;
    EXPECT_TRUE(report.contains(QLatin1String(R"("Kind":"spin")")));
    stepFrames(loop, 1.0, 1.0 / 60);
    qml.settle();
    shoot(QStringLiteral("mega_spin_mid_spin"));
    receive("SpinnerReward",
        QStringLiteral(R"({"Kind":"spin","Amount":10000000,"Claimed":true,"Status":"success"})"));
    ASSERT_TRUE(stepUntil(
        loop, [&] { return !spin.isSpinning; }, 10));
    loop.step(0.125);
    ASSERT_NE(manager->uiManager()->coinFlight().CoinParent(), nullptr) << "the confirmed prize flies";
    EXPECT_TRUE(manager->uiManager()->coinFlight().CoinParent()->shown());
    stepFrames(loop, 5, 0.125);
    qml.settle();
    EXPECT_NE(spin.timeStatus->text(), "SPIN AVAILABLE");
    EXPECT_FALSE(spin.spinButton->interactable());

    // The server pays the top prize: the reels stop on it and the big win plays.
    clock.advance(24 * 3600);
    // The first spin left the button not interactable, so the panel has to look at the moved clock
    // (24 * 3600 = 86400 seconds, one day) before the press can start another.
    spin.RefreshUI();
    spin.spinButton->press();
    // Fed straight after the press, while the first spin's reply came after a second of rolling;
    // the reels have to stop in both cases.
    receive("SpinnerReward",
        QStringLiteral(R"({"Kind":"spin","Amount":900000000,"Claimed":true,"Status":"success"})"));
    ASSERT_TRUE(stepUntil(
        loop, [&] { return !spin.isSpinning; }, 10));
    const bool bigWin = spin.bigWinTxt->shown();
    ASSERT_TRUE(bigWin);
    loop.step(0.15);
    qml.settle();
    EXPECT_NE(visibleItem(QStringLiteral("megaSpinBigWin")), nullptr);
    shoot(QStringLiteral("mega_spin_big_win"));
    tap(QStringLiteral("megaSpinClose"));
    EXPECT_FALSE(spin.panel->shown());
}

TEST_F(RewardScreens, TheAdRewardButtonAsksBeforeItSends)
{
    daily().setShown(false);
    qml.settle();
    tap(QStringLiteral("adRewardButton"));
    const Node *dialog = manager->uiManager()->dialogueObject();
    ASSERT_TRUE(dialog && dialog->effectiveShown());
    shoot(QStringLiteral("ad_reward_dialog"));
    // No spin is made here and the dialog stays unconfirmed, so zero shows that the tap alone
    // sends nothing.
    EXPECT_EQ(sentCount("SpinnerReward"), 0);
}

} // namespace
