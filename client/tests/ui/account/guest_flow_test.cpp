/*
 * Plays two client runs in a row against a reference server over real sockets, with the
 * preferences and credential store shared between them. The first run starts as a new player,
 * presses the drawn guest button and compares the name held by the controller with the one on the
 * screen. The second must reach the menu with no press, so it rests wholly on what the first left
 * in the stores and on the server. Each run plays through the splash in its constructor, then
 * steps frames in real time until a condition holds.
 */
#include "core/loading_screen_manager.h"
#include "core/poker_manager.h"
#include "core/screen_managers.h"
#include "core/socket_link.h"
#include "platform/clock.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/frame_loop.h"
#include "platform/memory_credential_store.h"
#include "platform/memory_prefs.h"
#include "platform/random.h"
#include "qml_harness.h"
#include "real_time_steps.h"
#include "reference_server.h"
#include "wire/reply_records.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Upper limit for each single wait, 20 seconds of real time; a wait ends as soon as its condition
// holds.
constexpr int kWaitMs = 20000;

/// What outlives a run of the client on the device: its preferences and credential store.
struct DeviceStores
{
    MemoryPrefs prefs;
    MemoryCredentialStore credentials;
    FakeDevice device;
};

/// One run of the client: the controller on the real Socket.IO client and its whole layout.
class ClientRun
{
public:
    ClientRun(DeviceStores &device, const QUrl &server)
        : device_(device)
        , manager_(PlatformServices { loop_, device.prefs, device.credentials, clock_, random_, device.device,
                       audio_ },
              AppConfig::builtIn(), [this](const QUrl &address) {
                  SocketOptions options;
                  options.url = address;
                  return std::make_unique<SocketLink>(options, &random_);
              })
    {
        // The override has to be in place before Start, so that the client connects to the test's
        // server and not to the built-in address.
        manager_.setServerOverride(server);
        manager_.Start();
        qml_ = std::make_unique<QmlHarness>();
        window_ = qml_->load(QStringLiteral("Main.qml"));
        // The splash screen's ten seconds, in frames.
        for (int i = 0; i < 41; ++i)
            loop_.step(0.25);
    }
    ~ClientRun()
    {
        // The layout goes first, while the controller it draws from still exists. The controller
        // then reports through a callback that it has closed, which can take further frames, so
        // the loop is stepped here while all members are still alive.
        qml_.reset();
        bool closed = false;
        manager_.Disabled2([&closed] { closed = true; });
        pumpUntil([&closed] { return closed; });
    }
    // The link factory captures this, so a copy's controller would go on using the first object's
    // random source.
    ClientRun(const ClientRun &) = delete;
    ClientRun &operator=(const ClientRun &) = delete;

    /// Steps frames as long as the real time between them until @p done holds: the server
    /// answers in real time. False when it does not hold within the time-out.
    bool pumpUntil(const std::function<bool()> &done)
    {
        // The credential store's pending work runs after each frame; without that, a sign-in
        // waiting on the store would not get its answer.
        return stepInRealTime(
            loop_, done, kWaitMs, { .afterFrame = [this] { device_.credentials.runPending(); } });
    }

    /// Presses the drawn item named @p name where the player would.
    void tap(const QString &name)
    {
        QQuickItem *target = QmlHarness::itemNamed(window_->contentItem(), name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_TRUE(target->isVisible()) << name.toStdString();
        // The click takes window coordinates, so the item's own centre is mapped to the scene
        // first.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window_, Qt::LeftButton, {}, centre.toPoint());
    }

    [[nodiscard]] bool atMenu() const
    {
        return manager_.MenuScreen()->shown() && !manager_.LoginScreen()->shown();
    }
    [[nodiscard]] bool loginUsable() const
    {
        // The login screen can be shown under the loading overlay, so both are checked before a
        // tap.
        return manager_.LoginScreen()->shown() && !manager_.loadingScreenManager()->shown();
    }
    PokerManager &manager() { return manager_; }
    QmlHarness &qml() { return *qml_; }
    [[nodiscard]] QQuickWindow *window() const { return window_; }

private:
    DeviceStores &device_;
    FrameLoop loop_;
    SystemClock clock_;
    // A fixed seed gives every run the same sequence.
    SeededRandom random_ { 11 };
    FakeAudioOut audio_;
    // Declared after the loop, clock, random source and audio it is given, so it is built after
    // them and destroyed before them.
    PokerManager manager_;
    std::unique_ptr<QmlHarness> qml_;
    QQuickWindow *window_ = nullptr;
};

TEST(GuestAgainstServer, TheDrawnGuestButtonReachesTheMenuAndTheNextStartSignsInSilently)
{
    // Server and stores are declared outside the two blocks, so they survive the end of the first
    // run.
    ReferenceServer server;
    ASSERT_TRUE(server.listening());
    DeviceStores device;
    {
        ClientRun run(device, server.url());
        ASSERT_NE(run.window(), nullptr);
        ASSERT_TRUE(run.pumpUntil([&] { return run.loginUsable(); }))
            << "a new player stops at the login screen";
        run.tap(QStringLiteral("guestButton"));
        ASSERT_TRUE(run.pumpUntil([&] { return run.atMenu(); }));
        const QString name = run.manager().menuScreenManager()->topPlayerName->text();
        EXPECT_TRUE(name.startsWith(QStringLiteral("Guest"))) << name.toStdString();
        // Lets the scene catch up with the controller before the drawn text is read.
        run.qml().settle();
        QQuickItem *drawnName
            = QmlHarness::itemNamed(run.window()->contentItem(), QStringLiteral("topPlayerName"));
        ASSERT_NE(drawnName, nullptr);
        EXPECT_EQ(drawnName->property("text").toString(), name);
        run.qml().saveScreenshot(QStringLiteral("menu_guest"));
        EXPECT_EQ(run.qml().warnings(), QStringList());
    }
    {
        ClientRun run(device, server.url());
        ASSERT_TRUE(run.pumpUntil([&] { return run.atMenu(); }))
            << "the remembered guest signs in without a press";
        EXPECT_TRUE(
            run.manager().menuScreenManager()->topPlayerName->text().startsWith(QStringLiteral("Guest")));
        EXPECT_EQ(run.qml().warnings(), QStringList());
    }
}

} // namespace
