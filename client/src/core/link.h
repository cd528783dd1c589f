#pragma once

#include "net/socket_options.h"

#include <QString>
#include <functional>
#include <memory>

/// @brief The controller's view of the server connection (`ClientSocket`).
///
/// The real one is a Socket.IO client on its own thread; tests use FakeLink. Callbacks run
/// on the connection's thread (the fake runs them on the caller's). Requests are
/// fire-and-forget: a request made while the connection is down is dropped.
class Link
{
public:
    /// Received events, a batch at a time (one read of the socket), in the order they came.
    using AnyHandler = std::function<void(ReceivedEvents &&events)>;
    /// Runs on the main thread once closing has finished; @p error is empty on success.
    using ClosedHandler = std::function<void(const QString &error)>;

    virtual ~Link() = default;

    /// connected, disconnected, reconnect attempt and error (anyEvent is ignored here).
    virtual void setCallbacks(SocketCallbacks callbacks) = 0;
    /// Replaces any earlier any-event handler.
    virtual void onAny(AnyHandler handler) = 0;
    virtual void offAny() = 0;
    /// Starts connecting and returns at once.
    virtual void connect() = 0;
    /// The event with one JSON string argument.
    virtual void emitText(const QString &name, const QString &text) = 0;
    /// The event with no argument.
    virtual void emitEmpty(const QString &name) = 0;
    /// Disconnects without blocking the caller.
    virtual void close(ClosedHandler done) = 0;
};

/// Makes the connection to a server address (the controller calls it at start-up).
using LinkFactory = std::function<std::unique_ptr<Link>(const QUrl &address)>;
