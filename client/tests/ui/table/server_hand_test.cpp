#include "controls/button.h"
#include "core/loading_screen_manager.h"
#include "core/poker_manager.h"
#include "core/screen_managers.h"
#include "core/socket_link.h"
#include "lobby/lobby_manager.h"
#include "platform/clock.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/frame_loop.h"
#include "platform/memory_credential_store.h"
#include "platform/memory_prefs.h"
#include "platform/random.h"
#include "qml_harness.h"
#include "table/table_manager.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 30000;

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

/// The reference server with three bots at every stake, on a port the system picks.
class ReferenceServer
{
public:
    ReferenceServer()
    {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("node"),
            { QStringLiteral(FELT_SERVER_MAIN), QStringLiteral("--port"), QStringLiteral("0"),
                QStringLiteral("--memory"), QStringLiteral("--bots"), QStringLiteral("3") });
        const QRegularExpression listening(QStringLiteral("listening on [0-9.]+:(\\d+)"));
        const QDeadlineTimer deadline(kWaitMs);
        QString output;
        while (port_.isEmpty() && !deadline.hasExpired() && process_.waitForReadyRead(500)) {
            output += QString::fromUtf8(process_.readAll());
            if (const auto match = listening.match(output); match.hasMatch())
                port_ = match.captured(1);
        }
    }
    ~ReferenceServer()
    {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }
    ReferenceServer(const ReferenceServer &) = delete;
    ReferenceServer &operator=(const ReferenceServer &) = delete;

    [[nodiscard]] bool listening() const { return !port_.isEmpty(); }
    [[nodiscard]] QUrl url() const { return { QStringLiteral("ws://127.0.0.1:") + port_ }; }

private:
    QProcess process_;
    QString port_;
};

/// The client on the real Socket.IO client and its whole layout, pressed where a player
/// would press; frames follow real time because the server does.
class TableAgainstServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listening());
        manager = std::make_unique<PokerManager>(
            PlatformServices { loop, prefs, credentials, clock, random, device, audio }, AppConfig::builtIn(),
            [this](const QUrl &address) {
                SocketOptions options;
                options.url = address;
                return std::make_unique<SocketLink>(options, &random);
            });
        manager->setServerOverride(server.url());
        manager->Start();
        qml = std::make_unique<QmlHarness>();
        window = qml->load(QStringLiteral("Main.qml"));
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < 41; ++i) // the splash screen's ten seconds
            loop.step(0.25);
    }
    void TearDown() override
    {
        qml.reset();
        bool closed = false;
        manager->Disabled2([&closed] { closed = true; });
        pumpUntil([&closed] { return closed; });
        manager.reset();
    }

    bool pumpUntil(const std::function<bool()> &done)
    {
        const QDeadlineTimer deadline(kWaitMs);
        QElapsedTimer frame;
        frame.start();
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QEventLoop events;
            QTimer::singleShot(5, &events, &QEventLoop::quit);
            events.exec();
            loop.step(double(frame.restart()) / 1000.0);
            credentials.runPending();
        }
        return true;
    }
    /// Waits until the drawn item named @p name shows, then presses its middle.
    void tap(const QString &name)
    {
        QQuickItem *target = nullptr;
        ASSERT_TRUE(pumpUntil([&] {
            qml->settle();
            target = findItem(window->contentItem(), name);
            return target && target->isVisible() && target->isEnabled()
                && !manager->loadingScreenManager()->shown();
        })) << name.toStdString()
            << " lobby " << manager->lobby()->lobbiesPanel->shown() << " list "
            << manager->lobby()->buyInPanel->shown() << " rows "
            << manager->lobby()->buyInPanel->buyInItems->count();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    ReferenceServer server;
    FrameLoop loop;
    MemoryPrefs prefs;
    MemoryCredentialStore credentials;
    SystemClock clock;
    SeededRandom random { 5 };
    FakeDevice device;
    FakeAudioOut audio;
    std::unique_ptr<PokerManager> manager;
    std::unique_ptr<QmlHarness> qml;
    QQuickWindow *window = nullptr;
};

TEST_F(TableAgainstServer, AGuestPicksTheLowestTableAndSeesAHandAgainstTheBots)
{
    tap(QStringLiteral("guestButton"));
    tap(QStringLiteral("playTile"));
    tap(QStringLiteral("category10M"));
    tap(QStringLiteral("buyInButton0"));
    TableManager &table = *manager->table();
    // Own cards face up and the others' backs, drawn.
    ASSERT_TRUE(pumpUntil([&] {
        const auto mine = [&](int slot) { return table.openCards.value(slot) != nullptr; };
        int backs = 0;
        for (const QPointer<Card> &card : table.cards)
            backs += card ? 1 : 0;
        return manager->GameScreen()->shown() && mine(table.you) && mine(table.you + 5) && backs >= 2;
    })) << "a hand is dealt at the table";
    pumpUntil([&] { return table.youPanel->shown() || table.potTextParent->shown(); });
    for (int i = 0; i < 20; ++i) { // the flights settle
        QEventLoop events;
        QTimer::singleShot(20, &events, &QEventLoop::quit);
        events.exec();
        loop.step(0.02);
    }
    qml->settle();
    int drawn = 0;
    for (QQuickItem *child : findItem(window->contentItem(), QStringLiteral("cardLayer"))->childItems())
        for (QQuickItem *card : child->childItems())
            drawn += card->objectName() == QLatin1String("card") && card->isVisible() ? 1 : 0;
    EXPECT_GE(drawn, 4);
    EXPECT_TRUE(QFileInfo::exists(qml->saveScreenshot(QStringLiteral("table_server"))));
    EXPECT_EQ(qml->warnings(), QStringList());
}

} // namespace
