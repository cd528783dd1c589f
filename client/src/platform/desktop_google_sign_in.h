#pragma once

#include "platform/google_sign_in.h"

#include <QObject>
#include <QUrl>
#include <memory>

class CredentialStore;
class Device;
class QNetworkAccessManager;
class QOAuth2AuthorizationCodeFlow;
class QAbstractOAuthReplyHandler;
class QTimer;

/// @brief Google's OAuth endpoints; a test points them at a local server.
struct GoogleEndpoints
{
    QUrl authorization { QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth") };
    QUrl token { QStringLiteral("https://oauth2.googleapis.com/token") };
    QUrl revoke { QStringLiteral("https://oauth2.googleapis.com/revoke") };
};

/// @brief Google Sign-In on the desktop: OAuth 2.0 for installed apps with Qt Network Auth.
///
/// The interactive sign-in opens the consent page in the system browser, receives the
/// authorization code on a loopback redirect (127.0.0.1, a free port) and exchanges it
/// with a PKCE verifier (S256). The user's e-mail and name come from the identity token.
/// The refresh token is kept only in the credential store; a silent sign-in redeems it
/// for a fresh identity token. Completions run on the thread that owns this object.
class DesktopGoogleSignIn : public QObject, public GoogleSignIn
{
    Q_OBJECT

public:
    using Endpoints = GoogleEndpoints;

    /// @p clientSecret is sent only when not empty (Google's desktop clients have one that
    /// is not confidential). @p timeoutSeconds bounds an interactive sign-in; a silent one
    /// gets a sixth of it.
    DesktopGoogleSignIn(CredentialStore &credentials, Device &device, QString clientSecret = {},
        Endpoints endpoints = {}, int timeoutSeconds = 300, QObject *parent = nullptr);
    ~DesktopGoogleSignIn() override;

    void setConfiguration(const GoogleSignInConfiguration &configuration) override;
    void signInSilently(Done done) override;
    void signIn(Done done) override;
    void signOut() override;
    void disconnect() override;
    [[nodiscard]] bool hasSignedInUser() const override { return signedIn_; }

    /// The credential store key of the refresh token.
    static inline const QString kRefreshTokenKey = QStringLiteral("googleRefreshToken");

private:
    void begin(Done done, bool interactive);
    void startFlow(bool interactive, const QString &refreshToken);
    void onGranted();
    void finish(GoogleSignInResult result);
    void resetFlow();
    void revoke(const QString &token);

    CredentialStore &credentials_;
    Device &device_;
    QString clientSecret_;
    Endpoints endpoints_;
    int timeoutSeconds_;
    GoogleSignInConfiguration configuration_;
    std::unique_ptr<QNetworkAccessManager> network_;
    std::unique_ptr<QAbstractOAuthReplyHandler> replyHandler_;
    std::unique_ptr<QOAuth2AuthorizationCodeFlow> flow_;
    std::unique_ptr<QTimer> timeout_;
    QByteArray codeVerifier_;
    QString refreshToken_; ///< in memory only while a user is signed in
    QString revocable_; ///< signed out, not yet revoked
    Done pending_;
    quint64 attempt_ = 0;
    bool signedIn_ = false;
};
