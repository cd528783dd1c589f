#pragma once

#include "core/link.h"

#include <QList>
#include <optional>

/// @brief A Link for tests: records every request and lets the test raise the callbacks.
class FakeLink : public Link
{
public:
    struct Request
    {
        QString name;
        std::optional<QString> text; ///< empty for an event sent without argument
        bool operator==(const Request &) const = default;
    };

    void setCallbacks(SocketCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
    void onAny(AnyHandler handler) override
    {
        any_ = std::move(handler);
        ++anyRegistrations;
    }
    void offAny() override { any_ = nullptr; }
    void connect() override { ++connects; }
    void emitText(const QString &name, const QString &text) override { sent.append({ name, text }); }
    void emitEmpty(const QString &name) override { sent.append({ name, std::nullopt }); }
    /// Like the real connection, an open one reports "io client disconnect" to whatever
    /// callback is still registered before it reports the close.
    void close(ClosedHandler done) override
    {
        ++closes;
        if (callbacks_.disconnected)
            callbacks_.disconnected(QStringLiteral("io client disconnect"));
        if (done)
            done(closeError);
    }

    /// Whether any status callback (connected, disconnected, reconnect attempt, error) is
    /// registered.
    [[nodiscard]] bool hasStatusCallbacks() const
    {
        return callbacks_.connected || callbacks_.disconnected || callbacks_.reconnectAttempt
            || callbacks_.error;
    }
    [[nodiscard]] bool hasAnyHandler() const { return bool(any_); }

    // Raise what the connection's thread would report.
    void fireConnected() const { callbacks_.connected(); }
    void fireDisconnected(const QString &reason) const { callbacks_.disconnected(reason); }
    void fireReconnectAttempt(int attempt) const { callbacks_.reconnectAttempt(attempt); }
    void fireError(const QString &text) const { callbacks_.error(text); }
    void fireReconnectFailed() const { callbacks_.reconnectFailed(); }
    void fireEvent(const QString &name, const QString &payload) const
    {
        ReceivedEvents events;
        events.append(name, payload);
        fireEvents(std::move(events));
    }
    /// Several events as the connection hands over one read of the socket.
    void fireEvents(ReceivedEvents &&events) const
    {
        if (any_)
            any_(std::move(events));
    }

    /// The requests sent with @p name, in order.
    [[nodiscard]] QList<Request> sentNamed(const QString &name) const
    {
        QList<Request> out;
        for (const Request &r : sent)
            if (r.name == name)
                out.append(r);
        return out;
    }

    QList<Request> sent;
    int connects = 0;
    int closes = 0;
    int anyRegistrations = 0;
    QString closeError;

private:
    SocketCallbacks callbacks_;
    AnyHandler any_;
};
