/*
 * Drives a full client from a test body: each helper starts a process or presses a button, then
 * steps frames through pumpUntil until the screens show the result. startServer has to come first,
 * since the relay and the sign-in both assert on the server, and startRelay has to come before
 * signInAsGuest, which picks the address to connect to. A failed assertion in a helper only
 * returns from that helper, so callers wrap the calls in ASSERT_NO_FATAL_FAILURE.
 */
#include "client_against_server.h"

#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "core/loading_screen_manager.h"
#include "core/socket_link.h"
#include "lobby/lobby_manager.h"
#include "real_time_steps.h"
#include "table/table_manager.h"

// The platform base is built before manager and destroyed after it, so the objects passed here,
// and the random source each link points to, outlive it.
ClientAgainstServer::ClientAgainstServer()
    : manager(
        services(), AppConfig::builtIn(),
        [this](const QUrl &address) {
            SocketOptions options;
            options.url = address;
            return std::make_unique<SocketLink>(options, &random);
        },
        nullptr, &google)
{ }

ClientAgainstServer::~ClientAgainstServer()
{
    bool closed = false;
    // The closing is reported through a callback, so frames are pumped for it while the server and
    // the relay still exist; after five seconds the teardown goes on anyway.
    manager.Disabled2([&closed] { closed = true; });
    pumpUntil([&closed] { return closed; }, 5000);
}

void ClientAgainstServer::startServer(const QStringList &arguments)
{
    server = std::make_unique<ReferenceServer>(3, kPaceScale, arguments);
    ASSERT_TRUE(server->listening()) << server->output().toStdString();
}

void ClientAgainstServer::startRelay()
{
    ASSERT_TRUE(server);
    proxy = std::make_unique<CuttableProxy>(quint16(server->url().port()));
    ASSERT_TRUE(proxy->listening());
}

void ClientAgainstServer::signInAsGuest()
{
    ASSERT_TRUE(server);
    manager.setServerOverride(proxy ? proxy->url() : server->url());
    manager.Start();
    ASSERT_TRUE(pumpUntil(
        [&] { return manager.LoginScreen()->shown() && !manager.loadingScreenManager()->shown(); }, 20000))
        << logText();
    manager.account()->loginScreenManager->guestLoginBtn->press();
    ASSERT_TRUE(pumpUntil([&] { return manager.MenuScreen()->shown(); }, 20000)) << logText();
}

BuyInItem *ClientAgainstServer::lowestBuyIn()
{
    LobbyManager &lobby = *manager.lobby();
    lobby.buyInPanel->setShown(true);
    return lobby.buyInPanel->buyInItems->at<BuyInItem>(0);
}

void ClientAgainstServer::sitAt(BuyInItem &row)
{
    row.BuyInButton->press();
    ASSERT_TRUE(pumpUntil(
        [&] { return table().Players[0]->shown() && table().Players[0]->ActualSeat == table().you; }, 20000))
        << logText();
}

bool ClientAgainstServer::pumpUntil(
    const std::function<bool()> &done, int timeoutMs, const std::function<void()> &onFrame)
{
    const auto everyFrame = [&] {
        credentials.runPending();
        if (onFrame)
            onFrame();
    };
    // The client's time is stretched by 1 / 0.15, so 6 ms of real time make a frame of 40 ms;
    // timeoutMs stays in real milliseconds.
    return stepInRealTime(
        loop, done, timeoutMs, { .speed = 1.0 / kPaceScale, .eventsMs = 4, .afterFrame = everyFrame });
}

TableManager &ClientAgainstServer::table() const
{
    return *manager.table();
}

std::string ClientAgainstServer::logText() const
{
    return log.lines().join(u'\n').toStdString();
}
