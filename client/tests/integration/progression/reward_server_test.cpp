/*
 * Claims the daily reward and one spin through the client's panels, then requests both again past
 * the panels to check that the server pays only once. The balance in the player's profile is the
 * measure throughout: it is noted before each reward and compared after the server's answers. The
 * log of received events shows that a refusal really arrived, so it is cleared before each
 * repeated request.
 */
#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "core/loading_screen_manager.h"
#include "keychain_client.h"
#include "platform/fake_device.h"
#include "platform/log.h"
#include "progression/progression_manager.h"
#include "reference_server.h"
#include "ui/ui_manager.h"
#include "wire/request_records.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

/// True once a line logged since the last clear contains @p text.
bool logged(const LogCapture &log, const QString &text)
{
    // Takes a copy of the lines on each call, so a caller can repeat the check while pumping.
    const QStringList lines = log.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.contains(text); });
}

TEST(RewardsAgainstServer, TheDailyRewardAndTheSpinEachPayOnceAndASecondRequestCreditsNothing)
{
    LogCapture log;
    ReferenceServer server;
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    QTemporaryDir dir;
    FakeDevice device;
    // The process id gives each run an account of its own.
    const QString email = QStringLiteral("rewards%1@example.com").arg(QCoreApplication::applicationPid());
    const QString password = QStringLiteral("daily chips 7");
    KeychainClient client(
        dir.filePath(QStringLiteral("felt.conf")), server.url(), device, QStringLiteral("felt-rewards-test"));
    // The form may only be filled once the login screen is up and the loading screen no longer
    // covers the start-up.
    ASSERT_TRUE(client.pumpUntil([&] {
        return client.manager().LoginScreen()->shown() && !client.manager().loadingScreenManager()->shown();
    }));
    LoginEmailCreateWindow &create = *client.manager().loginEmailCreateWindow();
    create.regEmailField->setText(email);
    create.regPasswordField->setText(password);
    create.regRPasswordField->setText(password);
    create.submitBtn->press();
    ASSERT_TRUE(client.pumpUntil([&] { return client.atMenu(); })) << log.lines().join(u'\n').toStdString();

    // The sign-in shows the daily reward, whose status allows the first claim.
    ProgressionManager &progression = *client.manager().progression();
    DailyRewardPanelManager &daily = *progression.dailyRewardPanelManager;
    ASSERT_TRUE(client.pumpUntil([&] { return daily.ClaimButton->shown(); }));
    // Read before the press, so that the expected balance is this value plus the first day's
    // amount.
    const qint64 before = client.player().Chips;
    const qint64 firstDay = daily.coinAmounts.value(0);
    daily.ClaimButton->press();
    ASSERT_TRUE(client.pumpUntil([&] { return !daily.panel->shown(); })) << "the coins fly, then it hides";
    // A separate wait, because the hidden panel alone does not prove that the new balance has
    // arrived.
    ASSERT_TRUE(client.pumpUntil([&] { return client.player().Chips == before + firstDay; }));

    // Shown again, it counts down; a claim sent anyway is refused and credits nothing.
    daily.panel->setShown(true);
    // The countdown and the cleared canClaim show that the client has learned of the claim, so its
    // own button no longer offers one.
    ASSERT_TRUE(client.pumpUntil([&] { return daily.TimerParentObject->shown() && !daily.canClaim; }));
    log.clear();
    // Built by hand and sent directly, because the test is after the server's refusal and not the
    // panel's.
    wire::GetDailyRewardStatusData again;
    again.Email = email;
    client.manager().send<wire::RequestEvent::GetDailyReward>(again);
    // The comma closes the event name. Without it, the answer to an event whose name merely starts
    // with GetDailyReward would match too.
    ASSERT_TRUE(
        client.pumpUntil([&] { return logged(log, QStringLiteral("[RECV] - Event: GetDailyReward,")); }));
    EXPECT_TRUE(logged(log, QStringLiteral(R"("CoinAmount":0,"Status":"Already claimed today")")));
    ASSERT_TRUE(client.pumpUntil([&] { return client.player().Chips == before + firstDay; }));
    daily.HideDailyRewardPanel();

    // One spin: its prize is credited once the server confirms it.
    MegaSpinDailyManager &spin = *progression.megaSpinDailyManager;
    spin.ShowPanel();
    // The balance here already includes the daily reward, so the difference later is the spin's
    // prize alone.
    const qint64 beforeSpin = client.player().Chips;
    log.clear();
    spin.spinButton->press();
    // Checked without pumping, so the press itself must start the spin.
    ASSERT_TRUE(spin.isSpinning);
    ASSERT_TRUE(client.pumpUntil([&] { return !spin.isSpinning; }));
    ASSERT_TRUE(client.pumpUntil([&] { return client.player().Chips > beforeSpin; }));
    // The test does not know the prize in advance and derives it from the balance: 60,000,000
    // before and 75,000,000 after would mean 15,000,000.
    const qint64 prize = client.player().Chips - beforeSpin;
    EXPECT_GE(prize, 10'000'000);
    EXPECT_FALSE(spin.CanSpin());

    // A second report within 24 hours is answered as not paid.
    log.clear();
    // Repeats the same player, amount and kind as the spin just paid, so only the earlier payment
    // can set the two reports apart.
    wire::SpinnerRewardData second;
    second.ID = QString::number(client.player().ID);
    second.Amount = prize;
    second.Kind = QStringLiteral("spin");
    client.manager().send(second);
    ASSERT_TRUE(client.pumpUntil([&] { return logged(log, QStringLiteral("\"Claimed\":false")); }))
        << log.lines().join(u'\n').toStdString();
    // Fetches the profile again, so that the last comparison uses the server's balance after the
    // refused report.
    client.manager().account()->UpdatePlayerData();
    ASSERT_TRUE(client.pumpUntil([&] { return logged(log, QStringLiteral("New Player data found:")); }));
    EXPECT_EQ(client.player().Chips, beforeSpin + prize);
}

} // namespace
