#pragma once

#include "core/link.h"
#include "latency.h"

#include <QString>
#include <memory>
#include <optional>

class MainThreadActions;

/// @brief What the bot measures on the connection: how long each received event takes from
/// its arrival on the connection's thread (and, when the server stamps its events, from its
/// sending) until its handler has run on the main thread. Main thread only, except where
/// TimingLink writes from the connection's thread through the queue.
struct EventTimings
{
    /// Arrival on the connection's thread → the handler done on the main thread.
    LatencyHistogram arrivalToHandler;
    /// The server's send stamp → the handler done (only events that carried a stamp).
    LatencyHistogram sendToHandler;
    /// The payload of the last "UpdatePlayerData" received and how many have come.
    QString lastProfilePayload;
    int profileReplies = 0;
};

/// @brief The bot's connection: the real one, with each received event timed.
///
/// The controller's any-event callback queues the event's dispatch; right behind it, from
/// the same thread (so it runs right after the dispatch), this link queues a work item that
/// takes the time. Everything else passes straight through.
class TimingLink : public Link
{
public:
    TimingLink(std::unique_ptr<Link> inner, MainThreadActions &actions, EventTimings &timings);

    void setCallbacks(SocketCallbacks callbacks) override { inner_->setCallbacks(std::move(callbacks)); }
    void onAny(AnyHandler handler) override;
    void offAny() override { inner_->offAny(); }
    void connect() override { inner_->connect(); }
    void emitText(const QString &name, const QString &text) override { inner_->emitText(name, text); }
    void emitEmpty(const QString &name) override { inner_->emitEmpty(name); }
    void close(ClosedHandler done) override { inner_->close(std::move(done)); }

    /// Microseconds of the monotonic clock, the one the server stamps with.
    [[nodiscard]] static qint64 nowUs();
    /// The send stamp that the server's --stamp-events adds to the record as its last field:
    /// a payload "[{…,"SentAtUs":123456}]" gives 123456; a payload without one gives nothing.
    [[nodiscard]] static std::optional<qint64> sendStamp(QStringView payload);

private:
    std::unique_ptr<Link> inner_;
    MainThreadActions &actions_;
    EventTimings &timings_;
};
