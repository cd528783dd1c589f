#pragma once

#include "core/poker_manager.h"
#include "cuttable_proxy.h"
#include "platform/fake_google_sign_in.h"
#include "platform/log.h"
#include "real_time_platform.h"
#include "reference_server.h"

#include <QStringList>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

class BuyInItem;
class TableManager;

/// @brief The whole client on the real Socket.IO link, against a reference server with
/// bots that the test starts, optionally behind a relay that it can cut.
///
/// The server's waits are scaled by kPaceScale and the client's clock runs by its inverse,
/// so a hand takes a fraction of its real time. The connection is closed before the server
/// and the relay go.
class ClientAgainstServer : public ::testing::Test, protected RealTimePlatform
{
public:
    ClientAgainstServer(const ClientAgainstServer &) = delete;
    ClientAgainstServer &operator=(const ClientAgainstServer &) = delete;

protected:
    static constexpr double kPaceScale = 0.15;

    ClientAgainstServer();
    ~ClientAgainstServer() override;

    /// Starts the server with three bots and @p arguments.
    void startServer(const QStringList &arguments);
    /// Puts a relay in front of the server, for a test that cuts the connection.
    void startRelay();
    /// Connects to the relay when there is one, else to the server; signs in as a guest
    /// and waits for the menu.
    void signInAsGuest();
    /// Opens the lobby's buy-in list; returns its first row, the lowest stake.
    BuyInItem *lowestBuyIn();
    /// Presses @p row's buy-in and waits until the player is seated.
    void sitAt(BuyInItem &row);

    /// Handles events and steps frames until @p done holds; each frame lasts the real time
    /// since the last one, sped up as the server is. The credential store in memory answers
    /// after every frame, as a keyring answers later; @p onFrame runs after that.
    bool pumpUntil(
        const std::function<bool()> &done, int timeoutMs, const std::function<void()> &onFrame = {});

    [[nodiscard]] TableManager &table() const;
    [[nodiscard]] std::string logText() const;

    LogCapture log;
    std::unique_ptr<ReferenceServer> server;
    std::unique_ptr<CuttableProxy> proxy;
    FakeGoogleSignIn google;
    PokerManager manager;
};
