// The reference server killed, frozen and gone, with a real client on it: what the player
// sees, and that the game can be played again once the server is back.
#include "account/account_manager.h"
#include "core/loading_screen_manager.h"
#include "fault_client.h"
#include "reference_server.h"
#include "table/table_manager.h"
#include "ui/dialogue_controller.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The server's waits are scaled by this; the client's clock runs by its inverse.
constexpr double kPaceScale = 0.15;

bool logged(const FaultClient &client, const QString &line)
{
    return client.log.lines().contains(line);
}

/// One hand played through to its end from the seat the client holds: every turn is
/// answered through the action panel. False when no hand ends within @p timeoutMs.
bool playOneHand(FaultClient &client, int timeoutMs)
{
    TableManager &table = *client.manager().table();
    YouPanelManager &panel = *table.youPanel;
    bool presenting = false;
    bool ended = false;
    bool acted = false;
    return client.pumpUntil(
        [&] {
            if (panel.effectiveShown()) {
                (panel.CheckBtnObj->shown() ? panel.CheckBtnObj : panel.CallBtnObj)->press();
                acted = true;
            }
            if (presenting && !table.ProcessingWinShares)
                ended = true;
            presenting = table.ProcessingWinShares;
            return ended && acted;
        },
        timeoutMs);
}

TEST(ServerFaults, KilledMidHandAndRestartedTheClientReconnectsSignsInSilentlyAndPlaysAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A database file, so that the account and its session token outlive the crash.
    ReferenceServer server(3, kPaceScale, { QStringLiteral("--seed"), QStringLiteral("11") },
        dir.filePath(QStringLiteral("felt.db")));
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    FaultClient client({}, 1.0 / kPaceScale);
    ASSERT_TRUE(client.start(server.url())) << client.story();
    ASSERT_TRUE(client.signInAsGuest()) << client.story();
    const qint32 account = client.manager().account()->profile().myPlayerData().ID;
    ASSERT_TRUE(client.sitAtLowestStake()) << client.story();

    // Mid-hand: the player's cards are on the table.
    TableManager &table = *client.manager().table();
    ASSERT_TRUE(client.pumpUntil([&] { return table.cards[table.you] || table.openCards[table.you]; }, 60000))
        << client.story();

    server.kill();
    ASSERT_TRUE(client.pumpUntil([&] { return client.loadingText() == QStringLiteral("Reconnecting..."); }))
        << client.story();
    EXPECT_FALSE(client.manager().connection().isConnected);

    client.log.clear();
    ASSERT_TRUE(server.restart()) << server.output().toStdString();
    ASSERT_TRUE(
        client.pumpUntil([&] { return logged(client, QStringLiteral("Connected to server")); }, 30000))
        << client.story();
    // Signed in again with the remembered token, without a press.
    ASSERT_TRUE(client.pumpUntil([&] { return client.atMenu(); })) << client.story();
    EXPECT_TRUE(logged(client, QStringLiteral("Looged in user"))) << client.story();
    EXPECT_EQ(client.manager().account()->profile().myPlayerData().ID, account);
    EXPECT_EQ(client.dialog(), nullptr) << "no connection-error dialog after a reconnection";

    client.log.clear();
    ASSERT_TRUE(client.sitAtLowestStake()) << client.story();
    ASSERT_TRUE(playOneHand(client, 120000)) << client.story();
    EXPECT_TRUE(client.log.lines(LogLevel::Error).isEmpty()) << client.story();
}

TEST(ServerFaults, FrozenForAMinuteThePingTimesOutAndTheClientReconnectsAfterItWakes)
{
    ReferenceServer server;
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    FaultClient client;
    ASSERT_TRUE(client.start(server.url())) << client.story();
    ASSERT_TRUE(client.signInAsGuest()) << client.story();

    // The server's heartbeat is socket.io's default (a ping every 25 s, 20 s to answer), so
    // a silent server is found out within 45 s; the freeze lasts longer than that.
    constexpr int kFreezeMs = 60000;
    client.log.clear();
    server.pause();
    QElapsedTimer frozen;
    frozen.start();
    ASSERT_TRUE(client.pumpUntil(
        [&] { return logged(client, QStringLiteral("Socket disconnected: ping timeout")); }, kFreezeMs))
        << client.story() << "\nserver (" << server.processState().toStdString() << "):\n"
        << server.output().toStdString();
    // The line is written on the connection's thread; the overlay follows on the main one.
    EXPECT_TRUE(client.pumpUntil([&] {
        return client.loadingText().startsWith(QStringLiteral("Reconnecting"));
    })) << client.story();
    client.pumpUntil([&] { return frozen.elapsed() >= kFreezeMs; }, kFreezeMs);
    server.resume();

    ASSERT_TRUE(
        client.pumpUntil([&] { return logged(client, QStringLiteral("Connected to server")); }, 45000))
        << client.story();
    ASSERT_TRUE(client.pumpUntil([&] { return client.atMenu(); })) << client.story();
    EXPECT_TRUE(logged(client, QStringLiteral("Looged in user")));
    EXPECT_EQ(client.dialog(), nullptr);

    // The new session answers requests.
    client.log.clear();
    client.manager().account()->UpdatePlayerData();
    EXPECT_TRUE(client.pumpUntil([&] {
        return client.log.lines().filter(QStringLiteral("[RECV] - Event: UpdatePlayerData")).size() == 1;
    })) << client.story();
}

TEST(ServerFaults, GoneForGoodTenAttemptsThenTheConnectionErrorDialog)
{
    // The game's schedule (1 s doubling to 5 s) would take most of a minute for ten
    // attempts; the count and what follows do not depend on the delays.
    SocketOptions options;
    options.reconnectionDelay = 0.05;
    options.reconnectionDelayMax = 0.2;
    ReferenceServer server;
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    FaultClient client(options);
    ASSERT_TRUE(client.start(server.url())) << client.story();
    ASSERT_TRUE(client.signInAsGuest()) << client.story();

    client.log.clear();
    server.kill();
    ASSERT_TRUE(client.pumpUntil([&] { return client.dialog() != nullptr; })) << client.story();
    EXPECT_EQ(client.dialog()->titleText()->text(), QStringLiteral("Connection Error"));
    EXPECT_EQ(
        client.log.lines().filter(QRegularExpression(QStringLiteral("^Reconnect attempt: \\d+$"))).size(), 10)
        << client.story();
    // Given up: nothing more is tried however long the player waits.
    client.pumpFor(1500);
    EXPECT_FALSE(logged(client, QStringLiteral("Reconnect attempt: 11"))) << client.story();
    EXPECT_TRUE(client.log.contains(LogLevel::Error, QStringLiteral("Reconnection failed")));

    client.dialog()->confirmButton()->press();
    EXPECT_EQ(client.device.quitCalls, 1) << "the dialog's button ends the game";
}

} // namespace
