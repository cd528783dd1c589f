/*
 * Signs a user in to Google with the OAuth authorization code flow and PKCE, and keeps the refresh
 * token in the credential store. The interactive way opens the browser and listens on a loopback
 * port for the redirect; the silent way refreshes with the stored token. Both go through begin()
 * and startFlow(), and their outcomes, from the flow, the network, the timer or a newer request,
 * end in finish(), which calls the pending callback. signOut() and disconnect() both forget the
 * token, but only disconnect() revokes it.
 */
#include "platform/desktop_google_sign_in.h"

#include "platform/credential_store.h"
#include "platform/device.h"
#include "platform/log.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QOAuthOobReplyHandler>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>

namespace {

QByteArray base64Url(const QByteArray &bytes)
{
    // 32 bytes encode to 44 characters ending in one equals sign; dropping it leaves 43.
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// 32 random bytes: a 43-character verifier, within the 43 to 128 that PKCE allows.
QByteArray newCodeVerifier()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // Filled as 8 values of 4 bytes. The size must stay a multiple of 4, or the last bytes would
    // keep uninitialised memory.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return base64Url(bytes);
}

// The claims of a JWT, unverified: the server checks the signature, the client only reads
// who signed in.
QJsonObject tokenClaims(const QString &token)
{
    const QList<QByteArray> parts = token.toLatin1().split('.');
    // A signed JWT is header.payload.signature. Text with two parts, or a payload that is not a
    // JSON object, gives empty claims, which onGranted() reports as a missing identity token.
    if (parts.size() != 3)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding)).object();
}

} // namespace

DesktopGoogleSignIn::DesktopGoogleSignIn(CredentialStore &credentials, Device &device, QString clientSecret,
    Endpoints endpoints, int timeoutSeconds, QObject *parent)
    : QObject(parent)
    , credentials_(credentials)
    , device_(device)
    , clientSecret_(std::move(clientSecret))
    , endpoints_(std::move(endpoints))
    , timeoutSeconds_(timeoutSeconds)
    , network_(std::make_unique<QNetworkAccessManager>())
    , timeout_(std::make_unique<QTimer>())
{
    // Qt's reply handlers drop a failed token request without a word: the service's own
    // answer ends the sign-in at once instead of at the time-out.
    connect(network_.get(), &QNetworkAccessManager::finished, this, [this](QNetworkReply *reply) {
        // revoke() posts through the same manager, so the URL check keeps its failures from ending
        // a sign-in.
        if (!pending_ || reply->url() != endpoints_.token || reply->error() == QNetworkReply::NoError)
            return;
        const QVariant http = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without a status code no HTTP answer arrived, so the network is reported rather than the
        // service.
        if (!http.isValid()) {
            finish(GoogleSignInResult::failure(GoogleStatus::NetworkError, reply->errorString()));
            return;
        }
        // Peeking leaves the body in place for the reply handler. A 400 reply with the error
        // invalid_grant becomes "HTTP 400 invalid_grant"; a body without that field falls back to
        // Qt's own text.
        const QString error = QJsonDocument::fromJson(reply->peek(reply->bytesAvailable()))
                                  .object()
                                  .value(QLatin1String("error"))
                                  .toString();
        finish(GoogleSignInResult::failure(GoogleStatus::Error,
            QStringLiteral("HTTP %1 %2")
                .arg(http.toInt())
                .arg(error.isEmpty() ? reply->errorString() : error)));
    });
    timeout_->setSingleShot(true);
    connect(timeout_.get(), &QTimer::timeout, this, [this] {
        finish(GoogleSignInResult::failure(GoogleStatus::Timeout, QStringLiteral("the sign-in timed out")));
    });
}

DesktopGoogleSignIn::~DesktopGoogleSignIn() = default;

void DesktopGoogleSignIn::setConfiguration(const GoogleSignInConfiguration &configuration)
{
    // Not copied for each attempt: the client and the scopes are read when a flow starts,
    // requestIdToken only once it is granted.
    configuration_ = configuration;
}

void DesktopGoogleSignIn::signInSilently(Done done)
{
    begin(std::move(done), false);
}

void DesktopGoogleSignIn::signIn(Done done)
{
    begin(std::move(done), true);
}

void DesktopGoogleSignIn::begin(Done done, bool interactive)
{
    // One sign-in at a time: the earlier caller hears that it was interrupted before its callback
    // is replaced.
    if (pending_)
        finish(GoogleSignInResult::failure(
            GoogleStatus::Interrupted, QStringLiteral("another sign-in was started")));
    pending_ = std::move(done);
    // Marks this sign-in's delayed callbacks. If it gets 4, finish() moves the counter to 5, and
    // whatever still holds 4 does nothing.
    const quint64 attempt = ++attempt_;
    if (configuration_.webClientId.isEmpty()) {
        // Reported later, like every completion.
        QTimer::singleShot(0, this, [this, attempt] {
            if (attempt == attempt_)
                finish(GoogleSignInResult::failure(
                    GoogleStatus::DeveloperError, QStringLiteral("no Google Sign-In client is configured")));
        });
        return;
    }
    // The silent way gets a sixth of the time, at least one second: 120 gives 20 seconds, and 4
    // gives 1 instead of 0.
    timeout_->start((interactive ? timeoutSeconds_ : std::max(1, timeoutSeconds_ / 6)) * 1000);
    if (interactive) {
        startFlow(true, {});
        return;
    }
    // The store may answer after this object is gone, or after a time-out or a newer sign-in, so
    // both the pointer and the attempt number are checked.
    QPointer<DesktopGoogleSignIn> self(this);
    credentials_.read(kRefreshTokenKey, [self, attempt](std::optional<QString> token) {
        if (!self || attempt != self->attempt_)
            return;
        if (!token || token->isEmpty()) {
            self->finish(GoogleSignInResult::failure(
                GoogleStatus::InvalidAccount, QStringLiteral("no Google account is remembered")));
            return;
        }
        self->startFlow(false, *token);
    });
}

void DesktopGoogleSignIn::startFlow(bool interactive, const QString &refreshToken)
{
    resetFlow();
    // Sharing network_ lets the handler set up in the constructor see this flow's token replies.
    flow_ = std::make_unique<QOAuth2AuthorizationCodeFlow>(network_.get());
    flow_->setAuthorizationUrl(endpoints_.authorization);
    flow_->setAccessTokenUrl(endpoints_.token);
    flow_->setClientIdentifier(configuration_.webClientId);
    if (!clientSecret_.isEmpty())
        flow_->setClientIdentifierSharedKey(clientSecret_);
    // This scope makes the service return an identity token, without which onGranted() fails the
    // sign-in.
    QStringList scope { QStringLiteral("openid") };
    if (configuration_.requestEmail)
        scope.append(QStringLiteral("email"));
    scope.append(QStringLiteral("profile"));
    flow_->setScope(scope.join(u' '));

    codeVerifier_ = newCodeVerifier();
    // Only the verifier's SHA-256 hash travels through the browser. The verifier follows with the
    // token request and proves that both come from the same client.
    const QByteArray challenge
        = base64Url(QCryptographicHash::hash(codeVerifier_, QCryptographicHash::Sha256));
    // The verifier is captured by value, tying it to this flow. A refresh is a stage of its own
    // and passes through unchanged.
    flow_->setModifyParametersFunction([verifier = codeVerifier_, challenge](QAbstractOAuth::Stage stage,
                                           QMultiMap<QString, QVariant> *params) {
        if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
            params->replace(QStringLiteral("code_challenge"), challenge);
            params->replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            // Asks for a refresh token, which the silent sign-in needs.
            params->replace(QStringLiteral("access_type"), QStringLiteral("offline"));
            // Google may leave out the refresh token for a user who has already agreed, so consent
            // is asked for each time.
            params->replace(QStringLiteral("prompt"), QStringLiteral("consent"));
        } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
            params->replace(QStringLiteral("code_verifier"), verifier);
        }
    });

    connect(flow_.get(), &QAbstractOAuth::granted, this, &DesktopGoogleSignIn::onGranted);
    connect(flow_.get(), &QAbstractOAuth2::error, this,
        [this](const QString &error, const QString &description, const QUrl &) {
            // The user's refusal is a cancellation, which the caller can tell from a failure.
            if (error == QLatin1String("access_denied")) {
                GoogleSignInResult result;
                result.cancelled = true;
                finish(result);
                return;
            }
            finish(GoogleSignInResult::failure(GoogleStatus::Error,
                description.isEmpty() ? error : error + QStringLiteral(": ") + description));
        });

    if (!interactive) {
        // Only the token reply is read: no redirect to listen for.
        replyHandler_ = std::make_unique<QOAuthOobReplyHandler>();
        flow_->setReplyHandler(replyHandler_.get());
        // Must be set before refreshAccessToken(), which sends it.
        flow_->setRefreshToken(refreshToken);
        flow_->refreshAccessToken();
        return;
    }
    // Loopback only: the redirect must not be reachable from another machine.
    auto listener = std::make_unique<QOAuthHttpServerReplyHandler>(QHostAddress(QHostAddress::LocalHost), 0);
    // Port 0 lets the system pick a free port. Listening begins in the constructor, so a failure
    // already shows here.
    if (!listener->isListening()) {
        finish(GoogleSignInResult::failure(
            GoogleStatus::InternalError, QStringLiteral("cannot listen for the sign-in's redirect")));
        return;
    }
    listener->setCallbackText(QStringLiteral("Signed in. You can close this page and return to Felt."));
    replyHandler_ = std::move(listener);
    flow_->setReplyHandler(replyHandler_.get());
    // Connected before grant(), which raises this signal with the address to open.
    connect(flow_.get(), &QAbstractOAuth::authorizeWithBrowser, this, [this](const QUrl &url) {
        if (!device_.openUrl(url))
            finish(GoogleSignInResult::failure(
                GoogleStatus::InternalError, QStringLiteral("cannot open the browser")));
    });
    flow_->grant();
}

void DesktopGoogleSignIn::onGranted()
{
    const QString idToken = flow_->extraTokens().value(QStringLiteral("id_token")).toString();
    const QJsonObject claims = tokenClaims(idToken);
    // Needed even when the caller did not ask for the token, because the email and the name are
    // read from its claims.
    if (idToken.isEmpty() || claims.isEmpty()) {
        finish(GoogleSignInResult::failure(
            GoogleStatus::InternalError, QStringLiteral("the reply carries no identity token")));
        return;
    }
    GoogleSignInResult result;
    result.user.email = claims.value(QLatin1String("email")).toString();
    result.user.displayName = claims.value(QLatin1String("name")).toString();
    if (configuration_.requestIdToken)
        result.user.idToken = idToken;
    // A refresh reply may carry no new refresh token: the one used stays valid.
    if (!flow_->refreshToken().isEmpty()) {
        refreshToken_ = flow_->refreshToken();
        // The outcome is not waited for: if the keyring refuses, this sign-in still succeeds but
        // is not remembered.
        credentials_.write(kRefreshTokenKey, refreshToken_);
    }
    // Set before finish(), so the callback already sees the signed-in state.
    signedIn_ = true;
    finish(result);
}

void DesktopGoogleSignIn::finish(GoogleSignInResult result)
{
    timeout_->stop();
    ++attempt_;
    // Taken out first, and called only after the clean-up, so that the callback can start another
    // sign-in without interrupting itself or losing the new flow.
    Done done = std::exchange(pending_, {});
    // The flow may be on the stack (this runs from its signals): released from the event loop.
    if (flow_)
        flow_.release()->deleteLater();
    if (replyHandler_)
        replyHandler_.release()->deleteLater();
    if (done)
        done(std::move(result));
}

void DesktopGoogleSignIn::resetFlow()
{
    // The flow goes first, as it refers to the handler.
    flow_.reset();
    replyHandler_.reset();
}

void DesktopGoogleSignIn::signOut()
{
    signedIn_ = false;
    // Forgotten at once; kept in memory only for a disconnect to revoke.
    if (!refreshToken_.isEmpty()) {
        revocable_ = std::exchange(refreshToken_, {});
        credentials_.remove(kRefreshTokenKey);
        return;
    }
    // Nothing in memory, as when no sign-in has succeeded since the start: the stored token is
    // read before it is removed, so that a later disconnect can still revoke it.
    QPointer<DesktopGoogleSignIn> self(this);
    credentials_.read(kRefreshTokenKey, [self](const std::optional<QString> &token) {
        if (!self)
            return;
        // A token already held for revoking is not overwritten.
        if (token && self->revocable_.isEmpty())
            self->revocable_ = *token;
        self->credentials_.remove(kRefreshTokenKey);
    });
}

void DesktopGoogleSignIn::disconnect()
{
    signedIn_ = false;
    if (!refreshToken_.isEmpty())
        revocable_ = std::exchange(refreshToken_, {});
    if (!revocable_.isEmpty()) {
        // Emptied as it is handed over, so a second disconnect does not revoke the same token
        // again.
        revoke(std::exchange(revocable_, {}));
        credentials_.remove(kRefreshTokenKey);
        return;
    }
    QPointer<DesktopGoogleSignIn> self(this);
    credentials_.read(kRefreshTokenKey, [self](const std::optional<QString> &token) {
        if (!self)
            return;
        // Looked at again because the read of an earlier signOut() may have filled it in the
        // meantime; otherwise the stored token is revoked.
        const QString revocable = std::exchange(self->revocable_, {});
        self->revoke(revocable.isEmpty() ? token.value_or(QString()) : revocable);
        self->credentials_.remove(kRefreshTokenKey);
    });
}

void DesktopGoogleSignIn::revoke(const QString &token)
{
    if (token.isEmpty())
        return;
    QNetworkRequest request(endpoints_.revoke);
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QUrlQuery body;
    body.addQueryItem(QStringLiteral("token"), token);
    QNetworkReply *reply = network_->post(request, body.toString(QUrl::FullyEncoded).toUtf8());
    // The reply is its own context and captures nothing of this object. A failure is only logged,
    // since the token is forgotten locally either way.
    connect(reply, &QNetworkReply::finished, reply, [reply] {
        if (reply->error() != QNetworkReply::NoError)
            Log::warning(QStringLiteral("Google Sign-In: revoking failed: ") + reply->errorString());
        reply->deleteLater();
    });
}
