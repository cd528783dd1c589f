/*
 * Covers the ways into the account: the login screen's e-mail form, the sign-in and create-account
 * windows, the guest paths and Google Sign-In. Each form applies its own checks before sending, so
 * the tables pair inputs with the first message that applies or with the request that goes out.
 * Replies and refusals are then fed to the account to see where the player is told. The Google
 * tests complete a fake sign-in and step the frame loop, because the result crosses the
 * main-thread queue before a request is sent. Most tests reuse one fixture across cases and clear
 * the recorded requests between them.
 */
#include "account/email_address.h"
#include "account_fixture.h"
#include "contracts/static_strings.h"
#include "platform/main_thread_actions.h"

namespace {

using SignIn = AccountFixture;

TEST(IsValidEmail, AcceptsWholeAddressesOnly)
{
    struct Case
    {
        const char *text;
        bool valid;
    };
    // Quoting decides what an at sign means: "a@b"@example.com passes because its first one is
    // inside quotes, while a@b@c fails. Display names, comments, groups and surrounding white
    // space are refused, since the whole text has to be the address. The accented case is written
    // as UTF-8 bytes, which is why the loop converts with fromUtf8.
    const Case cases[] = {
        { "a@b", true },
        { "player@example.com", true },
        { "first.last@example.co.uk", true },
        { "user+tag@example.com", true },
        { "o'hara@example.ie", true },
        { "x_y-z@sub.domain.example", true },
        { "!#$%&'*+-/=?^_`{|}~@example.com", true },
        { "\"quoted name\"@example.com", true },
        { "\"a@b\"@example.com", true },
        { "user@[192.168.0.1]", true },
        { "jos\xc3\xa9@example.fr", true },
        { "0123456789abcdef@guest.felt.local", true },
        { "", false },
        { "plainaddress", false },
        { "@example.com", false },
        { "user@", false },
        { "user@@example.com", false },
        { "a@b@c", false },
        { "<user@example.com>", false },
        { "Player <user@example.com>", false },
        { " user@example.com", false },
        { "user@example.com ", false },
        { "us er@example.com", false },
        { ".user@example.com", false },
        { "user.@example.com", false },
        { "us..er@example.com", false },
        { "user@example..com", false },
        { "user@.example.com", false },
        { "user@example.com.", false },
        { "user@exa mple.com", false },
        { "user(comment)@example.com", false },
        { "user@example.com (Player)", false },
        { "group: user@example.com;", false },
        { "user,other@example.com", false },
        { "user@example.com\n", false },
        { "\"unclosed@example.com", false },
        { "user@[1.2.3.4", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidEmail(QString::fromUtf8(c.text)), c.valid);
    }
}

TEST_F(SignIn, EmailButtonValidatesInOrderThenRegistersOrSignsInInOneStep)
{
    struct Case
    {
        const char *email;
        const char *password;
        const char *message; // null: sent
    };
    // Empty fields are reported before a malformed address. The last row sends a one-character
    // password, so this form has no minimum length, unlike the create-account window.
    const Case cases[] = {
        { "", "", "Please fill in all fields." },
        { "a@b.c", "", "Please fill in all fields." },
        { "", "secret", "Please fill in all fields." },
        { "<a@b.c>", "secret", "Please enter a valid email address." },
        { "a@", "secret", "Please enter a valid email address." },
        { "a@b.c ", "secret", "Please enter a valid email address." },
        { "a@b.c", "x", nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.email);
        sender.sent.clear();
        loading.calls.clear();
        // Several rows expect the same message, so a text left from the row before could pass for
        // a fresh one.
        login.errorTxt->setText({});
        login.emailInput->setText(QString::fromUtf8(c.email));
        login.passwordInput->setText(QString::fromUtf8(c.password));
        login.emailLoginBtn->press();
        if (c.message) {
            EXPECT_EQ(login.errorTxt->text(), QString::fromUtf8(c.message));
            EXPECT_TRUE(sender.sent.isEmpty());
            EXPECT_TRUE(loading.calls.isEmpty());
            continue;
        }
        // One press sends a single UserRegister, with no separate verify request for a player who
        // already has an account.
        const QList<QJsonObject> sent = sentNamed(QStringLiteral("UserRegister"));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].value("Email").toString(), QStringLiteral("a@b.c"));
        EXPECT_EQ(sent[0].value("Password").toString(), QStringLiteral("x"));
        EXPECT_EQ(sent[0].value("Login").toString(), QStringLiteral("google"));
        // The fallback of -1 makes a missing Avatar differ from one sent as 0.
        EXPECT_EQ(sent[0].value("Avatar").toInt(-1), 0);
        EXPECT_TRUE(sent[0].value("Name").toString().startsWith(QStringLiteral("Player")));
        EXPECT_EQ(prefs.getString(StaticStrings::KEY_LOGIN), QStringLiteral("google"));
        EXPECT_EQ(loading.calls, QStringList { QStringLiteral("show") });
    }
}

TEST_F(SignIn, SignInWindowNamesTheMissingFieldThenSendsVerifyUser)
{
    struct Case
    {
        const char *email;
        const char *password;
        const char *message;
    };
    // The password is checked first: with both fields empty the message is "Invalid Password", and
    // "Invalid UserName" appears once a password is present.
    const Case cases[] = {
        { "", "", "Invalid Password" }, { "a@b.c", "", "Invalid Password" },
        { "", "secret", "Invalid UserName" },
        { "not an address", "secret", nullptr }, // the window checks nothing more
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.email);
        sender.sent.clear();
        signInWindow.loginEmailField->setText(QString::fromUtf8(c.email));
        signInWindow.loginPasswordField->setText(QString::fromUtf8(c.password));
        signInWindow.submitBtn->press();
        if (c.message) {
            EXPECT_EQ(login.errorTxt->text(), QString::fromUtf8(c.message));
            EXPECT_TRUE(sender.sent.isEmpty());
        } else {
            ASSERT_EQ(sender.sent.size(), 1);
            EXPECT_EQ(sender.sent[0].name, QStringLiteral("VerifyUser"));
            EXPECT_EQ(
                *sender.sent[0].text, QStringLiteral(R"({"Email":"not an address","Password":"secret"})"));
            // The overlay's calls are not cleared between rows, so a single "show" also proves
            // that the refused rows left the overlay alone.
            EXPECT_EQ(loading.calls, QStringList { QStringLiteral("show") });
        }
    }
}

TEST_F(SignIn, CreateAccountWindowShowsTheFirstMessageThatApplies)
{
    struct Case
    {
        const char *email;
        const char *password;
        const char *repeated;
        const char *message;
    };
    // The checks run in the order mismatch, length, address. Five characters that also differ
    // report the mismatch, seven matching ones are too short, and eight pass. For the address,
    // "ab" has no at sign and "@b" starts with one, so both are refused, while "a@" goes through.
    const Case cases[] = {
        { "a@b", "abcde", "abcdf", "Password mismatch" }, // before the length
        { "", "abcde", "abcde", "Password must be 8 character above" },
        { "a@b", "abcdefg", "abcdefg", "Password must be 8 character above" },
        { "ab", "abcdefgh", "abcdefgh", "Invalid Email" },
        { "@b", "abcdefgh", "abcdefgh", "Invalid Email" },
        { "a@", "abcdefgh", "abcdefgh", "Processing..." }, // only the at sign's place is checked
        { "a@b", "abcdefgh", "abcdefgh", "Processing..." },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.email) + " " + c.password);
        sender.sent.clear();
        createWindow.regEmailField->setText(QString::fromUtf8(c.email));
        createWindow.regPasswordField->setText(QString::fromUtf8(c.password));
        createWindow.regRPasswordField->setText(QString::fromUtf8(c.repeated));
        createWindow.submitBtn->press();
        EXPECT_EQ(createWindow.regStatusTxt->text(), QString::fromUtf8(c.message));
        // A row counts as sent when its expected message is the progress text, so the table needs
        // no separate flag.
        const bool sent = QLatin1String(c.message) == QLatin1String("Processing...");
        // Has to be an assertion that stops the test, because the block below indexes the first
        // request.
        ASSERT_EQ(sender.sent.size(), sent ? 1 : 0);
        if (sent) {
            // Name empty, Login not filled.
            EXPECT_EQ(*sender.sent[0].text,
                QStringLiteral(
                    R"({"Name":"","Email":"%1","Password":"abcdefgh","Avatar":0,"Login":null,"IdToken":null})")
                    .arg(QString::fromUtf8(c.email)));
        }
    }
}

TEST_F(SignIn, EnterInAnyFieldSubmitsItsForm)
{
    // Each form is filled with input that passes its own checks, so whichever field submits, a
    // request goes out. The create-account window needs eight characters, hence the longer
    // password there.
    signInWindow.loginEmailField->setText(QStringLiteral("a@b.c"));
    signInWindow.loginPasswordField->setText(QStringLiteral("secret"));
    createWindow.regEmailField->setText(QStringLiteral("a@b.c"));
    createWindow.regPasswordField->setText(QStringLiteral("abcdefgh"));
    createWindow.regRPasswordField->setText(QStringLiteral("abcdefgh"));
    login.emailInput->setText(QStringLiteral("a@b.c"));
    login.passwordInput->setText(QStringLiteral("secret"));
    const std::pair<TextInput *, const char *> fields[] = {
        { login.emailInput, "UserRegister" },
        { login.passwordInput, "UserRegister" },
        { signInWindow.loginEmailField, "VerifyUser" },
        { signInWindow.loginPasswordField, "VerifyUser" },
        { createWindow.regEmailField, "UserRegister" },
        { createWindow.regPasswordField, "UserRegister" },
        { createWindow.regRPasswordField, "UserRegister" },
    };
    // Clearing before each submit means the one request counted comes from that field, and its
    // name tells which form was submitted.
    for (const auto &[field, request] : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        sender.sent.clear();
        field->submit();
        ASSERT_EQ(sender.sent.size(), 1);
        EXPECT_EQ(sender.sent[0].name, QLatin1String(request));
    }
}

// The e-mail is the device id followed by the configured domain and the password is fixed, so a
// second press reaches the same account. The name is made anew each time.
TEST_F(SignIn, GuestButtonTwiceSendsTheSameAccountWithFreshNames)
{
    login.guestLoginBtn->press();
    login.guestLoginBtn->press();
    const QList<QJsonObject> sent = sentNamed(QStringLiteral("UserRegister"));
    ASSERT_EQ(sent.size(), 2);
    for (const QJsonObject &r : sent) {
        EXPECT_EQ(r.value("Email").toString(), device.id + config.guestEmailDomain);
        EXPECT_EQ(r.value("Password").toString(), config.guestPassword);
        EXPECT_EQ(r.value("Login").toString(), QStringLiteral("guest"));
        EXPECT_TRUE(r.value("Name").toString().startsWith(QStringLiteral("Guest")));
    }
    EXPECT_NE(sent[0].value("Name"), sent[1].value("Name"));
    EXPECT_FALSE(config.guestPassword.isEmpty());
    // The domain is appended straight to the device id, so it has to bring its own at sign for the
    // result to be an address.
    EXPECT_TRUE(config.guestEmailDomain.startsWith(u'@'));
    EXPECT_EQ(prefs.getString(StaticStrings::KEY_LOGIN), QStringLiteral("guest"));
    EXPECT_TRUE(loading.calls.isEmpty()) << "the guest button shows no overlay";
}

TEST_F(SignIn, GoogleButtonOpensTheWebSignInPage)
{
    login.googleLoginBtn->press();
    ASSERT_EQ(device.openedUrls.size(), 1);
    // The path is appended without a separator, so BASE_URL must end with the slash. This button
    // opens a page on the device and does not go through the Google sign-in object.
    EXPECT_EQ(device.openedUrls[0], QUrl(config.BASE_URL + QStringLiteral("auth/google")));
    EXPECT_TRUE(sender.sent.isEmpty());
}

TEST_F(SignIn, WindowsOpenCloseAndLinkIndependently)
{
    login.signInWindowBtn->press();
    login.createAccountWindowBtn->press();
    // Opening one window does not close the other; both are up at this point.
    EXPECT_TRUE(signInWindow.shown());
    EXPECT_TRUE(createWindow.shown());
    signInWindow.backBtn->press();
    EXPECT_FALSE(signInWindow.shown());
    // This link does two things: it closes the create-account window and opens the sign-in window
    // that was closed just before.
    createWindow.haveAccountBtn->press();
    EXPECT_FALSE(createWindow.shown());
    EXPECT_TRUE(signInWindow.shown());
    login.createAccountWindowBtn->press();
    createWindow.backBtn->press();
    EXPECT_FALSE(createWindow.shown());
}

TEST_F(SignIn, ShowingTheLoginScreenClearsItsForm)
{
    login.emailInput->setText(QStringLiteral("a@b.c"));
    login.passwordInput->setText(QStringLiteral("secret"));
    login.errorTxt->setText(QStringLiteral("Invalid Email or Password"));
    // Hiding first shows that the text survives it, and makes the next call a real change from
    // hidden to shown, which is what clears the form.
    screens.LoginScreen->setShown(false);
    EXPECT_EQ(login.emailInput->text(), QStringLiteral("a@b.c")) << "hiding clears nothing";
    screens.LoadLoginScene();
    EXPECT_TRUE(login.emailInput->text().isEmpty());
    EXPECT_TRUE(login.passwordInput->text().isEmpty());
    EXPECT_TRUE(login.errorTxt->text().isEmpty());
}

TEST_F(SignIn, AlreadyRegisteredReachesThePlayerWhetherOrNotTheWindowIsOpen)
{
    login.createAccountWindowBtn->press();
    account.OnAlreadyRegisterdConnected(wire::EmptyData {});
    EXPECT_EQ(createWindow.regStatusTxt->text(), QStringLiteral("Email is Already Registered"));
    EXPECT_EQ(loading.calls, QStringList { QStringLiteral("hide") });
    // With the window open its status line carries the message, so no toast may be showing or
    // waiting.
    EXPECT_TRUE(ui.toastMessageQueue().isEmpty() && !ui.toastRoutineRunning());

    // The guest and Google paths: the window is closed, so a toast says it.
    createWindow.backBtn->press();
    account.OnAlreadyRegisterdConnected(wire::EmptyData {});
    // The toast may already be on screen or still be in the queue, so either one counts.
    EXPECT_TRUE(ui.toastRoutineRunning() || !ui.toastMessageQueue().isEmpty());
}

// The client's e-mail check is looser than the server's: the server's reason ends the wait.
TEST_F(SignIn, ARefusedSignUpShowsTheServersReasonWhereThePlayerTyped)
{
    wire::Refused refused;
    refused.Event = QStringLiteral("UserRegister");
    refused.Reason = QStringLiteral("register-email");
    refused.Message = QStringLiteral("Please enter a valid email address.");

    login.createAccountWindowBtn->press();
    // The window accepts this because its at sign is not at the start, although IsValidEmail
    // refuses it. That lets the sign-up leave the client and be refused by the server.
    createWindow.regEmailField->setText(QStringLiteral("a@b@c"));
    createWindow.regPasswordField->setText(QStringLiteral("abcdefgh"));
    createWindow.regRPasswordField->setText(QStringLiteral("abcdefgh"));
    createWindow.submitBtn->press();
    // Confirms that the request went out and the window is waiting, so the text checked next must
    // have replaced the progress message.
    ASSERT_EQ(createWindow.regStatusTxt->text(), QStringLiteral("Processing..."));
    account.OnRequestRefused(refused);
    EXPECT_EQ(createWindow.regStatusTxt->text(), *refused.Message);

    // The e-mail form of the login screen says it on its own status line.
    createWindow.backBtn->press();
    refused.Reason = QStringLiteral("register-password");
    refused.Message = QStringLiteral("Password must have at least 8 characters.");
    account.OnRequestRefused(refused);
    EXPECT_EQ(login.errorTxt->text(), *refused.Message);

    // Another request's refusal is not the sign-up's.
    refused.Event = QStringLiteral("TransferChips");
    refused.Message = QStringLiteral("You can only send chips to a friend.");
    account.OnRequestRefused(refused);
    EXPECT_EQ(login.errorTxt->text(), QStringLiteral("Password must have at least 8 characters."));
}

TEST_F(SignIn, StatusMessagesKeepTheLastFive)
{
    for (int i = 1; i <= 7; ++i)
        account.AddStatusText(QString::number(i));
    // Seven messages go in, so 1 and 2 drop off the front and the newest stays last. Other tests
    // rely on that when they read the last message.
    EXPECT_EQ(account.messages, (QStringList { "3", "4", "5", "6", "7" }));
}

TEST_F(SignIn, LocalGuestProfileIsWrittenOnTheDeviceOnly)
{
    // The date has a day above 12 and a single-digit hour, minute and second, so the stored text
    // shows both the day-first order and the zero padding.
    clock.setLocal(QDate(2026, 12, 24), QTime(7, 5, 9));
    account.ClickGuestLogin();
    EXPECT_TRUE(prefs.getString(StaticStrings::KEY_GUEST_NAME).startsWith(QStringLiteral("Guest")));
    EXPECT_EQ(prefs.getInt(StaticStrings::KEY_GUEST_SCORE), 25000);
    EXPECT_EQ(prefs.getString(StaticStrings::KEY_DAILY_REWARDS), QStringLiteral("24/12/2026 07:05:09"));
    EXPECT_EQ(prefs.getString(StaticStrings::KEY_SIGN), QStringLiteral("true"));
    // The same starting chips and name are written to prefs and to the profile in memory, so the
    // two agree without a server reply.
    EXPECT_EQ(account.profile().myPlayerData().Chips, 25000);
    EXPECT_EQ(account.profile().myPlayerData().Name, prefs.getString(StaticStrings::KEY_GUEST_NAME));
    EXPECT_EQ(
        menu.calls, QStringList { QStringLiteral("name ") + prefs.getString(StaticStrings::KEY_GUEST_NAME) });
    EXPECT_EQ(loading.calls, QStringList { QStringLiteral("hide") });
    EXPECT_TRUE(sender.sent.isEmpty());
}

// ---- Google Sign-In

class GoogleSignInFlow : public AccountFixture
{
protected:
    GoogleSignInFlow() { account.configuration.webClientId = QStringLiteral("felt-test.apps.example"); }

    /// Completes the waiting sign-in and lets the frame loop hand the result over.
    void complete(const GoogleSignInResult &result)
    {
        google.finish(result);
        // This check means a caller must clear earlier requests before it completes another
        // sign-in.
        EXPECT_TRUE(sender.sent.isEmpty()) << "the completion waits for the main thread's queue";
        loop.step(0.016);
    }

    // A result with neither failure nor cancellation set, holding the e-mail, display name and
    // identity token in that order.
    static GoogleSignInResult success()
    {
        GoogleSignInResult result;
        result.user
            = { QStringLiteral("ada@example.com"), QStringLiteral("Ada L"), QStringLiteral("eyJ.id.token") };
        return result;
    }
};

TEST_F(GoogleSignInFlow, BothSignInsAskForTheIdentityTokenAndSendItForTheServerToVerify)
{
    // Both entry points run in one fixture, the interactive one second, so its settings have to
    // replace those the silent one left behind.
    for (const bool games : { false, true }) {
        SCOPED_TRACE(games);
        sender.sent.clear();
        games ? account.OnGamesSignIn() : account.OnSignInSilently();
        EXPECT_EQ(google.calls.last(), games ? QStringLiteral("interactive") : QStringLiteral("silent"));
        EXPECT_EQ(google.configuration.webClientId, QStringLiteral("felt-test.apps.example"));
        EXPECT_TRUE(google.configuration.requestEmail);
        EXPECT_TRUE(google.configuration.requestIdToken);
        // The flag follows the entry point that was used, while the e-mail and token requests are
        // the same for both.
        EXPECT_EQ(google.configuration.useGameSignIn, games);
        EXPECT_EQ(account.messages.last(),
            games ? QStringLiteral("Calling Games SignIn") : QStringLiteral("Calling SignIn Silently"));

        complete(success());
        EXPECT_EQ(account.messages.last(), QStringLiteral("Welcome: ada@example.com!"));
        ASSERT_EQ(sender.sent.size(), 1);
        // The identity token takes the password's place: Password is null and IdToken is filled,
        // the reverse of what the create-account window sends.
        EXPECT_EQ(*sender.sent[0].text,
            QStringLiteral(
                R"({"Name":"Ada L","Email":"ada@example.com","Password":null,"Avatar":0,"Login":"google","IdToken":"eyJ.id.token"})"));
        // The progress text is written to the create-account window even though this test has not
        // opened it.
        EXPECT_EQ(createWindow.regStatusTxt->text(), QStringLiteral("Processing..."));
        EXPECT_EQ(prefs.getString(StaticStrings::KEY_LOGIN), QStringLiteral("google"));
        EXPECT_EQ(loading.calls.last(), QStringLiteral("show"));
    }
}

TEST_F(GoogleSignInFlow, FailuresAndCancellationOnlyAddAStatusMessage)
{
    // Failed with a description but no error entries, which takes the "unexpected" message path.
    GoogleSignInResult unexpected;
    unexpected.failed = true;
    unexpected.description = QStringLiteral(" (socket closed)");
    // Has an error entry but no status code, so there is no name to print.
    GoogleSignInResult noCode;
    noCode.failed = true;
    noCode.errors.append({ std::nullopt, QStringLiteral("mystery") });
    GoogleSignInResult cancelled;
    cancelled.cancelled = true;
    // Holds two errors to show that the first one is reported and the second is passed over.
    GoogleSignInResult twoErrors
        = GoogleSignInResult::failure(GoogleStatus::NetworkError, QStringLiteral("offline"));
    twoErrors.errors.append({ GoogleStatus::Timeout, QStringLiteral("later") });
    struct Case
    {
        GoogleSignInResult result;
        QString lastMessage;
    };
    const Case cases[] = {
        { GoogleSignInResult::failure(GoogleStatus::DeveloperError, QStringLiteral("no client")),
            QStringLiteral("Got Error: DeveloperError no client") },
        { twoErrors, QStringLiteral("Got Error: NetworkError offline") },
        { noCode, QStringLiteral("Calling Games SignIn") }, // no status code: no message
        { unexpected, QStringLiteral("Got Unexpected Exception?!? (socket closed)") },
        { cancelled, QStringLiteral("Canceled") },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lastMessage.toStdString());
        // Starting a sign-in adds its own "Calling Games SignIn" message. That keeps a text from
        // the case before from passing as this one's, and it is what remains last when the error
        // has no status code.
        account.OnGamesSignIn();
        complete(c.result);
        EXPECT_EQ(account.messages.last(), c.lastMessage);
    }
    // The player is told of each failure of the sign-in they started, not of a cancel.
    const QStringList toasts = QStringList { ui.shownToast() } + ui.toastMessageQueue();
    EXPECT_EQ(toasts.count(QStringLiteral("Google sign-in failed. Please try again.")), 4);
    EXPECT_TRUE(sender.sent.isEmpty());
    EXPECT_TRUE(loading.calls.isEmpty());
    // Fails if the menu is up while the login screen is gone, the state a completed sign-in would
    // leave.
    EXPECT_FALSE(screens.MenuScreen->shown() && !screens.LoginScreen->shown());
}

TEST_F(GoogleSignInFlow, WithoutAClientIdentifierThePlayerIsToldThatGoogleSignInIsNotSetUp)
{
    // Undoes the fixture's setting before the call, so the account finds an empty identifier.
    account.configuration.webClientId.clear();
    account.OnGamesSignIn();
    EXPECT_TRUE(google.calls.isEmpty()) << "nothing to start without a client";
    EXPECT_EQ(ui.shownToast(), QStringLiteral("Google sign-in is not set up on this client."));
    EXPECT_TRUE(loading.calls.isEmpty());
}

TEST(GoogleStatusNames, AreTheServiceNames)
{
    EXPECT_EQ(googleStatusName(GoogleStatus::SuccessCached), QStringLiteral("SuccessCached"));
    EXPECT_EQ(googleStatusName(GoogleStatus::DeveloperError), QStringLiteral("DeveloperError"));
    // The numbers are checked along with the names, so inserting or reordering enumerators fails
    // here even if the names still match.
    EXPECT_EQ(int(GoogleStatus::DeveloperError), 6);
    EXPECT_EQ(googleStatusName(GoogleStatus::Error), QStringLiteral("Error"));
    EXPECT_EQ(int(GoogleStatus::Error), 9);
}

} // namespace
