/*
 * Runs a PokerManager through whole sessions: sign-in, a lost connection, sign-out, a Google
 * sign-in, the profile refresh and sign-up. A test plays the server by firing events on the fake
 * link, then steps the frame loop, which is when the controller handles them, and lastly runs the
 * pending credential work. Preferences and credentials are passed in from outside the controller,
 * so they survive its destruction, and a second controller built in the same test sees what the
 * first one left. Assertions then read the screens, the labels and the requests recorded on the
 * link.
 */
#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "contracts/static_strings.h"
#include "controller_fixture.h"
#include "controls/label.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "platform/fake_google_sign_in.h"
#include "ui/ui_manager.h"

namespace {

// The values come back in the assertions: 120 of Xp as "120/300", 1234567 chips as "$1,234,567",
// Id 42 as the refresh request's "S". The Password is the token that a later silent restore must
// send.
constexpr const char *kYes = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada","Chips":1234567,
    "Level":3,"Xp":120,"Vip":"","Id":42,"Avatar":1,"Frame":1,"Password":"token-42"})";

/// The controller with a fake Google service, signed in through the silent restore.
class SessionFlow : public ControllerFixture
{
protected:
    // The base version is not called, so the controller under test is the one that has the Google
    // fake.
    void SetUp() override { makeController(); }

    // Destroy the old controller with manager.reset() before calling this again. make_unique
    // finishes building the new one before the assignment drops the old one, so otherwise two
    // controllers would exist side by side.
    void makeController()
    {
        manager = std::make_unique<PokerManager>(
            PlatformServices { loop, prefs, credentials, clock, random, device, audio }, AppConfig::builtIn(),
            [this](const QUrl &) {
                // The controller takes ownership of the link and the test keeps a plain pointer to
                // drive it. That pointer dangles once the controller has gone.
                auto made = std::make_unique<FakeLink>();
                link = made.get();
                return made;
            },
            nullptr, &google);
    }

    /// Starts, connects and answers "AppInfo" with this client's version.
    void startAndAnswerAppInfo()
    {
        startAndConnectWait();
        link->fireConnected();
        // The connected report takes effect in a frame, and that frame sends the "AppInfo" request
        // answered next.
        loop.step(0.125);
        answerAppInfo();
    }

    // Kept apart from the connecting steps so that a reconnection test can look at the requests
    // before it answers.
    void answerAppInfo()
    {
        link->fireEvent(QStringLiteral("AppInfo"), QStringLiteral(R"({"Version":"1.0.0"})"));
        loop.step(0.125);
        credentials.runPending();
    }

    // Delivers one server event and lets it take full effect. The frame comes before the
    // credential work because the event's handler may be what asks for that work. Each call also
    // moves time on by 0.125 s, which counts towards running timers.
    void receive(const QString &name, const char *json)
    {
        link->fireEvent(name, QString::fromUtf8(json));
        loop.step(0.125);
        credentials.runPending();
    }

    FakeGoogleSignIn google;
};

// Nothing is stored at first, so no "VerifyUser" goes out before the reply is fed in by hand. That
// one reply must then fill the menu, store the session and set off the tier request.
TEST_F(SessionFlow, YesReplyFillsTheMenuAsksForTheTierAndShowsTheDailyReward)
{
    startAndAnswerAppInfo();
    EXPECT_TRUE(link->sentNamed(QStringLiteral("VerifyUser")).isEmpty());
    EXPECT_FALSE(manager->loadingScreenManager()->shown());

    receive(QStringLiteral("VerifyUser"), kYes);
    MenuScreenManager &menu = *manager->menuScreenManager();
    EXPECT_TRUE(manager->MenuScreen()->shown());
    EXPECT_FALSE(manager->LoginScreen()->shown());
    EXPECT_EQ(menu.mainLevelTxt->text(), QStringLiteral("Level 3"));
    EXPECT_EQ(menu.mainXPTxt->text(), QStringLiteral("120/300"));
    EXPECT_EQ(menu.topPlayerName->text(), QStringLiteral("Ada"));
    EXPECT_EQ(manager->account()->chipsTxt->text(), QStringLiteral("$1,234,567"));
    // The top avatar leaves its own name empty, as the name stands in topPlayerName; the avatar
    // panel's item does show it.
    EXPECT_EQ(menu.MenuTopAvatarItem->AvatarName->text(), QString());
    EXPECT_EQ(menu.AvatarPanelAvatarItem->AvatarName->text(), QStringLiteral("Ada"));
    EXPECT_EQ(menu.MenuTopAvatarItem->AvatarFrameParent->childCount(), 1);
    const auto vip = link->sentNamed(QStringLiteral("GETVIP"));
    ASSERT_EQ(vip.size(), 1);
    EXPECT_EQ(*vip[0].text, QStringLiteral(R"({"Email":"ada@example.com"})"));
    EXPECT_TRUE(menu.dailyRewardPanelManager->shown());
    EXPECT_TRUE(manager->MenuScreen()->effectiveShown());
}

// The first reply stores the email and token, and the reconnection must send them back without
// showing the login screen.
TEST_F(SessionFlow, AReconnectionAtATableRestoresSilentlyAndLeavesTheGameScreenShown)
{
    startAndAnswerAppInfo();
    receive(QStringLiteral("VerifyUser"), kYes);
    manager->LoadGameScene();
    // Clears the first connection's requests, so the counts below belong to the reconnection
    // alone.
    link->sent.clear();

    link->fireDisconnected(QStringLiteral("transport close"));
    loop.step(0.125);
    link->fireConnected();
    loop.step(0.125);
    EXPECT_EQ(link->sentNamed(QStringLiteral("AppInfo")).size(), 1);
    answerAppInfo();
    const auto verify = link->sentNamed(QStringLiteral("VerifyUser"));
    ASSERT_EQ(verify.size(), 1);
    EXPECT_EQ(*verify[0].text, QStringLiteral(R"({"Email":"ada@example.com","Password":"token-42"})"));
    // The overlay stays up with this text until the reply to the restore arrives.
    EXPECT_EQ(manager->loadingScreenManager()->loadingTxt->text(), QStringLiteral("Loading..."));

    receive(QStringLiteral("VerifyUser"), kYes);
    // The menu is shown again but the game screen is not hidden, so the player keeps the table.
    EXPECT_TRUE(manager->MenuScreen()->shown());
    EXPECT_TRUE(manager->GameScreen()->shown());
    EXPECT_FALSE(manager->LoginScreen()->shown());
}

// Signing out must empty both stores, since they are what the second controller would restore
// from.
TEST_F(SessionFlow, SignOutThenRestartStopsAtTheLoginScreen)
{
    startAndAnswerAppInfo();
    receive(QStringLiteral("VerifyUser"), kYes);
    manager->settingsPanelManager()->logoutBtn->press();
    credentials.runPending();
    EXPECT_TRUE(manager->LoginScreen()->shown());
    EXPECT_NE(manager->ClientSocket(), nullptr) << "the connection stays open";
    EXPECT_TRUE(prefs.values().isEmpty());
    EXPECT_TRUE(credentials.values().isEmpty());

    manager.reset();
    // The old link was owned by the controller just destroyed.
    link = nullptr;
    makeController();
    startAndAnswerAppInfo();
    EXPECT_TRUE(link->sentNamed(QStringLiteral("VerifyUser")).isEmpty());
    EXPECT_TRUE(manager->LoginScreen()->shown());
    EXPECT_FALSE(manager->MenuScreen()->shown());
    EXPECT_FALSE(manager->loadingScreenManager()->shown());
}

TEST_F(SessionFlow, GoogleSignInCompletesOnTheFrameLoopAndSignsOutWithThePlayer)
{
    startAndAnswerAppInfo();
    manager->account()->configuration.webClientId = QStringLiteral("felt-test.apps.example");
    manager->loginScreenManager()->googleGamesBtn->press();
    GoogleSignInResult ok;
    ok.user = { QStringLiteral("ada@example.com"), QStringLiteral("Ada"), QStringLiteral("id-token") };
    // Finishing the sign-in sends nothing by itself. The result is picked up by the next frame,
    // which the empty check before the step and the count of one after it show together.
    google.finish(ok);
    EXPECT_TRUE(link->sentNamed(QStringLiteral("UserRegister")).isEmpty());
    loop.step(0.125);
    const auto sent = link->sentNamed(QStringLiteral("UserRegister"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].text->contains(QStringLiteral(R"("IdToken":"id-token")")));
    // Only the event's name is logged for a request.
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("id-token"))) << line.toStdString();

    receive(QStringLiteral("VerifyUser"), kYes);
    manager->settingsPanelManager()->OnLogoutBtnClick();
    EXPECT_TRUE(google.calls.contains(QStringLiteral("disconnect")));
    EXPECT_FALSE(google.hasSignedInUser());
}

// One second of frames brings exactly one request, with the numeric Id 42 sent as a string.
TEST_F(SessionFlow, RefreshTimerAsksForTheProfileWhileTheMenuIsShown)
{
    startAndAnswerAppInfo();
    receive(QStringLiteral("VerifyUser"), kYes);
    link->sent.clear();
    stepFor(1.0);
    const auto refresh = link->sentNamed(QStringLiteral("UpdatePlayerData"));
    ASSERT_EQ(refresh.size(), 1);
    EXPECT_EQ(*refresh[0].text, QStringLiteral(R"({"S":"42"})"));
}

// A sign-up ends in the server's answer, a refusal included, or in the overlay's own bound.
TEST_F(SessionFlow, CreatingAnAccountNeverHangsBehindTheOverlay)
{
    for (const bool answered : { true, false }) {
        SCOPED_TRACE(answered);
        manager.reset();
        makeController();
        startAndAnswerAppInfo();
        LoginEmailCreateWindow &window = *manager->loginEmailCreateWindow();
        window.setShown(true);
        // Two @ signs still pass the window's own check, as the overlay shown after the press
        // proves, so the refusal has to come from the server.
        window.regEmailField->setText(QStringLiteral("a@b@example.org"));
        window.regPasswordField->setText(QStringLiteral("abcdefgh"));
        window.regRPasswordField->setText(QStringLiteral("abcdefgh"));
        window.submitBtn->press();
        ASSERT_TRUE(manager->loadingScreenManager()->shown());
        if (answered) {
            receive(QStringLiteral("Refused"),
                R"({"Event":"UserRegister","Reason":"register-email","Message":"Please enter a valid email address."})");
            EXPECT_EQ(window.regStatusTxt->text(), QStringLiteral("Please enter a valid email address."));
            EXPECT_FALSE(manager->loadingScreenManager()->shown());
            continue;
        }
        // Stops half a second short of the bound, then steps one second, ending half a second past
        // it. The overlay must still be up at the first point and gone at the second.
        stepFor(LoadingScreenManager::longestWait - 0.5);
        EXPECT_TRUE(manager->loadingScreenManager()->shown());
        stepFor(1.0);
        EXPECT_FALSE(manager->loadingScreenManager()->shown());
        EXPECT_EQ(
            window.regStatusTxt->text(), QStringLiteral("No answer from the server. Please try again."));
        // The message may already be on display or still be waiting in the queue, depending on how
        // far the toast routine has come.
        EXPECT_TRUE(manager->uiManager()->toastRoutineRunning()
            || manager->uiManager()->toastMessageQueue().contains(
                QStringLiteral("No answer from the server. Please try again.")));
    }
}

} // namespace
