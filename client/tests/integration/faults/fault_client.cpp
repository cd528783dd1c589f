/*
 * Drives a whole PokerManager over real sockets and fake platform services, by stepping frames
 * until a condition on its screens holds. The waits go through pumpUntil(), whose hook after each
 * frame runs pending credential answers and records new toasts. launch() or start() must come
 * before the sign-in and seating helpers, which press the game's own buttons and then pump.
 */
#include "fault_client.h"

#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "core/loading_screen_manager.h"
#include "core/socket_link.h"
#include "lobby/lobby_manager.h"
#include "real_time_steps.h"
#include "table/table_manager.h"
#include "ui/dialogue_controller.h"
#include "ui/toast_message.h"
#include "ui/ui_manager.h"

#include <QCoreApplication>
#include <QElapsedTimer>

FaultClient::FaultClient(SocketOptions options, double speed)
    : options_(std::move(options))
    , speed_(speed)
    , random_(quint64(QCoreApplication::applicationPid()))
{
    manager_ = std::make_unique<PokerManager>(
        PlatformServices { loop_, prefs_, credentials_, clock_, random_, device, audio_ },
        AppConfig::builtIn(),
        [this](const QUrl &address) {
            // Each link gets its own copy of the options, so the caller's delays are kept and only
            // the address changes.
            SocketOptions options = options_;
            options.url = address;
            return std::make_unique<SocketLink>(options, &random_);
        },
        nullptr, &google_);
}

FaultClient::~FaultClient()
{
    bool closed = false;
    // The close is reported through a callback, so frames must keep running; after 5 seconds
    // destruction goes ahead anyway.
    manager_->Disabled2([&closed] { closed = true; });
    pumpUntil([&closed] { return closed; }, 5000);
}

void FaultClient::launch(const QUrl &server)
{
    manager_->setServerOverride(server);
    manager_->Start();
    // The splash screen's ten seconds, in frames.
    for (int i = 0; i < 39; ++i)
        loop_.step(0.25);
}

bool FaultClient::start(const QUrl &server)
{
    launch(server);
    return pumpUntil([this] { return atLogin() || atMenu(); });
}

bool FaultClient::pumpUntil(const std::function<bool()> &done, int timeoutMs)
{
    return stepInRealTime(
        loop_, done, timeoutMs, { .speed = speed_, .eventsMs = 4, .afterFrame = [this] { afterFrame(); } });
}

void FaultClient::pumpFor(int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The time-out is a second longer than the condition needs, so the condition normally ends the
    // wait.
    pumpUntil([&elapsed, ms] { return elapsed.elapsed() >= ms; }, ms + 1000);
}

void FaultClient::afterFrame()
{
    // The store answers as a keychain would: later, here after the frame.
    credentials_.runPending();
    noteToasts();
}

void FaultClient::noteToasts()
{
    // A toast is made per message and shown under the canvas; its text is set once.
    const Node *canvas = manager_->Canvas();
    if (!canvas)
        return;
    // Destroyed toasts leave null pointers here. Identity is compared, not text, so two toasts
    // with the same words are both recorded.
    noted_.removeAll(nullptr);
    for (Node *child : canvas->childNodes()) {
        auto *toast = qobject_cast<ToastMessage *>(child);
        if (!toast || !toast->shown() || noted_.contains(toast))
            continue;
        noted_.append(toast);
        toasts_ << toast->toastText()->text();
    }
}

// The overlay must be gone too, so a screen still covered by loading counts as neither login nor
// menu.
bool FaultClient::atLogin() const
{
    return manager_->LoginScreen()->shown() && !manager_->MenuScreen()->shown()
        && !manager_->loadingScreenManager()->shown();
}

bool FaultClient::atMenu() const
{
    return manager_->MenuScreen()->shown() && !manager_->LoginScreen()->shown()
        && !manager_->loadingScreenManager()->shown();
}

QString FaultClient::loadingText() const
{
    const LoadingScreenManager &loading = *manager_->loadingScreenManager();
    return loading.shown() ? loading.loadingTxt->text() : QString();
}

DialogueController *FaultClient::dialog() const
{
    auto *dialog = qobject_cast<DialogueController *>(manager_->uiManager()->dialogueObject());
    return dialog && dialog->shown() ? dialog : nullptr;
}

std::string FaultClient::story() const
{
    return (log.lines().join(u'\n') + QStringLiteral("\ntoasts: ") + toasts_.join(QStringLiteral(" | ")))
        .toStdString();
}

bool FaultClient::signInAsGuest()
{
    if (!atLogin())
        return false;
    manager_->account()->loginScreenManager->guestLoginBtn->press();
    return pumpUntil([this] { return atMenu(); });
}

void FaultClient::pressLowestBuyIn()
{
    LobbyManager &lobby = *manager_->lobby();
    lobby.buyInPanel->setShown(true);
    // With no buy-in items listed nothing is pressed, and sitAtLowestStake() then waits for a seat
    // until its time-out.
    if (auto *lowest = lobby.buyInPanel->buyInItems->at<BuyInItem>(0))
        lowest->BuyInButton->press();
}

bool FaultClient::sitAtLowestStake(int timeoutMs)
{
    pressLowestBuyIn();
    const TableManager &table = *manager_->table();
    return pumpUntil(
        [&table] { return table.Players[0]->shown() && table.Players[0]->ActualSeat == table.you; },
        timeoutMs);
}
