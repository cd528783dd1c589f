#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "contracts/static_strings.h"
#include "core/loading_screen_manager.h"
#include "core/poker_manager.h"
#include "core/screen_managers.h"
#include "core/socket_link.h"
#include "platform/clock.h"
#include "platform/credential_store.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/fake_google_sign_in.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 20000;

/// The reference server on a free port, with a database that lives as long as it does.
class ReferenceServer
{
public:
    ReferenceServer()
    {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("node"),
            { QStringLiteral(FELT_SERVER_MAIN), QStringLiteral("--port"), QStringLiteral("0"),
                QStringLiteral("--memory"), QStringLiteral("--bots"), QStringLiteral("0") });
        const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
        const QDeadlineTimer deadline(kWaitMs);
        while (!deadline.hasExpired() && port_.isEmpty() && process_.waitForReadyRead(500)) {
            output_ += QString::fromUtf8(process_.readAll());
            if (const auto match = listening.match(output_); match.hasMatch())
                port_ = match.captured(1);
        }
    }
    ~ReferenceServer()
    {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
    }

    [[nodiscard]] QUrl url() const { return { QStringLiteral("ws://127.0.0.1:") + port_ }; }
    [[nodiscard]] bool listening() const { return !port_.isEmpty(); }
    [[nodiscard]] QString output()
    {
        output_ += QString::fromUtf8(process_.readAll());
        return output_;
    }

private:
    QProcess process_;
    QString output_;
    QString port_;
};

/// One run of the client: a controller on the real Socket.IO client, real preferences in a
/// file and the real keychain; destroying it and making another is a restart.
class Client
{
public:
    Client(const QString &prefsFile, const QUrl &server, Device &device)
        : prefs_(prefsFile)
        , manager_(
              PlatformServices { loop_, prefs_, credentials_, clock_, random_, device, audio_ }, config(),
              [this](const QUrl &address) {
                  SocketOptions options;
                  options.url = address;
                  return std::make_unique<SocketLink>(options, &random_);
              },
              nullptr, &google_)
    {
        manager_.setServerOverride(server);
        manager_.Start();
        // The splash screen's ten seconds, in frames.
        for (int i = 0; i < 39; ++i)
            loop_.step(0.25);
        pumpUntil([this] { return manager_.ClientSocket() != nullptr; });
    }

    ~Client()
    {
        bool closed = false;
        manager_.Disabled2([&closed] { closed = true; });
        pumpUntil([&closed] { return closed; });
        prefs_.save();
    }

    static AppConfig config() { return AppConfig::builtIn(); }

    /// Steps frames and handles events until @p done holds; false on a time-out.
    bool pumpUntil(const std::function<bool()> &done, int timeoutMs = kWaitMs)
    {
        // Frames last as long as the real time between them, as with the app's driver: the
        // server and the keychain answer in real time.
        const QDeadlineTimer deadline(timeoutMs);
        QElapsedTimer frame;
        frame.start();
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QEventLoop events;
            QTimer::singleShot(5, &events, &QEventLoop::quit);
            events.exec();
            loop_.step(double(frame.restart()) / 1000.0);
        }
        return true;
    }

    /// The keychain's value of @p key, read through a store of its own.
    std::optional<QString> stored(const QString &key)
    {
        bool read = false;
        std::optional<QString> value;
        credentials_.read(key, [&](std::optional<QString> v) {
            value = std::move(v);
            read = true;
        });
        pumpUntil([&read] { return read; });
        return value;
    }

    [[nodiscard]] bool atMenu() const
    {
        return manager_.MenuScreen()->shown() && !manager_.LoginScreen()->shown();
    }
    [[nodiscard]] bool atLogin() const
    {
        return manager_.LoginScreen()->shown() && !manager_.MenuScreen()->shown()
            && !manager_.loadingScreenManager()->shown();
    }

    PokerManager &manager() { return manager_; }
    AccountManager &account() { return *manager_.account(); }
    [[nodiscard]] bool keychainAvailable() const { return credentials_.available(); }

private:
    FrameLoop loop_;
    QSettingsPrefs prefs_;
    KeychainCredentialStore credentials_ { QStringLiteral("felt-account-test") };
    SystemClock clock_;
    SeededRandom random_ { quint64(QCoreApplication::applicationPid()) };
    FakeAudioOut audio_;
    FakeGoogleSignIn google_;
    PokerManager manager_;
};

class AccountAgainstServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.listening()) << server.output().toStdString();
        ASSERT_TRUE(dir.isValid());
    }

    [[nodiscard]] std::unique_ptr<Client> start(const QString &prefsName = QStringLiteral("felt.conf"))
    {
        auto client = std::make_unique<Client>(dir.filePath(prefsName), server.url(), device);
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
        LoginEmailCreateWindow &create = *client->account().loginEmailCreateWindow;
        client->account().loginScreenManager->createAccountWindowBtn->press();
        create.regEmailField->setText(email);
        create.regPasswordField->setText(password);
        create.regRPasswordField->setText(password);
        create.submitBtn->press();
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

        LoginEmailWindow &signIn = *client->account().loginEmailWindow;
        client->account().loginScreenManager->signInWindowBtn->press();
        signIn.loginEmailField->setText(email);
        signIn.loginPasswordField->setText(password);
        signIn.submitBtn->press();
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
