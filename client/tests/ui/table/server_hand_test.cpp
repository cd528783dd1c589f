/*
 * Plays the client against a reference server over a real socket link, from the guest sign-in to a
 * dealt hand. The fixture owns the server, the controller and the QML layout, and tap() finds an
 * item by name and clicks it through the window. Both tap() and the test wait through pumpUntil(),
 * which steps the frame loop in real time until a condition holds. The presses depend on each
 * other: each one opens the screen on which the next item shows up.
 */
#include "controls/button.h"
#include "core/loading_screen_manager.h"
#include "core/poker_manager.h"
#include "core/screen_managers.h"
#include "core/socket_link.h"
#include "lobby/lobby_manager.h"
#include "qml_harness.h"
#include "real_time_platform.h"
#include "real_time_steps.h"
#include "reference_server.h"
#include "table/table_manager.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QQuickItem>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 30000;

/// The client on the real Socket.IO client and its whole layout, pressed where a player
/// would press; frames follow real time because the server does.
class TableAgainstServer : public ::testing::Test, protected RealTimePlatform
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listening());
        manager
            = std::make_unique<PokerManager>(services(), AppConfig::builtIn(), [this](const QUrl &address) {
                  SocketOptions options;
                  options.url = address;
                  return std::make_unique<SocketLink>(options, &random);
              });
        // Set before Start(), so the address is in place when the controller connects.
        manager->setServerOverride(server.url());
        manager->Start();
        qml = std::make_unique<QmlHarness>();
        window = qml->load(QStringLiteral("Main.qml"));
        ASSERT_NE(window, nullptr);
        // 41 steps of 0.25 s make 10.25 s of frame time, just past the splash, without spending
        // those seconds for real.
        for (int i = 0; i < 41; ++i) // the splash screen's ten seconds
            loop.step(0.25);
    }
    void TearDown() override
    {
        // The layout goes first, while the controller it shows still exists. The controller then
        // has to report through the callback that it is closed, which needs frames, before it is
        // destroyed.
        qml.reset();
        bool closed = false;
        manager->Disabled2([&closed] { closed = true; });
        pumpUntil([&closed] { return closed; });
        manager.reset();
    }

    bool pumpUntil(const std::function<bool()> &done)
    {
        return stepInRealTime(loop, done, kWaitMs, { .afterFrame = [this] { credentials.runPending(); } });
    }
    /// Waits until the drawn item named @p name shows, then presses its middle.
    void tap(const QString &name)
    {
        QQuickItem *target = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            // The item is looked up again on every frame because a screen may create it late. The
            // loading screen is checked apart, as an item beneath it can already be visible and
            // enabled.
            qml->settle();
            target = QmlHarness::itemNamed(window->contentItem(), name);
            return target && target->isVisible() && target->isEnabled()
                && !manager->loadingScreenManager()->shown();
        })) << name.toStdString()
            << " lobby " << manager->lobby()->lobbiesPanel->shown() << " list "
            << manager->lobby()->buyInPanel->shown() << " rows "
            << manager->lobby()->buyInPanel->buyInItems->count();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    ReferenceServer server { 3 };
    std::unique_ptr<PokerManager> manager;
    std::unique_ptr<QmlHarness> qml;
    QQuickWindow *window = nullptr;
};

TEST_F(TableAgainstServer, AGuestPicksTheLowestTableAndSeesAHandAgainstTheBots)
{
    tap(QStringLiteral("guestButton"));
    // The sign-in opens the daily reward over the menu; the player closes it.
    tap(QStringLiteral("dailyRewardClose"));
    tap(QStringLiteral("playTile"));
    tap(QStringLiteral("category10M"));
    tap(QStringLiteral("buyInButton0"));
    TableManager &table = *manager->table();
    // Own cards face up and the others' backs, drawn.
    ASSERT_TRUE(pumpUntil([&] {
        // A player's second card lies five slots after the first: with you at 2, the slots are 2
        // and 7.
        const auto mine = [&](int slot) { return table.openCards.value(slot) != nullptr; };
        int backs = 0;
        for (const QPointer<Card> &card : table.cards)
            backs += card ? 1 : 0;
        return manager->GameScreen()->shown() && mine(table.you) && mine(table.you + 5) && backs >= 2;
    })) << "a hand is dealt at the table";
    pumpUntil([&] { return table.youPanel->shown() || table.potTextParent->shown(); });
    for (int i = 0; i < 20; ++i) { // the flights settle
        // The nested event loop lets socket events in for 20 ms per round, and the frame clock
        // moves by the same 0.02 s: 0.4 s in all.
        QEventLoop events;
        QTimer::singleShot(20, &events, &QEventLoop::quit);
        events.exec();
        loop.step(0.02);
    }
    qml->settle();
    int drawn = 0;
    // The cards sit two levels below the layer. Four is the least the wait above allows: two own
    // cards and two backs.
    for (QQuickItem *child :
        QmlHarness::itemNamed(window->contentItem(), QStringLiteral("cardLayer"))->childItems())
        for (QQuickItem *card : child->childItems())
            drawn += card->objectName() == QLatin1String("card") && card->isVisible() ? 1 : 0;
    EXPECT_GE(drawn, 4);
    EXPECT_TRUE(QFileInfo::exists(qml->saveScreenshot(QStringLiteral("table_server"))));
    EXPECT_EQ(qml->warnings(), QStringList());
}

} // namespace
