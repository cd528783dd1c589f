#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "contracts/static_strings.h"
#include "core/screen_managers.h"
#include "keychain_client.h"
#include "platform/fake_device.h"
#include "platform/log.h"
#include "reference_server.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class AccountAgainstServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listening()) << server.output().toStdString();
        ASSERT_TRUE(dir.isValid());
    }

    [[nodiscard]] std::unique_ptr<KeychainClient> start(
        const QString &prefsName = QStringLiteral("felt.conf"))
    {
        auto client = std::make_unique<KeychainClient>(
            dir.filePath(prefsName), server.url(), device, QStringLiteral("felt-account-test"));
        client->pumpUntil([&client] { return client->manager().ClientSocket() != nullptr; });
        const bool answered = client->pumpUntil([&client] { return client->atLogin() || client->atMenu(); });
        EXPECT_TRUE(answered) << log.lines().join(u'\n').toStdString();
        return client;
    }

    LogCapture log;
    ReferenceServer server;
    QTemporaryDir dir;
    FakeDevice device;
};

TEST_F(AccountAgainstServer, RegisterSignOutSignInThenRestartSignsInSilentlyWithTheStoredToken)
{
    const QString email = QStringLiteral("ada%1@example.com").arg(QCoreApplication::applicationPid());
    const QString password = QStringLiteral("correct horse 42");
    {
        auto client = start();
        ASSERT_TRUE(client->atLogin());
        client->submitRegistration(email, password);
        ASSERT_TRUE(client->pumpUntil([&] { return client->atMenu(); }))
            << log.lines().join(u'\n').toStdString();
        EXPECT_EQ(client->account().profile().myPlayerData().Email, email);
        ASSERT_TRUE(client->keychainAvailable()) << "the test runs on a private keyring";
        const std::optional<QString> token = client->stored(StaticStrings::KEY_LOG_PASSWORD);
        ASSERT_TRUE(token.has_value());
        EXPECT_NE(*token, password) << "the server answers with a session token, not the password";

        client->manager().settingsPanelManager()->logoutBtn->press();
        ASSERT_TRUE(client->pumpUntil([&] { return client->atLogin(); }));
        EXPECT_FALSE(client->stored(StaticStrings::KEY_LOG_EMAIL).has_value());
        EXPECT_FALSE(client->stored(StaticStrings::KEY_LOG_PASSWORD).has_value());

        client->submitSignIn(email, password);
        ASSERT_TRUE(client->pumpUntil([&] { return client->atMenu(); }))
            << log.lines().join(u'\n').toStdString();
        EXPECT_EQ(client->stored(StaticStrings::KEY_LOG_EMAIL), email);
    }
    log.clear();
    {
        auto client = start();
        ASSERT_TRUE(client->pumpUntil([&] { return client->atMenu(); }))
            << log.lines().join(u'\n').toStdString();
        EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Looged in user")));
        EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Starting Game Activity")));
        EXPECT_EQ(client->account().profile().myPlayerData().Email, email);
    }
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(password)) << line.toStdString();
    EXPECT_FALSE(server.output().contains(password));
}

TEST_F(AccountAgainstServer, TheGuestButtonTwiceOnOneDeviceReachesTheSameAccount)
{
    auto client = start(QStringLiteral("guest.conf"));
    ASSERT_TRUE(client->atLogin());
    client->account().loginScreenManager->guestLoginBtn->press();
    ASSERT_TRUE(client->pumpUntil([&] { return client->atMenu(); })) << log.lines().join(u'\n').toStdString();
    const qint32 first = client->account().profile().myPlayerData().ID;
    EXPECT_GT(first, 0);
    EXPECT_EQ(client->account().profile().myPlayerData().Guest, QStringLiteral("true"));

    client->account().ClickLogOut();
    ASSERT_TRUE(client->pumpUntil([&] { return client->atLogin(); }));
    client->account().loginScreenManager->guestLoginBtn->press();
    ASSERT_TRUE(client->pumpUntil([&] { return client->atMenu(); }));
    EXPECT_EQ(client->account().profile().myPlayerData().ID, first);
}

} // namespace
