// A hostile server: ten thousand events with random names and random, truncated, oversized
// and deeply nested payloads, and a few frames that break the session. The client must
// keep running, log what it refused, and afterwards sign in and answer as before.
#include "account/account_manager.h"
#include "fault_client.h"
#include "scripted_server.h"
#include "ui/dialogue_controller.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(HostileServer, TenThousandHostileEventsLeaveTheClientRunningAndAbleToSignIn)
{
    ScriptedServer server({ QStringLiteral("--flood"), QStringLiteral("10000"), QStringLiteral("--seed"),
        QStringLiteral("20261224") });
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    // The flood breaks the session four times; the reconnections need not wait the game's
    // seconds each.
    SocketOptions options;
    options.reconnectionDelay = 0.1;
    options.reconnectionDelayMax = 0.3;
    FaultClient client(options);
    client.launch(server.url());
    ASSERT_TRUE(client.pumpUntil(
        [&] {
            return server.printed(QStringLiteral("flood done"))
                && client.log.contains(LogLevel::Warning, QStringLiteral("Unhandled event: FloodEnd"));
        },
        240000))
        << server.output().toStdString();
    // Every kind of damage was seen and logged, none of it ended the game.
    const QStringList errors = client.log.lines(LogLevel::Error);
    EXPECT_FALSE(errors.filter(QStringLiteral("Failed to parse JSON")).isEmpty());
    EXPECT_FALSE(errors.filter(QStringLiteral("Parse error")).isEmpty()) << "a broken frame ends the session";
    EXPECT_FALSE(errors.filter(QStringLiteral("larger than")).isEmpty()) << "an oversized message too";
    EXPECT_FALSE(client.log.lines(LogLevel::Warning).filter(QStringLiteral("Unhandled event: ")).isEmpty());
    EXPECT_LT(
        client.log.lines().filter(QRegularExpression(QStringLiteral("^Reconnect attempt: \\d+$"))).size(),
        10);
    EXPECT_EQ(client.dialog(), nullptr) << client.dialog()->titleText()->text().toStdString();

    // Usable again: the login screen, a sign-in, the menu, and a request answered.
    ASSERT_TRUE(client.pumpUntil([&] { return client.atLogin() || client.atMenu(); })) << client.story();
    if (client.atMenu())
        client.manager().account()->ClickLogOut();
    ASSERT_TRUE(client.pumpUntil([&] { return client.atLogin(); })) << client.story();
    client.log.clear();
    ASSERT_TRUE(client.signInAsGuest()) << client.story();
    EXPECT_EQ(client.manager().account()->profile().myPlayerData().Name, QStringLiteral("Scripted"));
    client.manager().account()->UpdatePlayerData();
    EXPECT_TRUE(client.pumpUntil([&] {
        return !client.log.lines().filter(QStringLiteral("New Player data found:Scripted")).isEmpty();
    })) << client.story();
}

} // namespace
