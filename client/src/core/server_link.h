#pragma once

#include "net/received_events.h"

#include <QString>

class PokerManager;

/// @brief The connection's callbacks and the dispatch of received events.
///
/// Each callback runs on the connection's thread, writes its log line there and queues one
/// work item on mainThreadActions (for events, one per read of the socket); the item does
/// the real work on the main thread when the frame loop drains the queue.
class ServerLink
{
public:
    explicit ServerLink(PokerManager &manager);

    /// Registers the callbacks on the controller's ClientSocket: connected, disconnected,
    /// reconnect attempt, error, then the any-event callback (exactly once).
    void attach();

    /// Connection thread: logs each event and queues the batch as one work item; the main
    /// thread dispatches its events in order when it drains the queue.
    void receive(ReceivedEvents &&events);

    /// Main thread: one received event, by name (case-sensitive).
    void dispatch(QStringView name, QStringView payload);

    /// The connected handler: log, last contact, isConnected, then "AppInfo".
    void OnSocketConnected();

private:
    void OnSocketDisconnected();
    void OnReconnectAttempt(int attempt);
    void OnSocketError();

    PokerManager &manager_;
};
