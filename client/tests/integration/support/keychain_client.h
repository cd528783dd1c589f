#pragma once

#include "core/poker_manager.h"
#include "platform/clock.h"
#include "platform/credential_store.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_google_sign_in.h"
#include "platform/fake_picture_sources.h"
#include "platform/frame_loop.h"
#include "platform/prefs.h"
#include "platform/random.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class AccountManager;
class Device;
class MenuScreenManager;
class ShopManager;
namespace wire {
struct PlayerData;
}

/// One run of the client: a controller on the real Socket.IO client, real preferences in a
/// file and the real keychain; destroying it and making another on the same file is a
/// restart.
class KeychainClient
{
public:
    static constexpr int kWaitMs = 20000;

    /// @p keychainService names the keychain entries, so that tests do not share them.
    KeychainClient(
        const QString &prefsFile, const QUrl &server, Device &device, const QString &keychainService);
    ~KeychainClient();
    KeychainClient(const KeychainClient &) = delete;
    KeychainClient &operator=(const KeychainClient &) = delete;

    /// Steps frames as long as the real time between them until @p done holds; false on a
    /// time-out.
    bool pumpUntil(const std::function<bool()> &done, int timeoutMs = kWaitMs);

    /// The keychain's value of @p key, read through a store of its own.
    std::optional<QString> stored(const QString &key);

    /// Opens the create-account window from the login screen, fills it in with @p email and
    /// @p password (twice) and submits it; the caller waits for the reply.
    void submitRegistration(const QString &email, const QString &password);
    /// Opens the sign-in window from the login screen, fills it in and submits it; the caller
    /// waits for the reply.
    void submitSignIn(const QString &email, const QString &password);

    [[nodiscard]] bool atMenu() const;
    [[nodiscard]] bool atLogin() const;
    [[nodiscard]] const wire::PlayerData &player() const;

    PokerManager &manager() { return manager_; }
    AccountManager &account();
    ShopManager &shop();
    MenuScreenManager &menu();
    [[nodiscard]] bool keychainAvailable() const { return credentials_.available(); }
    /// The Google Sign-In the account uses: a test completes its sign-ins.
    FakeGoogleSignIn &google() { return google_; }

private:
    FrameLoop loop_;
    QSettingsPrefs prefs_;
    KeychainCredentialStore credentials_;
    SystemClock clock_;
    SeededRandom random_;
    FakeAudioOut audio_;
    FakeGoogleSignIn google_;
    FakeGalleryPicker gallery_;
    FakeCameraCapture camera_;
    PokerManager manager_;
};
