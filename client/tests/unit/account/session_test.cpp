/*
 * Follows a player's session from the version check at start, through the silent or fresh sign-in
 * and the profile refresh, to signing out. Handlers are called in the order a client would see the
 * events: the app info decides whether a remembered player is verified, and the verify reply fills
 * the profile and opens the menu. What is remembered is split between prefs, which hold the
 * sign-in flag and method, and the credential store, which holds the e-mail and token. Credential
 * work is queued, so tests call runPending before they judge its results. The last test covers the
 * masking of secrets in the receive log.
 */
#include "account_fixture.h"
#include "contracts/static_strings.h"
#include "controls/label.h"
#include "wire/password_mask.h"

namespace {

using Session = AccountFixture;

// Some keys are spelled differently from the profile fields they fill: Id becomes ID, VerifyMobile
// becomes Verify_mobile and ReferByFriends becomes Referby_friends. The token is a distinctive
// text so that a search for it finds a stray copy.
constexpr const char *kYesReply = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada","Chips":1234567,
    "Level":7,"Xp":120,"Vip":"Gold","Id":42,"Avatar":3,"Frame":2,"Cash":9,"Guest":"false",
    "Referral_code":"RC42","Mobile":"555","VerifyMobile":"no","Bonus":5,"RegValue":"email",
    "ImageUrl":"http://img","Password":"session-token-1","ReferByFriends":"17",
    "OwnAvatars":[0,3],"OwnFrames":[0,2]})";

TEST_F(Session, YesReplyFillsTheProfileRemembersTheSignInAndOpensTheMenu)
{
    // Both windows are opened first, so finding them closed at the end shows that the reply closed
    // them.
    login.signInWindowBtn->press();
    login.createAccountWindowBtn->press();
    screens.LoadGameScene(); // as if at a table: the reply leaves the game screen alone
    screens.LoginScreen->setShown(true);

    account.OnVerifyUserConnected(record<wire::VerifyUserResponse>(kYesReply));

    const wire::PlayerData &p = account.profile().myPlayerData();
    EXPECT_EQ(p.ID, 42);
    EXPECT_EQ(p.Name, QStringLiteral("Ada"));
    EXPECT_EQ(p.Email, QStringLiteral("ada@example.com"));
    EXPECT_EQ(p.Chips, 1234567);
    EXPECT_EQ(p.Level, 7);
    EXPECT_EQ(p.Xp, 120);
    EXPECT_EQ(p.Vip, QStringLiteral("Gold"));
    EXPECT_EQ(p.Avatar, 3);
    EXPECT_EQ(p.Frame, 2);
    EXPECT_EQ(p.Cash, 9);
    EXPECT_EQ(p.Status, QStringLiteral("yes"));
    EXPECT_EQ(p.Guest, QStringLiteral("false"));
    EXPECT_EQ(p.Referral_code, QStringLiteral("RC42"));
    EXPECT_EQ(p.Mobile, QStringLiteral("555"));
    EXPECT_EQ(p.Verify_mobile, QStringLiteral("no"));
    EXPECT_EQ(p.Bonus, 5);
    EXPECT_EQ(p.RegValue, QStringLiteral("email"));
    EXPECT_EQ(p.ImageUrl, QStringLiteral("http://img"));
    EXPECT_EQ(p.Referby_friends, QStringLiteral("17"));
    EXPECT_EQ(p.OwnAvatars, (QList<qint32> { 0, 3 }));
    EXPECT_EQ(p.OwnFrames, (QList<qint32> { 0, 2 }));

    EXPECT_EQ(prefs.getString(StaticStrings::KEY_SIGN), QStringLiteral("true"));
    EXPECT_EQ(prefs.getString(StaticStrings::KEY_LOGIN), QStringLiteral("email"));
    // The token the reply calls Password goes to the credential store and nowhere else.
    credentials.runPending();
    EXPECT_EQ(credentials.values().value(StaticStrings::KEY_LOG_EMAIL), QStringLiteral("ada@example.com"));
    EXPECT_EQ(credentials.values().value(StaticStrings::KEY_LOG_PASSWORD), QStringLiteral("session-token-1"));
    // The values and log lines are searched whole instead of by known key, so a copy of the token
    // stored under an unexpected name fails too.
    for (const QString &value : prefs.values())
        EXPECT_FALSE(value.contains(QStringLiteral("session-token-1")));
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("session-token-1"))) << line.toStdString();

    EXPECT_FALSE(screens.LoginScreen->shown());
    EXPECT_TRUE(screens.MenuScreen->shown());
    EXPECT_TRUE(screens.GameScreen->shown());
    EXPECT_FALSE(signInWindow.shown());
    EXPECT_FALSE(createWindow.shown());
    EXPECT_EQ(account.chipsTxt->text(), QStringLiteral("chips 1234567"));
    EXPECT_EQ(loading.calls, QStringList { QStringLiteral("hide") });
    // The comparison is exact: a missing, repeated or reordered menu call fails it.
    EXPECT_EQ(menu.calls,
        (QStringList { "experience 7 120", "name Ada", "player", "vip ada@example.com", "daily" }));
    // ShowPlayer receives two records. The first carries the avatar and frame with the name left
    // empty, and the second is the filled profile.
    EXPECT_EQ(menu.shownLook.Avatar, 3);
    EXPECT_EQ(menu.shownLook.Frame, 2);
    EXPECT_EQ(menu.shownLook.Name, QString());
    EXPECT_EQ(menu.shownProfile.Name, QStringLiteral("Ada"));
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Verify success yes")));
}

TEST_F(Session, NoReplyKeepsTheRememberedSignInAndOtherStatusesDoNothing)
{
    // The stored pair has to be flushed before the replies arrive, so that the later count of two
    // entries means they were kept.
    credentials.write(StaticStrings::KEY_LOG_EMAIL, QStringLiteral("ada@example.com"));
    credentials.write(StaticStrings::KEY_LOG_PASSWORD, QStringLiteral("old-token"));
    credentials.runPending();
    prefs.setString(StaticStrings::KEY_SIGN, QStringLiteral("true"));

    // An unknown status and an absent record are tried before the "no" reply, because that one
    // hides the overlay and writes the error that these two must leave alone.
    account.OnVerifyUserConnected(record<wire::VerifyUserResponse>(R"({"Status":"maybe"})"));
    account.OnVerifyUserConnected(std::nullopt);
    EXPECT_TRUE(loading.calls.isEmpty());
    EXPECT_TRUE(login.errorTxt->text().isEmpty());

    account.OnVerifyUserConnected(record<wire::VerifyUserResponse>(R"({"Status":"no"})"));
    EXPECT_EQ(login.errorTxt->text(), QStringLiteral("Invalid Email or Password"));
    EXPECT_EQ(loading.calls, QStringList { QStringLiteral("hide") });
    // Flushing again lets a removal queued by the refusal take effect, so it would show up in the
    // count below.
    credentials.runPending();
    EXPECT_EQ(credentials.values().size(), 2);
    EXPECT_EQ(prefs.getString(StaticStrings::KEY_SIGN), QStringLiteral("true"));
    EXPECT_TRUE(menu.calls.isEmpty());
    EXPECT_EQ(account.profile().myPlayerData().ID, 0);
}

// Fixture for the version check at start, with helpers that flush the credential queue so a test
// sees settled state.
class AppInfo : public AccountFixture
{
protected:
    void remember(const QString &email, const QString &password)
    {
        credentials.write(StaticStrings::KEY_LOG_EMAIL, email);
        credentials.write(StaticStrings::KEY_LOG_PASSWORD, password);
        credentials.runPending();
    }
    void receive(const char *json)
    {
        // The flush after the handler runs the credential work it queued, so a verify request that
        // depends on the stored pair has been sent by the time this returns.
        account.OnAppInfo(record<wire::AppInfoDataResponse>(json));
        credentials.runPending();
    }
};

TEST_F(AppInfo, AnyOtherVersionShowsTheUpdateNoticeAndSignsNobodyIn)
{
    remember(QStringLiteral("ada@example.com"), QStringLiteral("token"));
    prefs.setString(StaticStrings::KEY_SIGN, QStringLiteral("true"));
    // The accepted version in these tests is 1.0.0. A trailing space or letter counts as another
    // version, so the comparison is exact, with no trimming and no prefix match.
    for (const char *json : { R"({"Version":"1.0.1","UpdateURL":"https://felt.invalid/get"})",
             R"({"Version":"1.0.0 ","UpdateURL":"https://felt.invalid/get"})",
             R"({"Version":"1.0.0A","UpdateURL":"https://felt.invalid/get"})" }) {
        SCOPED_TRACE(json);
        receive(json);
    }
    EXPECT_TRUE(sender.sent.isEmpty());
    EXPECT_TRUE(loading.calls.isEmpty()) << "the overlay stays behind the notice";
    // The trailing space in the expected text belongs to the second case: the version is logged as
    // it was received.
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("AppInfo Found: 1.0.0 ")));
    EXPECT_NE(ui.dialogueObject(), nullptr);
}

TEST_F(AppInfo, MissingVersionIsLoggedAndChangesNothing)
{
    // An empty version and an absent record are told apart only in the log, as "False" with
    // nothing after the label and "True" with "null".
    receive(R"({"Version":""})");
    account.OnAppInfo(std::nullopt);
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("AppInfo is null: False, Version: ")));
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("AppInfo is null: True, Version: null")));
    EXPECT_TRUE(sender.sent.isEmpty());
    EXPECT_TRUE(loading.calls.isEmpty());
}

TEST_F(AppInfo, NoRememberedPlayerHidesTheOverlay)
{
    remember(QStringLiteral("ada@example.com"), QStringLiteral("token"));
    // One starting state: the stored sign-in flag, where nullopt means the key is absent, and
    // whether a password is still stored.
    struct Case
    {
        std::optional<QString> sign;
        bool credentials;
    };
    // Absent, "false", and a "true" that nothing backs (the local guest profile writes one).
    const Case cases[]
        = { { std::nullopt, true }, { QStringLiteral("false"), true }, { QStringLiteral("true"), false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sign.value_or("absent").toStdString());
        // The cases share one fixture, so the overlay's calls are cleared to keep the single
        // expected "hide" per case.
        loading.calls.clear();
        if (c.sign)
            prefs.setString(StaticStrings::KEY_SIGN, *c.sign);
        else
            prefs.deleteKey(StaticStrings::KEY_SIGN);
        // The removal lasts for the rest of the test, so the case without credentials has to stay
        // last. Only the password goes; an e-mail alone is not enough to sign in.
        if (!c.credentials) {
            credentials.remove(StaticStrings::KEY_LOG_PASSWORD);
            credentials.runPending();
        }
        receive(R"({"Version":"1.0.0"})");
        EXPECT_TRUE(sender.sent.isEmpty());
        EXPECT_EQ(loading.calls, QStringList { QStringLiteral("hide") });
        EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("No Looged in user")));
    }
}

TEST_F(AppInfo, LocalGuestProfileThenRestartSendsNoEmptyVerifyUserAndWarnsOnce)
{
    // Sets the sign-in flag to "true" without storing an e-mail or password, the state that must
    // not lead to a verify request.
    account.ClickGuestLogin();
    // The guest login hides the overlay too, and that call would spoil the count of two below.
    loading.calls.clear();
    credentials.setAvailable(false); // a store that cannot be read counts the same
    receive(R"({"Version":"1.0.0"})");
    receive(R"({"Version":"1.0.0"})");
    EXPECT_TRUE(sentNamed(QStringLiteral("VerifyUser")).isEmpty());
    EXPECT_EQ(loading.calls, (QStringList { "hide", "hide" }));
    // Two checks against the unreadable store produce one warning in total, so the second is not
    // logged again.
    EXPECT_EQ(log.lines(LogLevel::Warning).size(), 1);
}

TEST_F(AppInfo, RememberedPlayerIsSignedInSilently)
{
    remember(QStringLiteral("ada@example.com"), QStringLiteral("token-7"));
    prefs.setString(StaticStrings::KEY_SIGN, QStringLiteral("true"));
    prefs.setString(StaticStrings::KEY_LOGIN, QStringLiteral("google"));
    receive(R"({"Version":"1.0.0"})");
    ASSERT_EQ(sender.sent.size(), 1);
    EXPECT_EQ(sender.sent[0].name, QStringLiteral("VerifyUser"));
    // The remembered token travels in the Password field, and the text is compared whole, so field
    // order counts as well.
    EXPECT_EQ(*sender.sent[0].text, QStringLiteral(R"({"Email":"ada@example.com","Password":"token-7"})"));
    // The overlay stays up with progress text, unlike the cases with no remembered player, which
    // hide it.
    EXPECT_EQ(loading.calls, QStringList { QStringLiteral("Loading... 50") });
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Looged in user")));

    // The way the player first signed in survives the silent restore.
    account.OnVerifyUserConnected(record<wire::VerifyUserResponse>(kYesReply));
    // With no method stored beforehand the same reply leaves "email" here, as the first test
    // shows; an existing value wins.
    EXPECT_EQ(prefs.getString(StaticStrings::KEY_LOGIN), QStringLiteral("google"));
}

TEST_F(Session, ProfileRefreshReplacesTheWholeProfile)
{
    account.OnVerifyUserConnected(record<wire::VerifyUserResponse>(kYesReply));
    // Clears earlier requests so that the refresh is the single one counted.
    sender.sent.clear();
    account.UpdatePlayerData();
    ASSERT_EQ(sender.sent.size(), 1);
    EXPECT_EQ(sender.sent[0].name, QStringLiteral("UpdatePlayerData"));
    // The numeric id 42 that the sign-in reply put in the profile is sent as a JSON string.
    EXPECT_EQ(*sender.sent[0].text, QStringLiteral(R"({"S":"42"})"));

    // This record spells its key ID, where the verify reply has Id.
    account.OnUpdatePlayerData(record<wire::PlayerData>(R"({"ID":42,"Name":"Ada B","Chips":99})"));
    const wire::PlayerData &p = account.profile().myPlayerData();
    EXPECT_EQ(p.Name, QStringLiteral("Ada B"));
    EXPECT_EQ(p.Chips, 99);
    EXPECT_FALSE(p.OwnAvatars.has_value()) << "absent fields are at their defaults";
    // The level was 7 after sign-in. Falling back to 0 shows that the new record replaces the old
    // one and is not merged into it.
    EXPECT_EQ(p.Level, 0);
    EXPECT_EQ(account.chipsTxt->text(), QStringLiteral("chips 99"));
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("New Player data found:Ada B")));
}

TEST_F(Session, SignOutForgetsEverythingButTheSpinTimesAndKeepsTheProfileInMemory)
{
    account.OnVerifyUserConnected(record<wire::VerifyUserResponse>(kYesReply));
    credentials.runPending();
    // Stands for an ordinary setting, which signing out wipes along with the sign-in keys.
    prefs.setInt(StaticStrings::KEY_MUSIC_PLAY, 0);
    // The key ends in the player's id, so the spin time belongs to player 42 and can outlive the
    // sign-out.
    const QString spinKey = StaticStrings::KEY_MEGA_DAILY_SPIN_LAST_TIME + QStringLiteral("_42");
    prefs.setString(spinKey, QStringLiteral("2024-01-01T10:00:00Z"));
    screens.LoadGameScene();

    account.ClickLogOut();
    credentials.runPending();
    EXPECT_EQ(prefs.values().keys(), QStringList { spinKey });
    EXPECT_TRUE(credentials.values().isEmpty());
    EXPECT_TRUE(screens.LoginScreen->shown());
    EXPECT_FALSE(screens.MenuScreen->shown());
    EXPECT_FALSE(screens.GameScreen->shown());
    // Code that reads the profile after a sign-out still finds the last player, so the id here
    // does not tell whether somebody is signed in.
    EXPECT_EQ(account.profile().myPlayerData().ID, 42);
    EXPECT_FALSE(google.calls.contains(QStringLiteral("signOut"))) << "no Google session to end";

    // The next start: nothing remembered, the login screen stays.
    account.OnAppInfo(record<wire::AppInfoDataResponse>(R"({"Version":"1.0.0"})"));
    credentials.runPending();
    EXPECT_TRUE(sentNamed(QStringLiteral("VerifyUser")).isEmpty());
}

TEST_F(Session, SignOutEndsTheGoogleSessionHoweverThePlayerSignedIn)
{
    struct Case
    {
        const char *login;
        bool googleUser;
    };
    // Either sign is enough by itself: the first case has the remembered method without a live
    // Google user, the second a live user under another method.
    for (const Case c : { Case { "google", false }, Case { "email", true } }) {
        SCOPED_TRACE(c.login);
        google.calls.clear();
        // Set again on each pass because signing out deletes the key.
        prefs.setString(StaticStrings::KEY_LOGIN, QString::fromLatin1(c.login));
        google.signedIn = c.googleUser;
        account.ClickLogOut();
        // The order matters to the comparison: the session is signed out first and then
        // disconnected.
        EXPECT_EQ(google.calls, (QStringList { "signOut", "disconnect" }));
        EXPECT_EQ(account.messages.last(), QStringLiteral("Calling Disconnect"));
        EXPECT_FALSE(google.hasSignedInUser());
    }
}

TEST_F(Session, AGoogleSignInIsRememberedAsGoogle)
{
    // A client identifier must be present, since the sign-in does not start without one.
    account.configuration.webClientId = QStringLiteral("felt-test.apps.example");
    account.OnGamesSignIn();
    GoogleSignInResult ok;
    ok.user = { QStringLiteral("ada@example.com"), QStringLiteral("Ada"), QStringLiteral("id") };
    google.finish(ok);
    // The result is handed over through the main-thread queue, so one loop step has to run before
    // the server's reply is delivered.
    loop.step(0.016);
    account.OnVerifyUserConnected(record<wire::VerifyUserResponse>(kYesReply));
    EXPECT_EQ(prefs.getString(StaticStrings::KEY_LOGIN), QStringLiteral("google"));
}

TEST(ReceiveLog, MasksPasswordsAndIdentityTokensInAnyCaseAndDepth)
{
    // Secrets sit at three depths: in plain nested objects and lists, in JSON held as a string
    // (t3), and in JSON held as a string inside that string (p3). Masking the outer object alone
    // would leave t3 and p3 readable.
    const QString line = wire::recvLogLine(QStringLiteral("VerifyUser"),
        QStringLiteral(
            R"({"PASSWORD":"p1","idtoken":"t1","inner":{"IdToken":"t2","list":[{"passWord":"p2"}]},)"
            R"("text":"{\"IDTOKEN\":\"t3\",\"x\":\"{\\\"password\\\":\\\"p3\\\"}\"}"})"));
    for (const char *secret : { "p1", "t1", "t2", "p2", "t3", "p3" })
        EXPECT_FALSE(line.contains(QLatin1String(secret))) << secret << " in " << line.toStdString();
    // Masking replaces the value and keeps the surrounding structure and the key's own spelling,
    // so the line can still be read as JSON.
    EXPECT_TRUE(line.contains(QStringLiteral(R"("list":[{"passWord":"********"}])"))) << line.toStdString();
    EXPECT_TRUE(line.startsWith(QStringLiteral("[RECV] - Event: VerifyUser, Data: ")));
}

} // namespace
