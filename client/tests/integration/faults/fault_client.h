#pragma once

#include "core/poker_manager.h"
#include "net/socket_options.h"
#include "platform/clock.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/fake_google_sign_in.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/memory_credential_store.h"
#include "platform/memory_prefs.h"
#include "platform/random.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

class DialogueController;

/// One client on the real Socket.IO client and fake platform services, for the tests that
/// break its server: the connection settings can be shortened before start(), and every
/// toast shown is noted as frames pass.
class FaultClient
{
public:
    static constexpr int kWaitMs = 20000;

    /// @p speed: how many times faster than real time the client's clock runs (the server's
    /// pace scale, inverted).
    explicit FaultClient(SocketOptions options = {}, double speed = 1.0);
    ~FaultClient();
    FaultClient(const FaultClient &) = delete;
    FaultClient &operator=(const FaultClient &) = delete;

    /// Starts the controller against @p server and steps past the splash screen.
    void launch(const QUrl &server);
    /// launch(), then waits for the login screen or the menu.
    [[nodiscard]] bool start(const QUrl &server);
    /// Steps frames in real time until @p done holds; false on a time-out.
    bool pumpUntil(const std::function<bool()> &done, int timeoutMs = kWaitMs);
    /// Steps frames in real time for @p ms.
    void pumpFor(int ms);

    [[nodiscard]] bool atLogin() const;
    [[nodiscard]] bool atMenu() const;
    /// The loading overlay's text while it is shown, else empty.
    [[nodiscard]] QString loadingText() const;
    /// The shared dialog when it is shown, else null.
    [[nodiscard]] DialogueController *dialog() const;
    /// Every toast text shown so far, in order.
    [[nodiscard]] const QStringList &toasts() const { return toasts_; }
    /// Both the log lines and the toasts in one text, for failure messages.
    [[nodiscard]] std::string story() const;

    /// The guest button, then the menu.
    [[nodiscard]] bool signInAsGuest();
    /// Presses the lowest buy-in of the lobby.
    void pressLowestBuyIn();
    /// The lowest buy-in of the lobby, then a seat at a table.
    [[nodiscard]] bool sitAtLowestStake(int timeoutMs = kWaitMs);

    PokerManager &manager() { return *manager_; }
    LogCapture log;
    FakeDevice device;

private:
    void afterFrame();
    void noteToasts();

    SocketOptions options_;
    double speed_;
    FrameLoop loop_;
    MemoryPrefs prefs_;
    MemoryCredentialStore credentials_;
    SystemClock clock_;
    SeededRandom random_;
    FakeAudioOut audio_;
    FakeGoogleSignIn google_;
    std::unique_ptr<PokerManager> manager_;
    QStringList toasts_;
    QList<QPointer<Node>> noted_;
};
