#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "core/loading_screen_manager.h"
#include "core/poker_manager.h"
#include "core/screen_managers.h"
#include "core/socket_link.h"
#include "platform/clock.h"
#include "platform/credential_store.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/fake_google_sign_in.h"
#include "platform/fake_picture_sources.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "shop/shop_manager.h"
#include "ui/dialogue_controller.h"
#include "ui/ui_manager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 20000;

/// The reference server on a free port with an in-memory database, for the whole test.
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

/// One run of the client on the real connection, preferences file and keychain; a new
/// one on the same file is a restart.
class Client
{
public:
    Client(const QString &prefsFile, const QUrl &server, Device &device)
        : prefs_(prefsFile)
        , manager_(
              PlatformServices { loop_, prefs_, credentials_, clock_, random_, device, audio_ },
              AppConfig::builtIn(),
              [this](const QUrl &address) {
                  SocketOptions options;
                  options.url = address;
                  return std::make_unique<SocketLink>(options, &random_);
              },
              nullptr, &google_, PictureSources { &gallery_, &camera_ })
    {
        manager_.setServerOverride(server);
        manager_.Start();
        for (int i = 0; i < 39; ++i)
            loop_.step(0.25);
    }

    ~Client()
    {
        bool closed = false;
        manager_.Disabled2([&closed] { closed = true; });
        pumpUntil([&closed] { return closed; });
        prefs_.save();
    }

    /// Steps frames as long as the real time between them until @p done holds.
    bool pumpUntil(const std::function<bool()> &done, int timeoutMs = kWaitMs)
    {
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

    [[nodiscard]] bool atMenu() const
    {
        return manager_.MenuScreen()->shown() && !manager_.LoginScreen()->shown();
    }
    [[nodiscard]] const wire::PlayerData &player() const
    {
        return manager_.account()->profile().myPlayerData();
    }

    PokerManager &manager() { return manager_; }
    ShopManager &shop() { return *manager_.shop(); }
    MenuScreenManager &menu() { return *manager_.menuScreenManager(); }

private:
    FrameLoop loop_;
    QSettingsPrefs prefs_;
    KeychainCredentialStore credentials_ { QStringLiteral("felt-shop-test") };
    SystemClock clock_;
    SeededRandom random_ { quint64(QCoreApplication::applicationPid()) };
    FakeAudioOut audio_;
    FakeGoogleSignIn google_;
    FakeGalleryPicker gallery_;
    FakeCameraCapture camera_;
    PokerManager manager_;
};

QString frameShown(const AvatarItem &view)
{
    const auto *frame = qobject_cast<Picture *>(view.AvatarFrameParent->childAt(0));
    return frame ? frame->source() : QString();
}

TEST(ShopAgainstServer, ABoughtFrameIsOwnedAfterTheRefreshWornWhenChosenAndStillWornAfterARestart)
{
    LogCapture log;
    ReferenceServer server;
    ASSERT_TRUE(server.listening()) << server.output().toStdString();
    QTemporaryDir dir;
    FakeDevice device;
    const QString prefsFile = dir.filePath(QStringLiteral("felt.conf"));
    const QString email = QStringLiteral("shopper%1@example.com").arg(QCoreApplication::applicationPid());
    const QString password = QStringLiteral("frames and chips 7");
    constexpr qint32 kFrame = 7;
    QString wornFrame;
    {
        Client client(prefsFile, server.url(), device);
        // Connected, and the server's answer to the start-up leaves the login screen free.
        ASSERT_TRUE(client.pumpUntil([&] {
            return client.manager().LoginScreen()->shown()
                && !client.manager().loadingScreenManager()->shown();
        }));
        LoginEmailCreateWindow &create = *client.manager().loginEmailCreateWindow();
        create.regEmailField->setText(email);
        create.regPasswordField->setText(password);
        create.regRPasswordField->setText(password);
        create.submitBtn->press();
        ASSERT_TRUE(client.pumpUntil([&] { return client.atMenu(); }))
            << log.lines().join(u'\n').toStdString();

        // Buy the frame in the shop.
        client.shop().ClickShopBtn();
        RowList *frames = client.shop().shopPanelManager->ShopFramesList;
        ShopItem *article = nullptr;
        for (Node *row : frames->rows())
            if (auto *item = qobject_cast<ShopItem *>(row); item && item->itemData.coinReward == kFrame)
                article = item;
        ASSERT_NE(article, nullptr);
        article->ItemButton->press();
        auto *dialog = qobject_cast<DialogueController *>(client.manager().uiManager()->dialogueObject());
        ASSERT_NE(dialog, nullptr);
        dialog->confirmButton()->press();
        const auto owned = [&] {
            const wire::Int32Array &list = client.player().OwnFrames;
            return list && list->contains(kFrame);
        };
        ASSERT_TRUE(client.pumpUntil(owned)) << server.output().toStdString();
        client.shop().ClickShopBackBtn();

        // Choose it in the customization panel.
        client.menu().profileAvatarBtn->press();
        client.menu().avatarEditBtn->press();
        AvatarCustomizationPanelManager &panel = *client.shop().avatarCustomizationPanelManager;
        panel.AvatarFrameTabButton->press();
        CustomizationRow *choice = nullptr;
        for (int i = 0; i < panel.avatarFrameList->count(); ++i)
            if (panel.avatarFrameList->at<CustomizationRow>(i)->number == kFrame)
                choice = panel.avatarFrameList->at<CustomizationRow>(i);
        ASSERT_NE(choice, nullptr);
        choice->AvatarButton->press();
        EXPECT_EQ(client.player().Frame, kFrame);
        wornFrame = client.menu().GetAvatarFrameObject(kFrame);
        EXPECT_EQ(frameShown(*client.menu().MenuTopAvatarItem), wornFrame);
        ASSERT_TRUE(client.pumpUntil([&] { return !client.menu().avatarCustomizationPanel->shown(); }));

        // The server's own profile, asked after the choice went out, wears it too.
        log.clear();
        client.manager().account()->UpdatePlayerData();
        ASSERT_TRUE(client.pumpUntil([&] {
            const QStringList lines = log.lines(LogLevel::Info);
            return std::any_of(lines.begin(), lines.end(),
                [](const QString &line) { return line.startsWith(QLatin1String("New Player data found:")); });
        }));
        EXPECT_EQ(client.player().Frame, kFrame);
    }
    {
        Client client(prefsFile, server.url(), device);
        ASSERT_TRUE(client.pumpUntil([&] { return client.atMenu(); }))
            << log.lines().join(u'\n').toStdString();
        EXPECT_EQ(client.player().Email, email);
        EXPECT_EQ(client.player().Frame, kFrame);
        EXPECT_EQ(frameShown(*client.menu().MenuTopAvatarItem), wornFrame);
    }
}

} // namespace
