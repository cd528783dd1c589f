#include "client_against_server.h"
#include "cuttable_proxy.h"
#include "lobby/lobby_manager.h"
#include "table/table_manager.h"
#include "ui/toast_message.h"

#include <gtest/gtest.h>

namespace {

/// A guest at the lowest table of a server with bots, connected through a relay that the test
/// cuts as a lost network would.
class RejoinAgainstServer : public ClientAgainstServer
{
protected:
    /// Whether the log holds a received @p event since it was last cleared.
    [[nodiscard]] bool received(const char *event) const
    {
        const QString prefix = QStringLiteral("[RECV] - Event: %1,").arg(QLatin1String(event));
        for (const QString &line : log.lines(LogLevel::Info))
            if (line.startsWith(prefix))
                return true;
        return false;
    }

    /// Starts the server with @p arguments, signs in as a guest and sits at the lowest table.
    void sitDown(const QStringList &arguments)
    {
        ASSERT_NO_FATAL_FAILURE(startServer(arguments));
        ASSERT_NO_FATAL_FAILURE(startRelay());
        ASSERT_NO_FATAL_FAILURE(signInAsGuest());
        BuyInItem *lowest = lowestBuyIn();
        ASSERT_NE(lowest, nullptr);
        ASSERT_NO_FATAL_FAILURE(sitAt(*lowest));
    }

    /// Cuts the connection and waits until the client has noticed and is connected again.
    void loseTheConnection()
    {
        const int before = proxy->accepted();
        proxy->cut();
        ASSERT_TRUE(pumpUntil([&] { return !manager.connection().isConnected; }, 10000)) << logText();
        ASSERT_TRUE(
            pumpUntil([&] { return manager.connection().isConnected && proxy->accepted() > before; }, 20000))
            << logText();
    }

    [[nodiscard]] QStringList toasts() const
    {
        QStringList texts;
        QList<Node *> pending { manager.sceneRoot() };
        while (!pending.isEmpty()) {
            Node *n = pending.takeFirst();
            if (auto *toast = qobject_cast<ToastMessage *>(n))
                texts.append(toast->toastText()->text());
            pending.append(n->childNodes());
        }
        return texts;
    }
};

TEST_F(RejoinAgainstServer, ALostConnectionMidHandComesBackToTheSeatWithItsCardsAndTurnAndActsInTheSameHand)
{
    // A long turn, so that the turn is still open when the client is back.
    ASSERT_NO_FATAL_FAILURE(sitDown({ QStringLiteral("--seed"), QStringLiteral("7"),
        QStringLiteral("--turn-ms"), QStringLiteral("60000") }));
    YouPanelManager &panel = *table().youPanel;
    // Play on (checking or calling) to an own turn after the flop.
    const auto flopOpen = [&] { return table().centerCards[2] != nullptr; };
    const auto play = [&] {
        if (panel.effectiveShown() && !flopOpen())
            (panel.CheckBtnObj->shown() ? panel.CheckBtnObj : panel.CallBtnObj)->press();
    };
    ASSERT_TRUE(pumpUntil([&] { return flopOpen() && panel.effectiveShown(); }, 120000, play)) << logText();
    const qint32 you = table().you;
    const qint32 ownCards[] = { table().totalCards2[you], table().totalCards2[you + 5] };
    const qint32 flop[] = { table().totalCards2[12], table().totalCards2[13], table().totalCards2[14] };
    const QString pot = table().potText->text();
    ASSERT_GE(ownCards[0], 0);

    log.clear();
    ASSERT_NO_FATAL_FAILURE(loseTheConnection());
    bool menuShown = false;
    const auto watch = [&] { menuShown = menuShown || manager.MenuScreen()->effectiveShown(); };
    // Back at the seat: the own cards face up, the flop, the pot, the turn with its ring.
    ASSERT_TRUE(pumpUntil(
        [&] {
            return received("YOU") && !manager.lobby()->rejoining() && panel.effectiveShown()
                && table().openCards[you] && table().openCards[you + 5] && table().centerCards[2]
                && table().Players[0]->timerRunning();
        },
        30000, watch))
        << logText();
    EXPECT_FALSE(menuShown) << "the menu is never shown on the way back";
    EXPECT_TRUE(manager.GameScreen()->shown());
    EXPECT_EQ(table().you, you);
    EXPECT_EQ(table().Players[0]->ActualSeat, you);
    EXPECT_EQ(table().totalCards2[you], ownCards[0]);
    EXPECT_EQ(table().totalCards2[you + 5], ownCards[1]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(table().totalCards2[12 + i], flop[i]) << "board card " << i;
    EXPECT_EQ(table().potText->text(), pot);
    EXPECT_TRUE(received("CurrPlay")) << "the turn was sent again";

    // The player acts, and the server plays it in the same hand.
    const bool check = panel.CheckBtnObj->shown();
    (check ? panel.CheckBtnObj : panel.CallBtnObj)->press();
    const QString acted = QStringLiteral("[RECV] - Event: %1, Data: ").arg(check ? "CHECK" : "BET");
    const QString seatKey = QStringLiteral("\"Seat\":%1").arg(you);
    bool seen = false;
    ASSERT_TRUE(pumpUntil(
        [&] {
            for (const QString &line : log.lines(LogLevel::Info))
                if (line.startsWith(acted) && line.contains(seatKey))
                    seen = true;
            return seen;
        },
        20000))
        << logText();
    EXPECT_FALSE(received("Reset")) << "no hand ended meanwhile";
}

TEST_F(RejoinAgainstServer, ASeatGivenUpWhileAwaySaysSoAndShowsTheMenu)
{
    // The server stands a dropped player up at once.
    ASSERT_NO_FATAL_FAILURE(sitDown({ QStringLiteral("--seed"), QStringLiteral("8"),
        QStringLiteral("--seat-grace-ms"), QStringLiteral("1") }));
    ASSERT_NO_FATAL_FAILURE(loseTheConnection());
    ASSERT_TRUE(
        pumpUntil([&] { return manager.MenuScreen()->shown() && !manager.GameScreen()->shown(); }, 30000))
        << logText();
    EXPECT_TRUE(toasts().contains(QStringLiteral("Your seat was given up while you were away.")));
    EXPECT_EQ(manager.lobby()->seatedRoom(), 0);
    EXPECT_FALSE(table().Players[0]->shown());
}

} // namespace
