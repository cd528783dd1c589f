#pragma once

#include "contracts/profile.h"
#include "contracts/subsystem_context.h"
#include "platform/google_sign_in.h"
#include "wire/reply_records.h"

#include <QObject>
#include <QStringList>
#include <optional>

class AccountMenu;
class Label;
class LoginEmailCreateWindow;
class LoginEmailWindow;
class LoginScreenManager;
class Node;

/// @brief Signing in, registering, the session and the player profile.
///
/// Owns the signed-in player's profile: the rest of the client reads it through profile()
/// and changes it only through the ProfileEditing operations. The remembered sign-in lives
/// only in the credential store; preferences hold no secret.
class AccountManager : public QObject, public ProfileEditing
{
    Q_OBJECT

public:
    AccountManager(
        const SubsystemContext &context, GoogleSignIn &google, AccountMenu &menu, QObject *parent = nullptr);
    ~AccountManager() override;

    [[nodiscard]] const Profile &profile() const { return profile_; }

    /// The Google Sign-In web client, from the configuration, and what sign-in asks for.
    QString webClientId;
    GoogleSignInConfiguration configuration;
    /// The last status messages of Google Sign-In, oldest first; at most five.
    QStringList messages;

    LoginScreenManager *loginScreenManager;
    LoginEmailWindow *loginEmailWindow;
    LoginEmailCreateWindow *loginEmailCreateWindow;
    /// The menu's chip balance, where the coin flights land.
    Label *chipsTxt;
    Node *dailyBonusPanel;

    // The login screen and its windows
    void OnLoginWithEmailBtnClicked();
    void OnLoginWithGuestBtnClicked();
    void OnSignInWithGoogleBtnClicked();
    void OnLoginWithFacebookBtnClicked() { }
    void UpdateLoginStatus(const QString &status);
    void ClickLoginWithEmail();
    void ClickLoginEmailBack();
    void ClickLoginCreateAccount();
    void ClickLoginEmailBack2();
    void ClickHaveAnAccount();
    void ClickRegisterSubmit();
    void ClickLoginSubmit();
    /// A guest profile on this device only; the server is not contacted.
    void ClickGuestLogin();

    // Google Sign-In
    void OnSignInSilently();
    void OnGamesSignIn();
    void OnSignOut();
    void OnDisconnect();
    void AddStatusText(const QString &text);

    // The session
    void UpdatePlayerData();
    void ClickLogOut();
    void ShowDailyRewards();
    void ClickDailyOk();

    // Handlers of the received events, named after their events.
    void OnAppInfo(const std::optional<wire::AppInfoDataResponse> &record);
    void OnVerifyUserConnected(const std::optional<wire::VerifyUserResponse> &record);
    void OnAlreadyRegisterdConnected(const std::optional<wire::EmptyData> &record);
    void OnUpdatePlayerData(const std::optional<wire::PlayerData> &record);
    /// A sign-up the server refused (the controller hides the overlay and shows the toast):
    /// the reason goes where the player typed, in place of "Processing...".
    void OnRequestRefused(const wire::Refused &record);
    /// The loading overlay gave up waiting: a "Processing..." no longer holds.
    void OnNoAnswer();

    void SetChips(qint64 chips) override;
    void SetLevelAndXp(qint32 level, qint32 xp) override;
    void SetAvatar(qint32 avatar) override;
    void SetFrame(qint32 frame) override;
    void SetName(const QString &name) override;
    void SetVip(const QString &tier) override;

Q_SIGNALS:
    /// A sign-in reply "yes" was taken in: the profile is filled and the menu shown.
    void signedIn();

private:
    /// The profile with its writer opened to this owner only.
    class OwnedProfile : public Profile
    {
    public:
        using Profile::Profile;
        using Profile::write;
    };

    void startGoogleSignIn(bool games);
    void OnGoogleSignInCompleted(const GoogleSignInResult &result);
    void restoreRememberedSignIn();
    [[nodiscard]] QString randomName(const QString &prefix);
    void bindControls();

    SubsystemContext context_;
    GoogleSignIn &google_;
    AccountMenu &menu_;
    OwnedProfile profile_;
    /// The way of the sign-in in flight ("email", "guest", "google"), written as "login"
    /// when it succeeds; empty for the silent restore, which keeps the stored one.
    QString signInPath_;
    bool missingCredentialsLogged_ = false;
    /// Ends the callbacks of the credential store and the Google service that outlive it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
