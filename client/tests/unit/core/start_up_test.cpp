/*
 * Follows the controller from Start() through the splash, the wait for a connection and the
 * building of the shared tables, and checks stored preferences, the single running instance and
 * the base addresses. Time passes only when a test steps the loop, so limits can be hit to the
 * exact frame. Connection reports are fired on the fake link and take effect in the next step.
 * There is no link until the controller opens its connection, and a test that rebuilds the
 * controller destroys the old one first.
 */
#include "contracts/static_strings.h"
#include "controller_fixture.h"
#include "controls/node.h"
#include "controls/toggle.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "progression/mega_spin_daily_manager.h"
#include "progression/progression_manager.h"
#include "table/table_manager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

using StartUp = ControllerFixture;

// The splash lasts ten seconds: 9.875 s of frames leave it up, and the next 0.125 s ends it. That
// same frame shows the login screen and the overlay and opens the connection.
TEST_F(StartUp, SplashForTenSecondsThenLoginWithConnectingOverlay)
{
    manager->Start();
    EXPECT_TRUE(manager->splashScreen()->shown());
    EXPECT_FALSE(manager->LoginScreen()->shown());
    EXPECT_FALSE(manager->MenuScreen()->shown());
    EXPECT_FALSE(manager->GameScreen()->shown());

    stepFor(9.875);
    EXPECT_TRUE(manager->splashScreen()->shown());
    EXPECT_EQ(link, nullptr) << "the connection opens only after the splash";

    loop.step(0.125);
    EXPECT_FALSE(manager->splashScreen()->shown());
    EXPECT_TRUE(manager->LoginScreen()->shown());
    EXPECT_TRUE(manager->loadingScreenManager()->shown());
    EXPECT_EQ(manager->loadingScreenManager()->loadingTxt->text(), QStringLiteral("connecting..."));
    // Stops the test here if no link was made, as the next line reads through the pointer.
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->connects, 1);
    EXPECT_EQ(addresses, QList<QUrl> { QUrl(QStringLiteral("ws://127.0.0.1:8021")) });
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Connecting to: ws://127.0.0.1:8021")));
}

struct ConnectionCase
{
    double connectedAfter; ///< seconds of waiting frames stepped before the report arrives
    // True when the wait ends well, false when "Failed or timeout" is logged. The tables are built
    // in both cases.
    bool starts;
};

class StartUpConnection : public ControllerFixture, public ::testing::WithParamInterface<ConnectionCase>
{
};

// The report is handled at the start of the next frame, before the wait checks. A
// connection after the wait still builds the tables, at once: table and reward events
// index them.
TEST_P(StartUpConnection, TheTablesAreBuiltAtTheFirstConnectionWithinTheWaitOrAfterIt)
{
    const ConnectionCase c = GetParam();
    startAndConnectWait();
    stepFor(c.connectedAfter);
    // Empty until the connection is reported, however long the wait has run.
    EXPECT_EQ(manager->table()->totalCards2.size(), 0);
    link->fireConnected();
    loop.step(0.125);
    // The error must be there exactly when the case says the wait fails.
    EXPECT_EQ(log.contains(LogLevel::Error, QStringLiteral("Failed or timeout")), !c.starts);
    EXPECT_EQ(log.lines(LogLevel::Info).count(QStringLiteral("Starting Game Activity")), 1);
    EXPECT_EQ(manager->table()->totalCards2.size(), 52);
    EXPECT_EQ(manager->progression()->levelRewardLevels.size(), 28);
    EXPECT_TRUE(device.awake);
    // Connected either way: the connected handler asks for the application information.
    EXPECT_EQ(link->sentNamed(QStringLiteral("AppInfo")).size(), 1);
}

// The wait is five seconds. After 4.875 s the report is handled in the frame that reaches 5.0 s,
// ahead of the time check, so it still counts. After 5.0 s of frames the wait has already failed.
INSTANTIATE_TEST_SUITE_P(StartUp, StartUpConnection,
    ::testing::Values(ConnectionCase { 0, true }, ConnectionCase { 4.875, true },
        ConnectionCase { 5.0, false }, ConnectionCase { 6.0, false }, ConnectionCase { 120.0, false }),
    [](const ::testing::TestParamInfo<ConnectionCase> &info) {
        // Test names may hold only letters, digits and underscores, so 4.875 becomes "After4875ms"
        // rather than carrying a decimal point.
        return "After" + std::to_string(int(info.param.connectedAfter * 1000)) + "ms";
    });

// Runs once with the first connection inside the five-second wait and once after it, because the
// tables are built on different paths.
TEST_F(StartUp, AReconnectionKeepsTheTablesAsTheyAre)
{
    for (const double firstAfter : { 1.0, 6.0 }) {
        SCOPED_TRACE(firstAfter);
        // The old controller goes first, then the pointer to the link it owned, and only then is a
        // new one set up.
        manager.reset();
        link = nullptr;
        SetUp();
        startAndConnectWait();
        stepFor(firstAfter);
        link->fireConnected();
        loop.step(0.125);
        manager->table()->totalCards2[0] = 40; // as a dealt deck would have it
        link->fireDisconnected(QStringLiteral("transport close"));
        loop.step(0.125);
        link->fireConnected();
        loop.step(0.125);
        // A rebuild would put 0 back here, since a fresh table holds each index's own number.
        EXPECT_EQ(manager->table()->totalCards2[0], 40);
        EXPECT_EQ(log.lines(LogLevel::Info).count(QStringLiteral("Starting Game Activity")), 1);
        // The log outlives the controller, so without this the second pass would count two start
        // messages.
        log.clear();
    }
}

// A player who comes in mid-hand may see a showdown before any deal of their own.
TEST_F(StartUp, AShowdownBeforeAnyDealAfterALateConnectionIsShown)
{
    startAndConnectWait();
    // Beyond the five-second wait, so the tables come from the late connection.
    stepFor(8.0);
    link->fireConnected();
    loop.step(0.125);
    manager->table()->SetYou(0, 1);
    link->fireEvent(QStringLiteral("RevealCards"), QStringLiteral(R"({"Seat":2,"Cards":"17,33"})"));
    loop.step(0.125);
    // Guards the two reads below, which would run past the end of an empty list.
    ASSERT_EQ(manager->table()->totalCards2.size(), 52);
    // A seat's first card lies at the seat's own index and the second five places further: seat 2
    // puts 17 at 2 and 33 at 2 + 5 = 7.
    EXPECT_EQ(manager->table()->totalCards2[2], 17);
    EXPECT_EQ(manager->table()->totalCards2[7], 33);
}

// An error ends the wait in the next frame instead of letting the five seconds run out, and logs
// the same failure line as a timeout. The overlay goes too, so the player can use the login
// screen.
TEST_F(StartUp, AnErrorBeforeConnectingEndsTheWait)
{
    startAndConnectWait();
    link->fireError(QStringLiteral("refused"));
    loop.step(0.125);
    EXPECT_TRUE(log.contains(LogLevel::Error, QStringLiteral("Socket Error: refused")));
    EXPECT_TRUE(log.contains(LogLevel::Error, QStringLiteral("Failed or timeout")));
    EXPECT_TRUE(manager->connection().connectionFailed);
    EXPECT_FALSE(manager->loadingScreenManager()->shown());
}

TEST_F(StartUp, SharedTablesAndPreferences)
{
    // Set before the start because the stored time is read from this clock. Its ticks minus 2^63
    // give the stored number: 639336006000000000 - 9223372036854775808 = -8584036030854775808.
    clock.setUtc(QDateTime(QDate(2026, 12, 23), QTime(5, 30), QTimeZone::utc()));
    startAndConnectWait();
    link->fireConnected();
    loop.step(0.125);

    QList<qint32> cards;
    for (int i = 0; i < 52; ++i)
        cards.append(i);
    // A fresh table holds the numbers 0 to 51 in order.
    EXPECT_EQ(manager->table()->totalCards2, cards);

    // The two lists are matched by index: entry 19 pairs level 100 with 150 billion, and entry 27,
    // the last, pairs level 500 with 5 trillion. The sizes are asserted first because the checks
    // below index them.
    ASSERT_EQ(manager->progression()->levelRewardLevels.size(), 28);
    ASSERT_EQ(manager->progression()->levelRewardLevels2.size(), 28);
    EXPECT_TRUE(manager->progression()->levelRewardLevels.contains(100));
    EXPECT_TRUE(manager->progression()->levelRewardLevels.contains(150));
    EXPECT_FALSE(manager->progression()->levelRewardLevels.contains(105));
    EXPECT_EQ(manager->progression()->levelRewardLevels[19], 100);
    EXPECT_EQ(manager->progression()->levelRewardLevels2[19], 150'000'000'000);
    EXPECT_EQ(manager->progression()->levelRewardLevels[27], 500);
    EXPECT_EQ(manager->progression()->levelRewardLevels2[27], 5'000'000'000'000);

    // Nothing was stored beforehand, so this 1 is the default written at start-up.
    EXPECT_EQ(prefs.getInt(StaticStrings::KEY_MUTE_ALL), 1);
    EXPECT_TRUE(manager->settings().muteAllToggle->isOn());
    // 2026-12-23 05:30 UTC is 639336006000000000 ticks of 100 ns since 0001-01-01; the
    // local kind's top bit makes the stored value negative.
    EXPECT_EQ(prefs.getString(StaticStrings::KEY_PREVIOUS_TIME), QStringLiteral("-8584036030854775808"));
    EXPECT_TRUE(device.awake);
    EXPECT_EQ(manager->settings().settingAnimator, manager->settings().SettingsPanel->animator());
}

TEST_F(StartUp, StoredPreferencesAreKept)
{
    // Both values differ from what start-up writes when nothing is stored, so an overwrite would
    // show.
    prefs.setInt(StaticStrings::KEY_MUTE_ALL, 0);
    prefs.setString(StaticStrings::KEY_PREVIOUS_TIME, QStringLiteral("42"));
    startAndConnectWait();
    link->fireConnected();
    loop.step(0.125);
    EXPECT_EQ(prefs.getInt(StaticStrings::KEY_MUTE_ALL), 0);
    EXPECT_FALSE(manager->settings().muteAllToggle->isOn());
    EXPECT_EQ(prefs.getString(StaticStrings::KEY_PREVIOUS_TIME), QStringLiteral("42"));
}

TEST_F(StartUp, AStoredLessMotionRestsTheMenuFromTheStart)
{
    for (const bool still : { false, true }) {
        SCOPED_TRACE(still);
        manager.reset();
        // Written before the controller is set up, as the toggle and the motion setting are
        // checked before Start() is called.
        prefs.setInt(StaticStrings::KEY_LESS_MOTION, still ? 1 : 0);
        SetUp();
        EXPECT_EQ(manager->settingsPanelManager()->lessMotionToggle->isOn(), still);
        EXPECT_EQ(manager->ambientMotion(), !still);
        startAndConnectWait();
        manager->LoadMenuScene();
        loop.step(0.125);
        EXPECT_EQ(manager->progression()->megaSpinDailyManager->pulsing(), !still);
    }
}

// Building a second controller does not replace the instance, and starting it makes it delete
// itself.
TEST_F(StartUp, ASecondControllerNeverStarts)
{
    // Held by a raw pointer because the object deletes itself after Start(); a unique_ptr would
    // delete it a second time.
    auto *second
        = new PokerManager(PlatformServices { loop, prefs, credentials, clock, random, device, audio },
            AppConfig::builtIn(), [](const QUrl &) { return std::make_unique<FakeLink>(); });
    QPointer<PokerManager> watch(second);
    EXPECT_EQ(PokerManager::Instance(), manager.get());
    second->Start();
    EXPECT_FALSE(second->isRunning());
    // Carries out the deferred deletion by hand, as no Qt event loop runs in the test. The
    // QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(PokerManager::Instance(), manager.get());
}

TEST(AppConfigTest, BaseUrlGetsOneTrailingSlash)
{
    LogCapture log;
    AppConfig config;
    config.SetBaseURL(QStringLiteral("https://felt.example/api"));
    EXPECT_EQ(config.BASE_URL, QStringLiteral("https://felt.example/api/"));
    config.SetBaseURL(QStringLiteral("https://felt.example/"));
    EXPECT_EQ(config.BASE_URL, QStringLiteral("https://felt.example/"));
    // An empty address is refused with an error and the previous one stays.
    config.SetBaseURL(QString());
    EXPECT_EQ(config.BASE_URL, QStringLiteral("https://felt.example/"));
    EXPECT_TRUE(log.contains(LogLevel::Error, QStringLiteral("Base URL cannot be null or empty")));
}

// The flag moves both addresses from port 8021 to 3100. They are already set once the controller
// is built, without Start().
TEST_F(StartUp, TheControllerSetsTheWebBaseThatTheDevelopmentFlagSelects)
{
    EXPECT_EQ(manager->config().BASE_URL, QStringLiteral("http://127.0.0.1:8021/"));
    manager.reset();
    AppConfig dev = AppConfig::builtIn();
    dev.DEV = true;
    manager = std::make_unique<PokerManager>(
        PlatformServices { loop, prefs, credentials, clock, random, device, audio }, dev,
        [](const QUrl &) { return std::make_unique<FakeLink>(); });
    EXPECT_EQ(manager->config().BASE_URL, QStringLiteral("http://127.0.0.1:3100/"));
    EXPECT_EQ(manager->serverAddress(), QUrl(QStringLiteral("ws://127.0.0.1:3100")));
}

} // namespace
