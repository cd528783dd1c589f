#pragma once

#include "net/backoff.h"
#include "net/packet.h"
#include "net/socket_options.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QObject>
#include <atomic>
#include <functional>

class QTimer;
class QWebSocket;
class Random;

/// @brief The Engine.IO / Socket.IO session; lives on the connection thread.
///
/// Owns the QWebSocket of the current attempt (a fresh one per attempt, made on this
/// thread), the heartbeat and time-out timers and the reconnection back-off. Every method
/// except state() must be called on the connection thread; SocketIOClient posts to it.
class Connection : public QObject
{
    Q_OBJECT

public:
    Connection(SocketOptions options, Random &random);
    ~Connection() override;

    void setCallbacks(SocketCallbacks callbacks);
    void setAnyHandler(std::function<void(const QString &, const QString &)> handler);
    /// Replaces the batch handler; received events go to it rather than to the any-event
    /// handler while it is set.
    void setEventsHandler(std::function<void(ReceivedEvents &&)> handler);

    void open();
    /// Sends an EVENT with no argument when @p text is null.
    void send(const QString &name, const QString *text);
    /// Runs once closing has ended; @p error is empty when the server finished the closing
    /// handshake (or there was nothing to close), else it says why the socket was cut.
    using Closed = std::function<void(const QString &error)>;

    /// Sends DISCONNECT, closes the WebSocket and stops reconnecting; @p finished runs on
    /// this thread once the WebSocket is closed.
    void close(Closed finished);
    /// Drops everything at once without raising callbacks (the client is being destroyed).
    void shutdown();

    /// Safe from any thread.
    [[nodiscard]] SocketState state() const { return state_.load(std::memory_order_acquire); }

private:
    enum class Phase {
        Idle,
        Opening, ///< WebSocket connecting, or waiting for the Engine.IO open packet
        Joining, ///< CONNECT sent, waiting for the server's reply
        Connected,
        Waiting, ///< back-off before the next attempt
        Closed,
    };
    enum class Retry { Yes, No };

    void startAttempt();
    void onText(const QString &frame);
    void onBinary();
    void onOpenPacket(QStringView data);
    void onSocketPacket(QStringView text);
    void onConnectReply(QStringView data);
    void onConnectError(QStringView data);
    void onEvent(QStringView data);
    void onSocketError(QAbstractSocket::SocketError error);
    void onSocketClosed();
    void armHeartbeat();
    /// Hands the events gathered so far to the batch handler.
    void flushEvents();

    /// The one place where a session or an attempt ends. Reports @p error (when not empty)
    /// and, for an established session, the disconnection with @p reason; then schedules the
    /// next attempt or stays closed.
    void end(const QString &reason, const QString &error, Retry retry, bool graceful = false);
    void parseError(const char *what);
    void scheduleAttempt();
    /// Detaches the current WebSocket and lets it go: closed politely or aborted.
    void retireSocket(bool graceful, Closed finished = {});
    void sendFrame(const QString &frame);
    void setPhase(Phase phase);

    void fireError(const QString &text);

    SocketOptions options_;
    QString nsp_;
    Random &random_;
    Backoff backoff_;
    SocketCallbacks callbacks_;

    Phase phase_ = Phase::Idle;
    std::atomic<SocketState> state_ { SocketState::Idle };
    QWebSocket *socket_ = nullptr;
    QString socketError_;
    qint64 pendingAttachments_ = 0;
    int heartbeatMs_ = 0;
    // Since the server accepted the current session: only a session that has lasted
    // resets the attempt count.
    QElapsedTimer connectedSince_;

    QTimer *attemptTimer_;
    QTimer *heartbeatTimer_;
    QTimer *retryTimer_;

    Packet::EventDecoder decoder_;
    QString eventName_;
    QString eventPayload_;
    // The batch being gathered during the current read, and whether its hand-over is queued.
    ReceivedEvents batch_;
    qsizetype lastBatchEvents_ = 0;
    qsizetype lastBatchChars_ = 0;
    bool flushQueued_ = false;
};
