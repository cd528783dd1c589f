/*
 * Plays out a referral between two accounts against a running reference server, with one client
 * that signs in as each player in turn. The first player registers and leaves a code, the second
 * redeems it, and the first then returns to claim the reward. Each step pumps events until its
 * result can be seen, so the next one acts on a settled screen. The code and the ids are kept in
 * locals because the client's profile changes with the next sign-in.
 */
#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "core/loading_screen_manager.h"
#include "keychain_client.h"
#include "platform/fake_device.h"
#include "platform/log.h"
#include "progression/progression_manager.h"
#include "reference_server.h"
#include "social/social_manager.h"
#include "ui/ui_manager.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The balance a new account is expected to start with. The final sum in the test is built on it,
// so it has to match what the server gives.
constexpr qint64 kStartingChips = 50'000'000;

/// One client that signs in as several players in turn.
struct Players
{
    explicit Players(const QUrl &server)
        : client(dir.filePath(QStringLiteral("felt.conf")), server, device,
            QStringLiteral("felt-progression-test"))
    { }

    // A shown login screen is not enough while the loading overlay is up, so both conditions have
    // to hold in the same pass before a form is submitted.
    bool atLoginFree()
    {
        return client.pumpUntil([&] {
            return client.manager().LoginScreen()->shown()
                && !client.manager().loadingScreenManager()->shown();
        });
    }
    bool registerAs(const QString &email)
    {
        if (!atLoginFree())
            return false;
        client.submitRegistration(email, password);
        // The address is compared as well as the menu, so that a profile left from the previous
        // player does not pass for this one's.
        return client.pumpUntil([&] { return client.atMenu() && client.player().Email == email; });
    }
    bool signInAs(const QString &email)
    {
        if (!atLoginFree())
            return false;
        client.submitSignIn(email, password);
        return client.pumpUntil([&] { return client.atMenu() && client.player().Email == email; });
    }
    void signOut() { client.account().ClickLogOut(); }
    /// The server's profile, asked now.
    bool refreshed()
    {
        // Cleared before the request, so that a profile line logged by an earlier fetch cannot end
        // the wait at once.
        log.clear();
        client.manager().account()->UpdatePlayerData();
        return client.pumpUntil([&] {
            const QStringList lines = log.lines(LogLevel::Info);
            return std::any_of(lines.begin(), lines.end(),
                [](const QString &line) { return line.startsWith(QLatin1String("New Player data found:")); });
        });
    }
    [[nodiscard]] ProgressionManager &progression() { return *client.manager().progression(); }

    LogCapture log;
    QTemporaryDir dir;
    FakeDevice device;
    const QString password = QStringLiteral("ladders and leaders 9");
    // Stays the last member: its constructor takes a path in dir and the device, which are built
    // first by declaration order, and it is destroyed before them and before log.
    KeychainClient client;
};

// The process id keeps runs apart while calls within one run agree: in process 4242, "referrer"
// gives a name part of referrer4242 both at registration and at the later sign-in.
QString email(const char *who)
{
    return QStringLiteral("%1%2@example.com").arg(QLatin1String(who)).arg(QCoreApplication::applicationPid());
}

TEST(ProgressionAgainstServer, AReferralsRewardIsPaidOnceAndTheChipsBoardComesInRankOrder)
{
    // The referral pays its referrer at once here; the hands it waits for by default are the
    // server's own tests' to show.
    ReferenceServer server(0, std::nullopt, { QStringLiteral("--referral-hands"), QStringLiteral("0") });
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    Players players(server.url());

    ASSERT_TRUE(players.registerAs(email("referrer"))) << players.log.lines().join(u'\n').toStdString();
    // An absent code becomes an empty string, which the assertion below stops on before anything
    // is redeemed.
    const QString code = players.client.player().Referral_code.value_or(QString());
    const qint32 referrer = players.client.player().ID;
    ASSERT_FALSE(code.isEmpty());
    players.signOut();

    // A new player redeems the code: the redeemer's bonus puts them first on the chips board.
    ASSERT_TRUE(players.registerAs(email("newcomer"))) << players.log.lines().join(u'\n').toStdString();
    const qint32 newcomer = players.client.player().ID;
    FriendsPanel &friends = *players.client.manager().social()->friendsPanel;
    friends.redeemField->setText(code);
    friends.redeemBtn->press();
    // Waits only for the status panel to appear; that the bonus was really paid shows in the rank
    // order further down.
    ASSERT_TRUE(players.client.pumpUntil([&] { return friends.redeemStatusPanel->shown(); }));

    LeaderboardPanel &board = *players.progression().leaderboardPanel;
    board.clickLeaderBoard();
    ASSERT_TRUE(players.client.pumpUntil([&] { return board.leaderboardListObjects->count() == 2; }));
    QStringList ranks;
    QStringList ids;
    for (int i = 0; i < 2; ++i) {
        const auto *row = board.leaderboardListObjects->at<LeaderboardRow>(i);
        ranks.append(row->RankTxt->text());
        ids.append(row->idvalue->text());
    }
    EXPECT_EQ(ranks, (QStringList { "1", "2" }));
    EXPECT_EQ(ids, (QStringList { QString::number(newcomer), QString::number(referrer) }));
    EXPECT_FALSE(players.client.manager().loadingScreenManager()->shown());
    board.clickLeaderBoardBack();
    players.signOut();

    // The referrer claims the friend reward once; a second claim pays nothing.
    ASSERT_TRUE(players.signInAs(email("referrer"))) << players.log.lines().join(u'\n').toStdString();
    AchievementsPanel &achievements = *players.progression().achievementPanel;
    achievements.ClickAchievementsBtn();
    achievements.clickAchievementsTab(QStringLiteral("FriendRewards"));
    ASSERT_TRUE(players.client.pumpUntil([&] { return achievements.friendRewardListObjects->count() == 1; }));
    // This pointer is used to the end of the test, which works only while answers update the row
    // in place instead of rebuilding the list.
    auto *row = achievements.friendRewardListObjects->at<FriendRewardRow>(0);
    // Checked before the press, so that the change to FINISHED is known to come from this claim.
    ASSERT_EQ(row->Keep->text(), "CLAIM");
    row->Btn->press();
    ASSERT_TRUE(players.client.pumpUntil([&] { return row->Keep->text() == u"FINISHED"; }));
    const CoinFlight &flight = players.client.manager().uiManager()->coinFlight();
    ASSERT_TRUE(players.client.pumpUntil([&] { return flight.CoinParent() != nullptr; }))
        << "the paid prize flies";
    // Calls the claim handler directly with the finished row, whatever state its button is in by
    // now.
    achievements.friendRewardBtn(row);
    ASSERT_TRUE(players.refreshed());
    // The exact sum covers both claims: two payments would leave the balance one
    // kFriendRewardChips too high, and none would leave it at kStartingChips.
    EXPECT_EQ(players.client.player().Chips, kStartingChips + AchievementsPanel::kFriendRewardChips);
    EXPECT_EQ(achievements.friendRewardListObjects->count(), 1) << "the answers update the one row";
}

} // namespace
