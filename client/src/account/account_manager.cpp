#include "account/account_manager.h"

#include "account/account_menu.h"
#include "account/email_address.h"
#include "account/login_screen_manager.h"
#include "contracts/app_config.h"
#include "contracts/loading_overlay.h"
#include "contracts/request_sender.h"
#include "contracts/screens.h"
#include "contracts/static_strings.h"
#include "controls/label.h"
#include "platform/clock.h"
#include "platform/credential_store.h"
#include "platform/device.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/main_thread_actions.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "ui/ui_manager.h"

namespace {

// The number of status lines AddStatusText keeps.
constexpr qsizetype kMaxMessages = 5;
// The message in ClickRegisterSubmit spells this number out as text, so change both together.
constexpr int kMinPasswordLength = 8;

// These values are written to the preferences under KEY_LOGIN and read back in later runs.
// Renaming one would make a stored sign-in unrecognisable to ClickLogOut.
const QString kLoginEmail = QStringLiteral("email");
const QString kLoginGuest = QStringLiteral("guest");
const QString kLoginGoogle = QStringLiteral("google");

} // namespace

// The configuration is built from the member webClientId, not from the context, so webClientId
// must stay declared before it in the class: members are initialised in the order of their
// declaration.
AccountManager::AccountManager(
    const SubsystemContext &context, GoogleSignIn &google, AccountMenu &menu, QObject *parent)
    : QObject(parent)
    , webClientId(context.config.webClientId)
    , configuration { webClientId, true, true }
    , loginScreenManager(new LoginScreenManager(context.screens.LoginScreen))
    , loginEmailWindow(new LoginEmailWindow(context.screens.LoginScreen))
    , loginEmailCreateWindow(new LoginEmailCreateWindow(context.screens.LoginScreen))
    , chipsTxt(context.screens.MenuScreen->make<Label>("chipsTxt"))
    , dailyBonusPanel(context.screens.MenuScreen->make<Node>("dailyBonusPanel"))
    , context_(context)
    , google_(google)
    , menu_(menu)
    , profile_(this)
{
    dailyBonusPanel->setShown(false);
    // Where the menu's top bar shows the balance, in world units: coin flights land there.
    chipsTxt->setLocalPosition({ 45, 312 });
    bindControls();
}

// With alive_ gone, lock() on the weak copies in pending callbacks gives null, and they return
// without using the manager.
AccountManager::~AccountManager()
{
    *alive_ = false;
}

// Called once, from the constructor, after the windows exist. The handlers capture a bare this
// without the alive_ check, so the controls must not be pressed once the manager is gone.
void AccountManager::bindControls()
{
    LoginScreenManager &login = *loginScreenManager;
    login.emailLoginBtn->onPress([this] { OnLoginWithEmailBtnClicked(); });
    login.guestLoginBtn->onPress([this] { OnLoginWithGuestBtnClicked(); });
    login.googleLoginBtn->onPress([this] { OnSignInWithGoogleBtnClicked(); });
    login.googleGamesBtn->onPress([this] { OnGamesSignIn(); });
    login.facebookLoginBtn->onPress([this] { OnLoginWithFacebookBtnClicked(); });
    login.signInWindowBtn->onPress([this] { ClickLoginWithEmail(); });
    login.createAccountWindowBtn->onPress([this] { ClickLoginCreateAccount(); });
    loginEmailWindow->submitBtn->onPress([this] { ClickLoginSubmit(); });
    loginEmailWindow->backBtn->onPress([this] { ClickLoginEmailBack(); });
    loginEmailCreateWindow->submitBtn->onPress([this] { ClickRegisterSubmit(); });
    loginEmailCreateWindow->backBtn->onPress([this] { ClickLoginEmailBack2(); });
    loginEmailCreateWindow->haveAccountBtn->onPress([this] { ClickHaveAnAccount(); });
}

// The number is not padded: a draw of 42 gives "Player42". Nothing makes the name unique, so two
// players can end up with the same one.
QString AccountManager::randomName(const QString &prefix)
{
    return prefix + QString::number(context_.services.random.range(0, 999'998));
}

// ---- The login screen and its windows

void AccountManager::OnLoginWithEmailBtnClicked()
{
    // These are the fields on the login screen itself; the separate email window has its own pair,
    // read by ClickLoginSubmit.
    const QString email = loginScreenManager->emailInput->text();
    const QString password = loginScreenManager->passwordInput->text();
    if (email.isEmpty() || password.isEmpty()) {
        UpdateLoginStatus(QStringLiteral("Please fill in all fields."));
        return;
    }
    if (!IsValidEmail(email)) {
        UpdateLoginStatus(QStringLiteral("Please enter a valid email address."));
        return;
    }
    // A registration rather than a verification, so it carries a generated name; this form has no
    // field for one.
    wire::UserRegisterData request;
    request.Name = randomName(QStringLiteral("Player"));
    request.Email = email;
    request.Password = password;
    request.Avatar = 0;
    request.Login = kLoginGoogle;
    context_.sender.send(request);
    context_.services.prefs.setString(StaticStrings::KEY_LOGIN, kLoginGoogle);
    signInPath_ = kLoginEmail;
    context_.presentation.loadingScreenManager.ShowLoading();
}

// The address is the device's id followed by the configured domain, so a guest who comes back on
// the same device asks for the same account. The name is drawn anew on each press and does not
// identify the guest.
void AccountManager::OnLoginWithGuestBtnClicked()
{
    wire::UserRegisterData request;
    request.Email = context_.services.device.deviceId() + context_.config.guestEmailDomain;
    request.Password = context_.config.guestPassword;
    request.Name = randomName(QStringLiteral("Guest"));
    request.Avatar = 0;
    request.Login = kLoginGuest;
    context_.sender.send(request);
    context_.services.prefs.setString(StaticStrings::KEY_LOGIN, kLoginGuest);
    signInPath_ = kLoginGuest;
}

void AccountManager::OnSignInWithGoogleBtnClicked()
{
    // The sign-in goes on in the browser: no request is sent and signInPath_ stays as it was. The
    // path is simply appended, so BASE_URL has to end with a slash.
    context_.services.device.openUrl(QUrl(context_.config.BASE_URL + QStringLiteral("auth/google")));
}

void AccountManager::UpdateLoginStatus(const QString &status)
{
    loginScreenManager->UpdateLoginStatus(status);
}

void AccountManager::ClickLoginWithEmail()
{
    loginEmailWindow->setShown(true);
}

void AccountManager::ClickLoginEmailBack()
{
    loginEmailWindow->setShown(false);
}

void AccountManager::ClickLoginCreateAccount()
{
    loginEmailCreateWindow->setShown(true);
}

void AccountManager::ClickLoginEmailBack2()
{
    loginEmailCreateWindow->setShown(false);
}

void AccountManager::ClickHaveAnAccount()
{
    loginEmailCreateWindow->setShown(false);
    loginEmailWindow->setShown(true);
}

// The checks run in a fixed order and stop at the first failure, so one message shows at a time:
// mismatch, then length, then address. Nothing is sent until all three pass.
void AccountManager::ClickRegisterSubmit()
{
    const QString email = loginEmailCreateWindow->regEmailField->text();
    const QString password = loginEmailCreateWindow->regPasswordField->text();
    const QString repeated = loginEmailCreateWindow->regRPasswordField->text();
    Label &status = *loginEmailCreateWindow->regStatusTxt;
    if (repeated != password) {
        status.setText(QStringLiteral("Password mismatch"));
        return;
    }
    if (password.size() < kMinPasswordLength) {
        status.setText(QStringLiteral("Password must be 8 character above"));
        return;
    }
    // Looser than IsValidEmail: it only asks for an @ with something before it. "a@" passes, while
    // "@b" (index 0) and "ab" (index -1) are turned down.
    if (email.indexOf(u'@') <= 0) {
        status.setText(QStringLiteral("Invalid Email"));
        return;
    }
    wire::UserRegisterData request;
    request.Name = QString();
    request.Email = email;
    request.Password = password;
    request.Avatar = 0;
    context_.sender.send(request);
    signInPath_ = kLoginEmail;
    status.setText(QStringLiteral("Processing..."));
    context_.presentation.loadingScreenManager.ShowLoading();
}

// For players who already have an account: it sends a verification with address and password only.
// The answer comes back to OnVerifyUserConnected.
void AccountManager::ClickLoginSubmit()
{
    const QString email = loginEmailWindow->loginEmailField->text();
    const QString password = loginEmailWindow->loginPasswordField->text();
    if (email.isEmpty() || password.isEmpty()) {
        // With both fields empty the password is the one reported. The message appears on the
        // login screen's status line, not in the email window.
        UpdateLoginStatus(
            password.isEmpty() ? QStringLiteral("Invalid Password") : QStringLiteral("Invalid UserName"));
        return;
    }
    wire::VerifyUserData request;
    request.Email = email;
    request.Password = password;
    context_.sender.send(request);
    signInPath_ = kLoginEmail;
    context_.presentation.loadingScreenManager.ShowLoading();
}

// Sets up a guest locally, without a request to the server. It marks the player as signed in but
// stores no credentials, so at the next start restoreRememberedSignIn finds nothing to send and
// leaves the player at the login screen.
void AccountManager::ClickGuestLogin()
{
    Prefs &prefs = context_.services.prefs;
    prefs.setString(StaticStrings::KEY_GUEST_NAME,
        QStringLiteral("Guest") + QString::number(context_.services.random.range(0, 9999)));
    prefs.setInt(StaticStrings::KEY_GUEST_SCORE, 25000);
    prefs.setString(StaticStrings::KEY_DAILY_REWARDS,
        context_.services.clock.nowLocal().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    prefs.setString(StaticStrings::KEY_LOGIN, kLoginGuest);
    prefs.setString(StaticStrings::KEY_SIGN, QStringLiteral("true"));
    // Read back from the preferences rather than reused, so the profile shows exactly what was
    // stored.
    const qint64 chips = prefs.getInt(StaticStrings::KEY_GUEST_SCORE);
    const QString name = prefs.getString(StaticStrings::KEY_GUEST_NAME);
    profile_.write([chips, &name](wire::PlayerData &data) {
        data.Chips = chips;
        data.Name = name;
    });
    menu_.SetTopPlayerName(name);
    context_.presentation.loadingScreenManager.HideLoading();
}

// ---- Google Sign-In

void AccountManager::AddStatusText(const QString &text)
{
    // Oldest lines go first, until four are left; the new one then makes five.
    while (messages.size() >= kMaxMessages)
        messages.removeFirst();
    messages.append(text);
}

void AccountManager::OnSignInSilently()
{
    AddStatusText(QStringLiteral("Calling SignIn Silently"));
    startGoogleSignIn(false);
}

void AccountManager::OnGamesSignIn()
{
    AddStatusText(QStringLiteral("Calling Games SignIn"));
    // Without a client identifier the sign-in cannot start: the player is told, not left
    // pressing a button that does nothing.
    if (configuration.webClientId.isEmpty()) {
        const QString text = QStringLiteral("Google sign-in is not set up on this client.");
        AddStatusText(text);
        context_.presentation.uiManager.ShowToast(text);
        return;
    }
    startGoogleSignIn(true);
}

// Shared by the silent and the games sign-in, which differ only in the flag and in the call made
// at the end.
void AccountManager::startGoogleSignIn(bool games)
{
    configuration.useGameSignIn = games;
    // Both sign-ins ask for the identity token: it is what the server verifies.
    configuration.requestIdToken = true;
    // The same configuration object serves both kinds of sign-in, so it has to be handed over
    // again before each call, with the flag just set.
    google_.setConfiguration(configuration);
    MainThreadActions &actions = context_.services.loop.actions();
    // The callback may arrive on another thread, so it does nothing but queue the result. The
    // alive_ check is made inside the queued work, right before the manager is used; a check
    // before queueing could be out of date by then. The action queue is held by reference and must
    // outlive the sign-in.
    const auto done = [this, alive = std::weak_ptr<bool>(alive_), &actions](GoogleSignInResult result) {
        actions.post([this, alive, result = std::move(result)] {
            if (alive.lock())
                OnGoogleSignInCompleted(result);
        });
    };
    if (games)
        google_.signIn(done);
    else
        google_.signInSilently(done);
}

void AccountManager::OnGoogleSignInCompleted(const GoogleSignInResult &result)
{
    if (result.failed) {
        if (result.errors.isEmpty()) {
            AddStatusText(QStringLiteral("Got Unexpected Exception?!?") + result.description);
        } else if (const GoogleSignInError &error = result.errors.first(); error.status) {
            AddStatusText(
                QStringLiteral("Got Error: ") + googleStatusName(*error.status) + u' ' + error.message);
        }
        // A sign-in the player started says that it failed; the silent one at start-up
        // stays silent.
        if (configuration.useGameSignIn)
            context_.presentation.uiManager.ShowToast(
                QStringLiteral("Google sign-in failed. Please try again."));
        return;
    }
    if (result.cancelled) {
        AddStatusText(QStringLiteral("Canceled"));
        return;
    }
    AddStatusText(QStringLiteral("Welcome: ") + result.user.email + u'!');
    wire::UserRegisterData request;
    request.Name = result.user.displayName;
    request.Email = result.user.email;
    request.Login = kLoginGoogle;
    request.Avatar = 0;
    if (!result.user.idToken.isEmpty())
        request.IdToken = result.user.idToken;
    context_.sender.send(request);
    loginEmailCreateWindow->regStatusTxt->setText(QStringLiteral("Processing..."));
    context_.services.prefs.setString(StaticStrings::KEY_LOGIN, kLoginGoogle);
    signInPath_ = kLoginGoogle;
    context_.presentation.loadingScreenManager.ShowLoading();
}

// Does both steps: signs out of Google and then disconnects. ClickLogOut relies on this for a
// player with a Google session.
void AccountManager::OnSignOut()
{
    google_.signOut();
    OnDisconnect();
}

void AccountManager::OnDisconnect()
{
    AddStatusText(QStringLiteral("Calling Disconnect"));
    google_.disconnect();
}

// ---- The session

void AccountManager::OnAppInfo(const std::optional<wire::AppInfoDataResponse> &appInfo)
{
    // No reply, a reply without a version and an empty version all end here, before any sign-in is
    // tried. The log line tells them apart: a reply without a version reads "AppInfo is null:
    // False, Version: null".
    if (!appInfo || !appInfo->Version || appInfo->Version->isEmpty()) {
        const QString version = appInfo && appInfo->Version ? *appInfo->Version : QStringLiteral("null");
        Log::info(QStringLiteral("AppInfo is null: ")
            + (appInfo ? QStringLiteral("False") : QStringLiteral("True")) + QStringLiteral(", Version: ")
            + version);
        return;
    }
    const QString &serverVersion = *appInfo->Version;
    Log::info(QStringLiteral("AppInfo Found: ") + serverVersion);
    Log::info(QStringLiteral("AppInfo Found: ") + StaticStrings::VERSION);

    // A plain comparison of text, with no notion of older or newer: a client ahead of the server
    // gets the popup as well. The return keeps the remembered sign-in from starting with a version
    // that differs.
    if (serverVersion != StaticStrings::VERSION) {
        context_.presentation.uiManager.ShowUpdatePopup(
            serverVersion, appInfo->UpdateURL.value_or(QString()));
        return;
    }

    // The flag is stored as text. Empty means it was never set or was wiped at sign-out, and
    // counts the same as "false".
    const QString sign = context_.services.prefs.getString(StaticStrings::KEY_SIGN);
    if (sign.isEmpty() || sign == QLatin1String("false")) {
        Log::info(QStringLiteral("No Looged in user"));
        context_.presentation.loadingScreenManager.HideLoading();
        return;
    }
    restoreRememberedSignIn();
}

void AccountManager::restoreRememberedSignIn()
{
    // The store answers later; a "sign" without both remembered values (the local guest
    // profile writes one, a store may have lost them) is no remembered player.
    CredentialStore &store = context_.services.credentials;
    // Both reads below may answer after the manager is gone, so each callback checks this before
    // using any member. The store is captured by reference and has to live until the first answer.
    const std::weak_ptr<bool> alive = alive_;
    store.read(StaticStrings::KEY_LOG_EMAIL, [this, alive, &store](const std::optional<QString> &email) {
        if (!alive.lock())
            return;
        // The password is asked for only once the address has arrived. The address is copied into
        // this callback because the reference passed to the outer one need not last until the
        // second answer.
        store.read(StaticStrings::KEY_LOG_PASSWORD, [this, alive, email](std::optional<QString> password) {
            if (!alive.lock())
                return;
            if (!email || email->isEmpty() || !password || password->isEmpty()) {
                // The flag limits the warning to one for each manager, however often the version
                // reply comes in. The info line after it is logged each time.
                if (!missingCredentialsLogged_) {
                    missingCredentialsLogged_ = true;
                    Log::warning(QStringLiteral("A signed-in player is noted but no remembered sign-in could "
                                                "be read; signing in by hand"));
                }
                Log::info(QStringLiteral("No Looged in user"));
                context_.presentation.loadingScreenManager.HideLoading();
                return;
            }
            Log::info(QStringLiteral("Looged in user"));
            // With the path empty, OnVerifyUserConnected falls back to the KEY_LOGIN of the
            // earlier sign-in. A leftover from an attempt by hand would replace it.
            signInPath_.clear();
            wire::VerifyUserData request;
            request.Email = email;
            request.Password = password;
            context_.sender.send(request);
            context_.presentation.loadingScreenManager.SetLoadingText(QStringLiteral("Loading..."), 50);
        });
    });
}

void AccountManager::OnVerifyUserConnected(const std::optional<wire::VerifyUserResponse> &data)
{
    if (!data)
        return;
    // A reply without a status becomes an empty string, which is neither "no" nor "yes", so it is
    // logged and otherwise ignored.
    const QString status = data->Status.value_or(QString());
    Log::info(QStringLiteral("Verify success ") + status);
    if (status == QLatin1String("no")) {
        UpdateLoginStatus(QStringLiteral("Invalid Email or Password"));
        context_.presentation.loadingScreenManager.HideLoading();
        return;
    }
    if (status != QLatin1String("yes"))
        return;

    Prefs &prefs = context_.services.prefs;
    // The way this player signed in, so that sign-out knows whether to leave Google too.
    QString login = signInPath_;
    // The route of this attempt wins, then the one remembered in the preferences, then "email".
    // After a restart signInPath_ is empty, so a stored "google" stays "google" and sign-out still
    // ends the Google session.
    if (login.isEmpty())
        login = prefs.getString(StaticStrings::KEY_LOGIN);
    if (login.isEmpty())
        login = kLoginEmail;
    prefs.setString(StaticStrings::KEY_LOGIN, login);
    prefs.setString(StaticStrings::KEY_SIGN, QStringLiteral("true"));
    // Used up by this sign-in; the next one must set it again or fall back to the preference.
    signInPath_.clear();

    // Copies field by field, so parts of the profile that this reply does not carry keep their
    // values. OnUpdatePlayerData, by contrast, replaces the whole record.
    profile_.write([&data](wire::PlayerData &p) {
        p.ID = data->Id;
        p.Name = data->Name;
        p.Email = data->Email;
        p.Level = data->Level;
        p.Xp = data->Xp;
        p.Vip = data->Vip;
        p.Status = data->Status;
        p.Guest = data->Guest;
        p.Cash = data->Cash;
        p.Avatar = data->Avatar;
        p.Frame = data->Frame;
        p.Mobile = data->Mobile;
        p.Bonus = data->Bonus;
        p.Referral_code = data->Referral_code;
        p.RegValue = data->RegValue;
        p.ImageUrl = data->ImageUrl;
        p.OwnAvatars = data->OwnAvatars;
        p.OwnFrames = data->OwnFrames;
        p.Chips = data->Chips;
        p.Referby_friends = data->ReferByFriends;
        p.Verify_mobile = data->VerifyMobile;
    });
    // Taken after the write, so the menu below is filled from the profile as it now stands.
    const wire::PlayerData &player = profile_.myPlayerData();

    menu_.ShowExperience(player.Level, player.Xp);
    context_.screens.LoginScreen->setShown(false);
    context_.screens.MenuScreen->setShown(true);
    menu_.SetTopPlayerName(player.Name.value_or(QString()));
    chipsTxt->setText(menu_.FormatChips(player.Chips));
    wire::PlayerData look;
    look.Avatar = player.Avatar;
    look.Frame = player.Frame;
    look.Name = QString();
    menu_.ShowPlayer(look, player);

    CredentialStore &store = context_.services.credentials;
    // These are the two values restoreRememberedSignIn needs at the next start. A field missing
    // from the reply leaves the stored one as it was.
    if (data->Email)
        store.write(StaticStrings::KEY_LOG_EMAIL, *data->Email);
    if (data->Password)
        store.write(StaticStrings::KEY_LOG_PASSWORD, *data->Password);

    context_.presentation.loadingScreenManager.HideLoading();
    loginEmailWindow->setShown(false);
    loginEmailCreateWindow->setShown(false);
    menu_.Get_VIP(player.Email.value_or(QString()));
    ShowDailyRewards();
    // Comes last, so listeners find the profile filled, the menu shown and the login windows
    // closed.
    Q_EMIT signedIn();
}

void AccountManager::OnAlreadyRegisterdConnected(const std::optional<wire::EmptyData> &)
{
    const QString text = QStringLiteral("Email is Already Registered");
    // Set even while the window is hidden, so the text is there if the player opens it afterwards.
    loginEmailCreateWindow->regStatusTxt->setText(text);
    // The guest and Google paths have no window open to show it in.
    if (!loginEmailCreateWindow->effectiveShown())
        context_.presentation.uiManager.ShowToast(text);
    // The email and Google routes raised the loading overlay when they sent the request; it has to
    // go so the player can try again.
    context_.presentation.loadingScreenManager.HideLoading();
}

void AccountManager::OnRequestRefused(const wire::Refused &record)
{
    if (record.Event.value_or(QString()) != QLatin1String("UserRegister"))
        return;
    const QString reason = record.Message.value_or(QString());
    signInPath_.clear();
    if (loginEmailCreateWindow->effectiveShown())
        loginEmailCreateWindow->regStatusTxt->setText(reason);
    else
        UpdateLoginStatus(reason);
}

void AccountManager::OnNoAnswer()
{
    Label &status = *loginEmailCreateWindow->regStatusTxt;
    if (status.text() == QLatin1String("Processing..."))
        status.setText(QStringLiteral("No answer from the server. Please try again."));
}

void AccountManager::UpdatePlayerData()
{
    wire::EmptyObject request;
    // The server gets the player's id as decimal text: 1234 is sent as "1234". Before a sign-in
    // has filled the profile there is no useful id to ask with.
    request.S = QString::number(profile_.myPlayerData().ID);
    context_.sender.send<wire::RequestEvent::UpdatePlayerData>(request);
}

void AccountManager::OnUpdatePlayerData(const std::optional<wire::PlayerData> &data)
{
    if (!data)
        return;
    Log::info(QStringLiteral("New Player data found:") + data->Name.value_or(QString()));
    // The whole record is replaced, so a field absent from this reply is absent from the profile
    // afterwards. Only the balance is redrawn here; name, level and VIP tier on the menu stay as
    // they were.
    profile_.write([&data](wire::PlayerData &p) { p = *data; });
    chipsTxt->setText(menu_.FormatChips(data->Chips));
}

void AccountManager::ClickLogOut()
{
    // The order matters: KEY_LOGIN has to be read before the preferences are wiped below, or a
    // Google player would be recognised only by a session still open in google_.
    Prefs &prefs = context_.services.prefs;
    // A Google session ends with the player's, whichever way the player signed in.
    if (prefs.getString(StaticStrings::KEY_LOGIN) == kLoginGoogle || google_.hasSignedInUser())
        OnSignOut();
    prefs.setString(StaticStrings::KEY_SIGN, QStringLiteral("false"));
    // Each account's last daily spin survives the sign-out, so signing out and in again
    // does not give another spin.
    prefs.deleteAllExcept(StaticStrings::KEY_MEGA_DAILY_SPIN_LAST_TIME + u'_');
    prefs.save();
    // The credentials live outside the preferences, so the wipe above does not reach them. Left in
    // place, they would stay on the device after the player has signed out.
    context_.services.credentials.remove(StaticStrings::KEY_LOG_EMAIL);
    context_.services.credentials.remove(StaticStrings::KEY_LOG_PASSWORD);
    signInPath_.clear();
    context_.screens.GameScreen->setShown(false);
    context_.screens.MenuScreen->setShown(false);
    context_.screens.LoginScreen->setShown(true);
}

void AccountManager::ShowDailyRewards()
{
    menu_.ShowDailyRewards();
}

void AccountManager::ClickDailyOk()
{
    dailyBonusPanel->setShown(false);
}

// ---- Profile edits

void AccountManager::SetChips(qint64 chips)
{
    // Like the other setters below, this changes the local profile and sends nothing to the
    // server. It is the only one of them that also redraws a label.
    profile_.write([chips](wire::PlayerData &data) { data.Chips = chips; });
    // The menu shows the balance the table left, not the one from before the table.
    chipsTxt->setText(menu_.FormatChips(chips));
}

void AccountManager::SetLevelAndXp(qint32 level, qint32 xp)
{
    // Both values go in with one write, so the profile is not left with a new level beside the old
    // experience.
    profile_.write([level, xp](wire::PlayerData &data) {
        data.Level = level;
        data.Xp = xp;
    });
}

void AccountManager::SetAvatar(qint32 avatar)
{
    profile_.write([avatar](wire::PlayerData &data) { data.Avatar = avatar; });
}

void AccountManager::SetFrame(qint32 frame)
{
    profile_.write([frame](wire::PlayerData &data) { data.Frame = frame; });
}

// Changes the profile alone. The name in the menu's top bar is set separately, through
// menu_.SetTopPlayerName, as the sign-in handlers do.
void AccountManager::SetName(const QString &name)
{
    profile_.write([&name](wire::PlayerData &data) { data.Name = name; });
}

void AccountManager::SetVip(const QString &tier)
{
    profile_.write([&tier](wire::PlayerData &data) { data.Vip = tier; });
}
