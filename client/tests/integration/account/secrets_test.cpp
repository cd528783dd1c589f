// No secret the player or the server hands the client is ever written down in the clear:
// after the account flows against the reference server (register, sign out, sign in, a
// restart that signs in with the stored token, the guest button, a Google sign-in), every
// log line and every file under the client's private home is searched for each password
// and token it used.
#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "contracts/app_config.h"
#include "contracts/static_strings.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "keychain_client.h"
#include "platform/fake_device.h"
#include "platform/log.h"
#include "reference_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The application's own places under the private home that with_keyring.sh sets up: its
// preferences where QSettings puts them and its log where main() puts it.
QString stateDir()
{
    return QDir::homePath() + QStringLiteral("/state");
}

QString prefsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Felt/felt.conf");
}

class Secrets : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Only a private home may be searched and written: never a developer's own.
        ASSERT_TRUE(qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(QDir::homePath()));
        qputenv("XDG_STATE_HOME", stateDir().toUtf8());
        QDir().mkpath(stateDir() + QStringLiteral("/felt"));
        Log::installSinks(stateDir() + QStringLiteral("/felt/felt.log"));
    }

    std::unique_ptr<KeychainClient> start()
    {
        auto client
            = std::make_unique<KeychainClient>(prefsFile(), server.url(), device, QStringLiteral("felt"));
        EXPECT_TRUE(client->pumpUntil([&client] { return client->atLogin() || client->atMenu(); }))
            << log.lines().join(u'\n').toStdString();
        return client;
    }

    /// Notes the session token the keychain holds now.
    void noteToken(KeychainClient &client)
    {
        const std::optional<QString> token = client.stored(StaticStrings::KEY_LOG_PASSWORD);
        ASSERT_TRUE(token && !token->isEmpty());
        secrets << *token;
    }

    LogCapture log;
    ReferenceServer server;
    FakeDevice device;
    QStringList secrets;
};

TEST_F(Secrets, NoPasswordOrTokenIsInAnyLogLineOrAnyFileTheClientWrote)
{
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    const QString email = QStringLiteral("grace%1@example.com").arg(QCoreApplication::applicationPid());
    const QString password = QStringLiteral("Tr0ub4dor&3-%1").arg(QCoreApplication::applicationPid());
    const QString idToken
        = QStringLiteral("eyJhbGciOiJSUzI1NiJ9.eyJlbWFpbCI6ImdyYWNlIn0.c2lnbmF0dXJlLW9mLXRoZS10b2tlbg");
    secrets << password << idToken << AppConfig::builtIn().guestPassword;
    {
        auto client = start();
        ASSERT_TRUE(client->atLogin());
        ASSERT_TRUE(client->keychainAvailable()) << "the test runs on a private keyring";
        client->submitRegistration(email, password);
        ASSERT_TRUE(client->pumpUntil([&] { return client->atMenu(); }))
            << log.lines().join(u'\n').toStdString();
        noteToken(*client);

        client->manager().settingsPanelManager()->logoutBtn->press();
        ASSERT_TRUE(client->pumpUntil([&] { return client->atLogin(); }));
        client->submitSignIn(email, password);
        ASSERT_TRUE(client->pumpUntil([&] { return client->atMenu(); }))
            << log.lines().join(u'\n').toStdString();
        noteToken(*client);
    }
    {
        // A restart: the stored token signs in, and the server issues a fresh one.
        auto client = start();
        ASSERT_TRUE(client->pumpUntil([&] { return client->atMenu(); }))
            << log.lines().join(u'\n').toStdString();
        noteToken(*client);

        client->manager().settingsPanelManager()->logoutBtn->press();
        ASSERT_TRUE(client->pumpUntil([&] { return client->atLogin(); }));
        client->account().loginScreenManager->guestLoginBtn->press();
        ASSERT_TRUE(client->pumpUntil([&] { return client->atMenu(); }))
            << log.lines().join(u'\n').toStdString();
        noteToken(*client);

        // A Google sign-in whose identity token the server cannot verify (it trusts no
        // issuer here): the token still travels, and must be masked wherever it is logged.
        client->manager().settingsPanelManager()->logoutBtn->press();
        // Signing out starts a fresh connection.
        ASSERT_TRUE(client->pumpUntil(
            [&] { return client->atLogin() && client->manager().connection().isConnected; }));
        const auto registrations
            = [&] { return log.lines(LogLevel::Info).count(QStringLiteral("[SEND] - Event: UserRegister")); };
        const qsizetype before = registrations();
        client->account().configuration.webClientId = QStringLiteral("felt-test.apps.example");
        client->account().OnGamesSignIn();
        GoogleSignInResult google;
        google.user.email = email;
        google.user.displayName = QStringLiteral("Grace");
        google.user.idToken = idToken;
        client->google().finish(google);
        ASSERT_TRUE(client->pumpUntil([&] { return registrations() == before + 1; }));
        ASSERT_TRUE(client->pumpUntil([&] { return !client->manager().loadingScreenManager()->shown(); }));
    }
    secrets.removeDuplicates();
    ASSERT_GE(secrets.size(), 6) << "the password, the identity token, the guest password and the tokens";

    // Every log line written.
    const QStringList lines = log.lines();
    ASSERT_GT(lines.size(), 30);
    for (const QString &line : lines)
        for (const QString &secret : std::as_const(secrets))
            EXPECT_FALSE(line.contains(secret)) << "a log line holds a secret: " << line.toStdString();

    // Every file under the private home, the preferences and the log file among them; the
    // keyring's own file is where the tokens belong, encrypted, and is searched too. The log
    // writer hands lines to the file in batches: all of them are written first.
    Log::flush();
    QStringList searched;
    qint64 bytes = 0;
    QDirIterator files(
        QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray content = file.readAll();
        searched << path;
        bytes += content.size();
        for (const QString &secret : std::as_const(secrets)) {
            EXPECT_FALSE(content.contains(secret.toUtf8())) << path.toStdString() << " holds a secret";
            EXPECT_FALSE(content.contains(
                QByteArray(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2)))
                << path.toStdString() << " holds a secret as UTF-16";
        }
    }
    // The search saw what it had to see: the client's own files, and in them what is not
    // secret (so a search that finds nothing cannot pass for one that found no secret).
    const QString logFile = stateDir() + QStringLiteral("/felt/felt.log");
    ASSERT_TRUE(searched.contains(logFile)) << searched.join(u'\n').toStdString();
    ASSERT_TRUE(searched.contains(prefsFile())) << searched.join(u'\n').toStdString();
    QFile written(logFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray logText = written.readAll();
    EXPECT_GE(logText.count('\n'), lines.size()) << "every line reached the log file";
    EXPECT_TRUE(logText.contains(email.toUtf8())) << "the e-mail, no secret, is found where it was logged";
    EXPECT_TRUE(logText.contains("\"Password\":\"********\""))
        << "the token's place in the sign-in reply, masked";
    std::cout << "searched " << lines.size() << " log lines and " << searched.size() << " files (" << bytes
              << " bytes) for " << secrets.size() << " secrets:\n  "
              << searched.join(QStringLiteral("\n  ")).toStdString() << '\n';
}

} // namespace
