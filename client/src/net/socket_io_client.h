#pragma once

#include "net/socket_options.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

class Connection;
class QEventLoop;
class Random;

/// @brief Our Socket.IO 5 client (Engine.IO 4, WebSocket only) on a thread of its own.
///
/// Created and used on one thread (the main thread); every call returns at once and is
/// carried out in order on the connection thread, where the QWebSocket lives and where the
/// callbacks are raised. Requests made while the connection is down are dropped, not
/// queued: a stale table action must never reach the server later.
class SocketIOClient
{
public:
    /// @p random seeds the back-off jitter: it is read once, here, so that it may be shared
    /// with the rest of the caller's thread. When null the seed comes from the system.
    explicit SocketIOClient(SocketOptions options, Random *random = nullptr);
    /// Cuts the connection (a DISCONNECT is sent when connected) without raising callbacks.
    ~SocketIOClient();
    SocketIOClient(const SocketIOClient &) = delete;
    SocketIOClient &operator=(const SocketIOClient &) = delete;

    /// Replaces every callback, the any-event one included.
    void setCallbacks(SocketCallbacks callbacks);
    /// Replaces the any-event callback; there is only ever one.
    void onAny(std::function<void(const QString &name, const QString &payload)> handler);
    /// Replaces the batch handler (SocketCallbacks::events): events then come a read at a
    /// time, in order, instead of one call each.
    void onEvents(std::function<void(ReceivedEvents &&events)> handler);
    /// Removes both the any-event and the batch handler.
    void offAny();

    void connect();
    /// Sends the event with one JSON string argument: 42["name","text"].
    void emit(const QString &name, const QString &text);
    /// Sends the event with no argument: 42["name"].
    void emit(const QString &name);
    /// Sends DISCONNECT, closes the WebSocket and stops reconnecting; @p done then runs on
    /// this client's thread (through its event loop) unless the client is gone by then,
    /// with an empty error after a clean close, else the reason the socket was cut.
    void disconnect(std::function<void(const QString &error)> done = {});

    [[nodiscard]] SocketState state() const;

private:
    template<typename F> void post(F &&work);

    // Declared first so that it outlives the thread: `done` callbacks are posted to it.
    QObject home_;
    // The connection thread's own source, so that no Random is shared across threads.
    std::unique_ptr<Random> random_;
    // A joinable thread, not a QThread: QThread's threads are detached and finish their
    // thread-local clean-up (OpenSSL's among it) after wait() has returned.
    std::thread thread_;
    Connection *connection_ = nullptr;
    QEventLoop *loop_ = nullptr;
};
