/*
 * Runs one client session on stored state, from the start past the splash screen to a closing that
 * saves the preferences. The submit methods work through the real windows and return right after
 * the press, so the caller has to pump frames before it looks at the screens or the player's data.
 * Server and keychain answers both arrive during that pumping.
 */
#include "keychain_client.h"

#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "core/socket_link.h"
#include "real_time_steps.h"
#include "shop/shop_manager.h"

#include <QCoreApplication>

// The random source is seeded with the process id, so test processes running side by side draw
// different values, while a second client in the same process starts from the same seed.
KeychainClient::KeychainClient(
    const QString &prefsFile, const QUrl &server, Device &device, const QString &keychainService)
    : prefs_(prefsFile)
    , credentials_(keychainService)
    , random_(quint64(QCoreApplication::applicationPid()))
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
    // Set before Start, so that the client connects to the test's server from the beginning.
    manager_.setServerOverride(server);
    // The steps after this do not wait for real time: 39 of 0.25 s move the client on by 9.75 s at
    // once.
    manager_.Start();
    // The splash screen's ten seconds, in frames.
    for (int i = 0; i < 39; ++i)
        loop_.step(0.25);
}

KeychainClient::~KeychainClient()
{
    bool closed = false;
    manager_.Disabled2([&closed] { closed = true; });
    pumpUntil([&closed] { return closed; });
    // Saved after the closing, so that preferences changed during it reach the file for the next
    // run, even when the wait timed out.
    prefs_.save();
}

bool KeychainClient::pumpUntil(const std::function<bool()> &done, int timeoutMs)
{
    return stepInRealTime(loop_, done, timeoutMs);
}

// The store answers through a callback, so frames are pumped until it has run. The result is also
// empty when no answer comes within kWaitMs.
std::optional<QString> KeychainClient::stored(const QString &key)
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

bool KeychainClient::atMenu() const
{
    // While both the menu and the login screen are shown, neither atMenu nor atLogin holds, so a
    // wait on either lasts until the change of screens is complete.
    return manager_.MenuScreen()->shown() && !manager_.LoginScreen()->shown();
}

void KeychainClient::submitRegistration(const QString &email, const QString &password)
{
    LoginEmailCreateWindow &create = *manager_.loginEmailCreateWindow();
    manager_.loginScreenManager()->createAccountWindowBtn->press();
    create.regEmailField->setText(email);
    create.regPasswordField->setText(password);
    create.regRPasswordField->setText(password);
    create.submitBtn->press();
}

void KeychainClient::submitSignIn(const QString &email, const QString &password)
{
    LoginEmailWindow &window = *manager_.loginEmailWindow();
    manager_.loginScreenManager()->signInWindowBtn->press();
    window.loginEmailField->setText(email);
    window.loginPasswordField->setText(password);
    window.submitBtn->press();
}

bool KeychainClient::atLogin() const
{
    return manager_.LoginScreen()->shown() && !manager_.MenuScreen()->shown()
        && !manager_.loadingScreenManager()->shown();
}

// This hands out a reference, so copy a value that is to be compared across a pump.
const wire::PlayerData &KeychainClient::player() const
{
    return manager_.account()->profile().myPlayerData();
}

AccountManager &KeychainClient::account()
{
    return *manager_.account();
}

ShopManager &KeychainClient::shop()
{
    return *manager_.shop();
}

MenuScreenManager &KeychainClient::menu()
{
    return *manager_.menuScreenManager();
}
