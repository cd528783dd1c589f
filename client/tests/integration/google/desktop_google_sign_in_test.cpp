/*
 * Runs the desktop Google sign-in against a loopback HTTP server that plays the token and revoke
 * endpoints, and a fake browser that answers the consent page. A test queues the endpoint's
 * replies, starts a request, and calls waitFor(), which turns the event loop and lets the
 * credential store answer until the result or the expected request is there. Clients built by
 * make() share the fixture's store, browser and endpoint, so a second client finds the refresh
 * token that the first one left.
 */
#include "platform/desktop_google_sign_in.h"
#include "platform/fake_device.h"
#include "platform/memory_credential_store.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// URL-safe alphabet without padding, the form shared by JWT parts and the PKCE challenge, so one
// helper serves for building tokens and for recomputing the challenge.
QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// An unsigned JWT with these claims: the client reads it, the server would verify it.
QString idToken(const QString &email, const QString &name)
{
    const QByteArray header = base64Url(R"({"alg":"RS256","kid":"k1"})");
    const QByteArray claims = base64Url(QJsonDocument(
        QJsonObject { { "email", email }, { "name", name },
            { "aud", "client-1" } }).toJson(QJsonDocument::Compact));
    // The third part is a constant, so equal arguments give equal tokens and a test can compare
    // the whole string.
    return QString::fromLatin1(header + '.' + claims + ".c2lnbmF0dXJl");
}

/// A token endpoint on loopback: answers each form POST with the next queued reply.
class TokenEndpoint
{
public:
    TokenEndpoint()
    {
        // Port 0 lets the system pick a free port, which url() reads back.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // One signal may stand for several waiting connections, so the queue is drained until
            // it returns null.
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    [[nodiscard]] QUrl url(const QString &path) const
    {
        return { QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(path) };
    }

    // Taken from the front, one for each request; once the list is empty the answer is an empty
    // JSON object.
    QList<QJsonObject> replies;
    /// The HTTP status of the next reply.
    int status = 200;
    // Decoded form bodies in order of arrival. The path is not kept, so tests tell a token request
    // from a revocation by its fields.
    QList<QUrlQuery> requests;

private:
    // Called on every readyRead, and returns without answering until the header and the whole body
    // have arrived.
    void serve(QTcpSocket *socket)
    {
        // Kept per socket between calls, because a request may come in several pieces.
        QByteArray &buffer = buffers_[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Stays 0 when there is no Content-Length header, so such a request is complete at the
        // blank line. The 15 skipped below is the length of the header's name with its colon, and
        // trimming drops the trailing carriage return.
        qsizetype length = 0;
        for (const QByteArray &line : buffer.left(headerEnd).split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        // The 4 is the blank line's own "\r\n\r\n": with headerEnd at 120 and a length of 80,
        // nothing is answered before 204 bytes are in.
        if (buffer.size() < headerEnd + 4 + length)
            return;
        requests.append(QUrlQuery(QString::fromUtf8(buffer.mid(headerEnd + 4, length))));
        // Ends the life of the buffer reference above, so the body has to be decoded before this.
        buffers_.remove(socket);
        const QByteArray body = QJsonDocument(replies.isEmpty() ? QJsonObject() : replies.takeFirst())
                                    .toJson(QJsonDocument::Compact);
        // The status is not reset after a reply: a test that sets 400 gets it for all later
        // replies too.
        socket->write("HTTP/1.1 " + QByteArray::number(status)
            + " X\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes only after the pending reply is written; the disconnected signal then deletes the
        // socket.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QTcpSocket *, QByteArray> buffers_;
};

/// The system browser: remembers the consent page it was asked to open and, as the player,
/// lets the page redirect to the app's loopback address with what the page would answer.
class Browser : public FakeDevice
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened = url;
        return FakeDevice::openUrl(url);
    }

    // Only starts the request. The app's listener and this reply both need the event loop, so a
    // waitFor() has to follow.
    void redirect(const QList<std::pair<QString, QString>> &answer)
    {
        const QUrlQuery page(opened);
        // The address is percent-encoded inside the consent page's query and must be fully decoded
        // before it can be parsed as a URL.
        QUrl target(page.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        QUrlQuery query;
        for (const auto &[key, value] : answer)
            query.addQueryItem(key, value);
        // Hands back the state the client put in the consent page's address, as an authorization
        // server does, so the client can match the answer to its request.
        query.addQueryItem(QStringLiteral("state"), page.queryItemValue(QStringLiteral("state")));
        target.setQuery(query);
        QNetworkReply *reply = network_.get(QNetworkRequest(target));
        QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }

    QUrl opened;

private:
    QNetworkAccessManager network_;
};

class DesktopGoogle : public ::testing::Test
{
protected:
    // Each call gives a client with no memory of earlier ones; what carries over is in the shared
    // store. Passing an empty clientId sets up the unconfigured case.
    [[nodiscard]] std::unique_ptr<DesktopGoogleSignIn> make(
        const QString &clientId = QStringLiteral("client-1"))
    {
        GoogleEndpoints endpoints;
        endpoints.authorization = QUrl(QStringLiteral("https://accounts.example/auth"));
        endpoints.token = tokens.url(QStringLiteral("token"));
        endpoints.revoke = tokens.url(QStringLiteral("revoke"));
        auto google = std::make_unique<DesktopGoogleSignIn>(credentials, browser, QString(), endpoints, 30);
        google->setConfiguration({ clientId, true, true, true });
        return google;
    }

    /// Handles events until @p done holds (the credential store's answers included).
    bool waitFor(const std::function<bool()> &done)
    {
        // Gives up after 15 seconds. The condition is tested first, so one that already holds
        // returns without handling any event, and once more at the end, so the return value tells
        // success from a timeout.
        const QDeadlineTimer deadline(15000);
        while (!done() && !deadline.hasExpired()) {
            QEventLoop events;
            QTimer::singleShot(5, &events, &QEventLoop::quit);
            events.exec();
            credentials.runPending();
        }
        return done();
    }

    // An empty refresh leaves the field out of the reply, as when a refresh grant issues no new
    // refresh token.
    void queueTokens(const QString &refresh)
    {
        QJsonObject reply { { "access_token", "access-1" }, { "token_type", "Bearer" },
            { "expires_in", 3600 },
            { "id_token", idToken(QStringLiteral("ada@example.com"), QStringLiteral("Ada L")) } };
        if (!refresh.isEmpty())
            reply.insert("refresh_token", refresh);
        tokens.replies.append(reply);
    }

    TokenEndpoint tokens;
    Browser browser;
    MemoryCredentialStore credentials;
    std::optional<GoogleSignInResult> result;
    // Only stores the answer. Reset result before a second sign-in in the same test, or waitFor()
    // returns at once on the old one.
    GoogleSignIn::Done done = [this](GoogleSignInResult r) { result = std::move(r); };
};

TEST_F(DesktopGoogle, InteractiveSignInUsesPkceOnALoopbackRedirectAndKeepsTheRefreshTokenInTheStore)
{
    auto google = make();
    queueTokens(QStringLiteral("refresh-1"));
    google->signIn(done);
    ASSERT_TRUE(waitFor([this] { return !browser.opened.isEmpty(); }));

    const QUrlQuery page(browser.opened);
    EXPECT_EQ(page.queryItemValue("client_id"), QStringLiteral("client-1"));
    EXPECT_EQ(page.queryItemValue("code_challenge_method"), QStringLiteral("S256"));
    EXPECT_TRUE(
        page.queryItemValue("scope", QUrl::FullyDecoded).split(u' ').contains(QStringLiteral("email")));
    const QUrl redirect(page.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    EXPECT_EQ(redirect.host(), QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(result.has_value());

    browser.redirect({ { QStringLiteral("code"), QStringLiteral("code-7") } });
    ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
    ASSERT_FALSE(result->failed) << result->errors.value(0).message.toStdString();
    EXPECT_FALSE(result->cancelled);
    EXPECT_EQ(result->user.email, QStringLiteral("ada@example.com"));
    EXPECT_EQ(result->user.displayName, QStringLiteral("Ada L"));
    EXPECT_EQ(result->user.idToken, idToken(QStringLiteral("ada@example.com"), QStringLiteral("Ada L")));
    EXPECT_TRUE(google->hasSignedInUser());

    // The code went back with the verifier whose hash the consent page was shown.
    ASSERT_EQ(tokens.requests.size(), 1);
    const QUrlQuery exchange = tokens.requests[0];
    EXPECT_EQ(exchange.queryItemValue("grant_type"), QStringLiteral("authorization_code"));
    EXPECT_EQ(exchange.queryItemValue("code", QUrl::FullyDecoded), QStringLiteral("code-7"));
    const QByteArray verifier = exchange.queryItemValue("code_verifier").toLatin1();
    // PKCE sets 43 characters as the shortest verifier.
    EXPECT_GE(verifier.size(), 43);
    EXPECT_EQ(base64Url(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)),
        page.queryItemValue("code_challenge").toLatin1());
    EXPECT_EQ(credentials.values().value(DesktopGoogleSignIn::kRefreshTokenKey), QStringLiteral("refresh-1"));

    // A later run signs in silently with the stored refresh token.
    result.reset();
    // A fresh client has nobody signed in, so the refresh token it sends can only come from the
    // store.
    auto later = make();
    queueTokens({});
    later->signInSilently(done);
    ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
    ASSERT_FALSE(result->failed) << result->errors.value(0).message.toStdString();
    EXPECT_EQ(result->user.email, QStringLiteral("ada@example.com"));
    EXPECT_FALSE(result->user.idToken.isEmpty());
    ASSERT_EQ(tokens.requests.size(), 2);
    EXPECT_EQ(tokens.requests[1].queryItemValue("grant_type"), QStringLiteral("refresh_token"));
    EXPECT_EQ(tokens.requests[1].queryItemValue("refresh_token"), QStringLiteral("refresh-1"));

    // Disconnecting revokes that token and forgets it.
    later->signOut();
    // Comes after signOut() on purpose: the refresh token must still be available for revocation
    // once the user has signed out.
    later->disconnect();
    ASSERT_TRUE(waitFor([this] { return tokens.requests.size() == 3; }));
    EXPECT_EQ(tokens.requests[2].queryItemValue("token"), QStringLiteral("refresh-1"));
    EXPECT_FALSE(credentials.values().contains(DesktopGoogleSignIn::kRefreshTokenKey));
    EXPECT_FALSE(later->hasSignedInUser());
}

// No token reply is queued, since a declined consent brings no code to exchange.
TEST_F(DesktopGoogle, DeclinedConsentIsACancellation)
{
    auto google = make();
    google->signIn(done);
    ASSERT_TRUE(waitFor([this] { return !browser.opened.isEmpty(); }));
    browser.redirect({ { QStringLiteral("error"), QStringLiteral("access_denied") } });
    ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
    EXPECT_TRUE(result->cancelled);
    EXPECT_FALSE(google->hasSignedInUser());
}

// Without a client id both ways of signing in give DeveloperError; with one but no stored refresh
// token, the silent way gives InvalidAccount.
TEST_F(DesktopGoogle, FailuresCarryTheServiceStatus)
{
    struct Case
    {
        QString clientId;
        bool silent;
        GoogleStatus status;
    };
    for (const Case &c : { Case { QString(), false, GoogleStatus::DeveloperError },
             Case { QString(), true, GoogleStatus::DeveloperError },
             Case { QStringLiteral("client-1"), true, GoogleStatus::InvalidAccount } }) {
        SCOPED_TRACE(int(c.status));
        result.reset();
        auto google = make(c.clientId);
        c.silent ? google->signInSilently(done) : google->signIn(done);
        // The callback must come later from the event loop, so a caller can finish its own work
        // before the result arrives.
        EXPECT_FALSE(result.has_value()) << "never inside the call";
        ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
        EXPECT_TRUE(result->failed);
        ASSERT_EQ(result->errors.size(), 1);
        EXPECT_EQ(result->errors[0].status, c.status);
        // These failures are all found before the consent page would be opened.
        EXPECT_TRUE(browser.opened.isEmpty());
    }
}

TEST_F(DesktopGoogle, ARefusedRefreshTokenFailsAtOnceWithTheServicesError)
{
    // Stored before the sign-in starts, so the client has a token to send and the refusal comes
    // from the endpoint, not from an empty store.
    credentials.write(DesktopGoogleSignIn::kRefreshTokenKey, QStringLiteral("revoked"));
    tokens.status = 400;
    tokens.replies.append(QJsonObject { { "error", "invalid_grant" } });
    auto google = make();
    google->signInSilently(done);
    ASSERT_TRUE(waitFor([this] { return result.has_value(); }));
    ASSERT_TRUE(result->failed);
    EXPECT_EQ(result->errors.value(0).status, GoogleStatus::Error);
    EXPECT_TRUE(result->errors.value(0).message.contains(QStringLiteral("invalid_grant")));
    EXPECT_FALSE(google->hasSignedInUser());
}

} // namespace
