#include "contracts/static_strings.h"
#include "controller_fixture.h"
#include "core/screen_managers.h"
#include "progression/progression_manager.h"
#include "qml_harness.h"
#include "ui/ui_manager.h"

#include <QQuickItem>
#include <QTest>
#include <QTimeZone>

namespace {

constexpr const char *kYes = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada Lovelace",
    "Chips":1234567,"Level":3,"Xp":120,"Vip":"Gold","Id":42,"Avatar":5,"Frame":3,"Password":"token-42"})";
constexpr const char *kAmounts = "[5000000,10000000,15000000,25000000,40000000,60000000,100000000]";

/// The whole layout on the controller with a fake connection, signed in at the menu at
/// 09:00 UTC, with the daily-reward panel that the sign-in shows.
class RewardScreens : public ControllerFixture
{
protected:
    void SetUp() override
    {
        clock.setUtc(QDateTime(QDate(2024, 1, 1), QTime(9, 0), QTimeZone::utc()));
        ControllerFixture::SetUp();
        manager->Start();
        window = qml.load(QStringLiteral("Main.qml"));
        ASSERT_NE(window, nullptr);
        stepFor(10.0);
        ASSERT_NE(link, nullptr);
        link->fireConnected();
        receive("AppInfo", R"({"Version":"1.0.0"})");
        tap("guestButton");
        receive("VerifyUser", kYes);
        ASSERT_TRUE(manager->MenuScreen()->shown());
    }

    void TearDown() override
    {
        qmlHarness.reset();
        ControllerFixture::TearDown();
    }

    void receive(const char *name, const QString &json)
    {
        link->fireEvent(QString::fromUtf8(name), json);
        loop.step(0.125);
        credentials.runPending();
        qml.settle();
    }

    QQuickItem *item(const QString &name)
    {
        for (QQuickItem *candidate : QmlHarness::itemsNamed(window->contentItem(), name))
            if (candidate->isVisible())
                return candidate;
        ADD_FAILURE() << "no visible item " << name.toStdString();
        return nullptr;
    }

    void tap(const QString &name)
    {
        QQuickItem *target = item(name);
        if (!target)
            return;
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        loop.step(0.125);
        qml.settle();
    }

    void shoot(const QString &name) { EXPECT_EQ(qml.saveScreenshotsAtBothSizes(name).size(), 2); }

    [[nodiscard]] Node &daily() const { return *manager->progression()->dailyRewardPanelManager->panel; }

    [[nodiscard]] int sentCount(const char *name) const
    {
        return int(link->sentNamed(QString::fromLatin1(name)).size());
    }

    std::unique_ptr<QmlHarness> qmlHarness = std::make_unique<QmlHarness>();
    QmlHarness &qml = *qmlHarness;
    QQuickWindow *window = nullptr;
};

TEST_F(RewardScreens, SignInShowsTheDailyRewardWhichClaimsFliesAndCountsDownOnTheNextVisit)
{
    DailyRewardPanelManager &daily = *manager->progression()->dailyRewardPanelManager;
    ASSERT_TRUE(daily.panel->shown());
    EXPECT_EQ(sentCount("GetDailyRewardStatusData"), 1);
    receive("GetDailyRewardStatusData",
        QStringLiteral(R"({"Status":"success","Completed":3,"CoinAmounts":%1,"CanClaim":true})")
            .arg(QLatin1String(kAmounts)));
    ASSERT_NE(item(QStringLiteral("dailyRewardPanel")), nullptr);
    EXPECT_NE(item(QStringLiteral("dailyClaimButton")), nullptr);
    shoot(QStringLiteral("daily_reward_claimable"));

    tap(QStringLiteral("dailyClaimButton"));
    ASSERT_EQ(sentCount("GetDailyReward"), 1);
    receive("GetDailyReward", QStringLiteral(R"({"CoinAmount":15000000,"Status":"success"})"));
    stepFrames(loop, 0.4, 1.0 / 30, [this] { qml.settle(); });
    shoot(QStringLiteral("daily_reward_coin_flight"));
    ASSERT_TRUE(stepUntil(
        loop, [&] { return !daily.panel->shown(); }, 10));
    qml.settle();

    // The menu's tile opens it again: the day is claimed, the next one counts down.
    tap(QStringLiteral("dailyRewardTile"));
    ASSERT_TRUE(daily.panel->shown());
    EXPECT_EQ(sentCount("GetDailyRewardStatusData"), 2);
    receive("GetDailyRewardStatusData",
        QStringLiteral(R"({"Status":"success","Completed":4,"CoinAmounts":%1,"CanClaim":false})")
            .arg(QLatin1String(kAmounts)));
    EXPECT_EQ(daily.TimerText->text(), "25:10:12");
    EXPECT_NE(item(QStringLiteral("dailyCountdown")), nullptr);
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
    stepFrames(loop, 1.0, 1.0 / 60);
    qml.settle();
    shoot(QStringLiteral("mega_spin_mid_spin"));
    ASSERT_TRUE(stepUntil(
        loop, [&] { return !spin.isSpinning; }, 10));
    ASSERT_EQ(sentCount("SpinnerReward"), 1);
    const QString report = *link->sentNamed(QStringLiteral("SpinnerReward")).last().text;
    EXPECT_TRUE(report.contains(QLatin1String(R"("Kind":"spin")")));
    receive("SpinnerReward",
        QStringLiteral(R"({"Kind":"spin","Amount":10000000,"Claimed":true,"Status":"success"})"));
    loop.step(0.125);
    ASSERT_NE(manager->uiManager()->coinFlight().CoinParent(), nullptr) << "the confirmed prize flies";
    EXPECT_TRUE(manager->uiManager()->coinFlight().CoinParent()->shown());
    stepFrames(loop, 5, 0.125);
    qml.settle();
    EXPECT_NE(spin.timeStatus->text(), "SPIN AVAILABLE");
    EXPECT_FALSE(spin.spinButton->interactable());

    // The prize is drawn on the device: spin again (each time a day later) until a top prize.
    bool bigWin = false;
    for (int attempt = 0; attempt < 200 && !bigWin; ++attempt) {
        clock.advance(24 * 3600);
        spin.RefreshUI();
        spin.spinButton->press();
        ASSERT_TRUE(stepUntil(
            loop, [&] { return !spin.isSpinning; }, 10));
        bigWin = spin.bigWinTxt->shown();
    }
    ASSERT_TRUE(bigWin);
    loop.step(0.15);
    qml.settle();
    EXPECT_NE(item(QStringLiteral("megaSpinBigWin")), nullptr);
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
    EXPECT_EQ(sentCount("SpinnerReward"), 0);
}

} // namespace
