#pragma once

#include "net/received_events.h"

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>

/// @brief How the Socket.IO client reaches its server and how it retries.
///
/// Times are in seconds. The defaults are the game's connection settings; tests shorten
/// the delays.
struct SocketOptions
{
    /// ws:// or wss:// (http:// and https:// are taken as their WebSocket forms). The
    /// address's own path names the Socket.IO namespace; the engine path is `path`.
    QUrl url;
    QString path = QStringLiteral("/socket.io");
    int reconnectionAttempts = 10;
    double reconnectionDelay = 1.0;
    double reconnectionDelayMax = 5.0;
    double randomizationFactor = 0.5;
    /// How long a session must stay up before the attempt count starts again from 1. A
    /// server that ends every new session at once thus meets the attempt limit too.
    double reconnectionResetAfter = 30.0;
    /// Covers one attempt: from opening the WebSocket to the server's CONNECT reply.
    double timeout = 20.0;
    /// Passwords travel on this connection, so plain ws:// is refused for any host that is
    /// not a loopback address unless this is set.
    bool allowInsecureRemote = false;
    /// Certificate authorities trusted in addition to the system's (a private or test CA).
    QList<QSslCertificate> extraCaCertificates;
};

/// @brief What the Socket.IO client reports; every callback runs on the connection thread.
struct SocketCallbacks
{
    std::function<void()> connected;
    std::function<void(const QString &reason)> disconnected;
    /// Numbered from 1; raised when the back-off delay has run out, as the attempt begins.
    std::function<void(int attempt)> reconnectAttempt;
    std::function<void(const QString &error)> error;
    /// The event's name and its arguments as one compact JSON array (`[]` when none).
    std::function<void(const QString &name, const QString &payload)> anyEvent;
    /// When set, received events come here instead of anyEvent: every event of one read of
    /// the socket in one batch, in order, before any later callback.
    std::function<void(ReceivedEvents &&events)> events;
    /// Raised once when the last allowed reconnection attempt has failed.
    std::function<void()> reconnectFailed;
};

/// @brief Where the connection stands, as seen from any thread.
enum class SocketState {
    Idle, ///< never asked to connect
    Connecting, ///< an attempt is under way
    Connected, ///< the server accepted the Socket.IO CONNECT
    Reconnecting, ///< waiting out the back-off before the next attempt
    Closed, ///< ended: by us, by a refusal, or out of attempts
};
