#include "core/server_link.h"

#include "core/dispatch_table.h"
#include "core/loading_screen_manager.h"
#include "core/manager_binding.h"
#include "core/poker_manager.h"
#include "lobby/lobby_manager.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/main_thread_actions.h"
#include "progression/progression_manager.h"
#include "social/social_manager.h"
#include "ui/connection_monitor.h"
#include "wire/password_mask.h"

ServerLink::ServerLink(PokerManager &manager)
    : manager_(manager)
{ }

void ServerLink::attach()
{
    Link &link = *manager_.ClientSocket_;
    MainThreadActions &actions = manager_.mainThreadActions;

    // These run on the connection's thread: a log line and one queued work item each.
    SocketCallbacks callbacks;
    callbacks.connected = [this, &actions] { actions.post([this] { OnSocketConnected(); }); };
    callbacks.disconnected = [this, &actions](const QString &reason) {
        Log::info(QStringLiteral("Socket disconnected: ") + reason);
        actions.post([this] { OnSocketDisconnected(); });
    };
    callbacks.reconnectAttempt = [this, &actions](int attempt) {
        Log::info(QStringLiteral("Reconnect attempt: ") + QString::number(attempt));
        actions.post([this, attempt] { OnReconnectAttempt(attempt); });
    };
    callbacks.error = [this, &actions](const QString &text) {
        Log::error(QStringLiteral("Socket Error: ") + text);
        actions.post([this] { OnSocketError(); });
    };
    // Once the client has given up, the dialog comes back even if the player closed it by a
    // press on the background: nothing else will ever leave "Reconnecting...".
    callbacks.reconnectFailed = [this, &actions] {
        Log::error(QStringLiteral("Reconnection failed"));
        actions.post([this] { manager_.ShowConnectionErrorDialog(); });
    };
    link.setCallbacks(std::move(callbacks));

    link.offAny();
    link.onAny([this](ReceivedEvents &&events) { receive(std::move(events)); });
}

void ServerLink::receive(ReceivedEvents &&events)
{
    {
        // One time stamp and one hand-over to the log's writer for the whole read.
        LogBatch lines(LogLevel::Info);
        for (const ReceivedEvents::Event event : events)
            if (event.name != QLatin1String("ContinueSockets"))
                wire::logReceived(lines, event.name, event.payload);
    }
    // One work item for the whole read, dispatched in the order received. The batch is
    // shared rather than copied: the queue's items must be copyable.
    manager_.mainThreadActions.post(
        [this, batch = std::make_shared<const ReceivedEvents>(std::move(events))] {
            for (const ReceivedEvents::Event event : *batch)
                dispatch(event.name, event.payload);
        });
}

void ServerLink::dispatch(QStringView name, QStringView payload)
{
    Dispatcher<ManagerBinding, PokerManager>::dispatch(manager_, name, payload);
}

void ServerLink::OnSocketConnected()
{
    Log::info(QStringLiteral("Connected to server"));
    manager_.connection_.previousTime2 = manager_.services().clock.nowLocal();
    manager_.connection_.isConnected = true;
    manager_.connectionMonitor_->onConnected();
    // A first connection that comes only after the start-up gave up still needs the tables;
    // during the wait the start-up builds them itself.
    if (manager_.startUpWaitOver_)
        manager_.StartAppActivity();
    manager_.send<wire::RequestEvent::AppInfo>(wire::EmptyObject {});
}

void ServerLink::OnSocketDisconnected()
{
    manager_.connection_.isConnected = false;
    manager_.connectionMonitor_->onDisconnected();
    if (manager_.lobby_)
        manager_.lobby_->OnConnectionLost();
    // Requests in flight may be lost with the connection: their controls are released.
    if (manager_.social_)
        manager_.social_->OnConnectionLost();
    if (manager_.progression_)
        manager_.progression_->OnConnectionLost();
    if (manager_.shop_)
        manager_.shop_->OnConnectionLost();
    manager_.loadingScreenManager_->ShowLoading();
    manager_.loadingScreenManager_->SetLoadingText(QStringLiteral("Reconnecting..."), 20);
}

void ServerLink::OnReconnectAttempt(int attempt)
{
    manager_.loadingScreenManager_->SetLoadingText(
        QStringLiteral("Reconnecting ") + QString::number(attempt), 20);
    if (attempt >= 10)
        manager_.ShowConnectionErrorDialog();
}

void ServerLink::OnSocketError()
{
    manager_.connection_.connectionFailed = true;
    manager_.connectionMonitor_->onDisconnected();
    manager_.loadingScreenManager_->HideLoading();
}
