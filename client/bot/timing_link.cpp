#include "timing_link.h"

#include "platform/main_thread_actions.h"

#include <chrono>

TimingLink::TimingLink(std::unique_ptr<Link> inner, MainThreadActions &actions, EventTimings &timings)
    : inner_(std::move(inner))
    , actions_(actions)
    , timings_(timings)
{ }

qint64 TimingLink::nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::optional<qint64> TimingLink::sendStamp(const QString &payload)
{
    if (!payload.endsWith(u']'))
        return std::nullopt;
    const qsizetype comma = payload.lastIndexOf(u',');
    if (comma < 0)
        return std::nullopt;
    const QStringView digits = QStringView(payload).mid(comma + 1, payload.size() - comma - 2);
    bool ok = false;
    const qint64 stamp = digits.toLongLong(&ok);
    return ok ? std::optional<qint64>(stamp) : std::nullopt;
}

void TimingLink::onAny(AnyHandler handler)
{
    // The lambda runs on the connection's thread; the timings are touched only by the work
    // item, on the main thread. The queue and the timings outlive this link.
    inner_->onAny([actions = &actions_, timings = &timings_, handler = std::move(handler)](
                      const QString &name, const QString &payload) {
        const qint64 arrived = nowUs();
        handler(name, payload);
        const std::optional<qint64> sent = sendStamp(payload);
        const bool profile = name == QLatin1String("UpdatePlayerData");
        actions->post([timings, arrived, sent, profile, payload = profile ? payload : QString()] {
            const qint64 handled = nowUs();
            timings->arrivalToHandler.add(handled - arrived);
            if (sent)
                timings->sendToHandler.add(handled - *sent);
            if (profile) {
                timings->lastProfilePayload = payload;
                ++timings->profileReplies;
            }
        });
    });
}
