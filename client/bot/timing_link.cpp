#include "timing_link.h"

#include "platform/main_thread_actions.h"

#include <algorithm>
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
    // The server appends the field to the record, so it is the last member of the one object
    // in the arguments: [{…,"SentAtUs":123456}]. Inside a string its quotes would be escaped.
    static const QString key = QStringLiteral("\"SentAtUs\":");
    if (!payload.endsWith(QLatin1String("}]")))
        return std::nullopt;
    const qsizetype at = payload.lastIndexOf(key);
    if (at < 0)
        return std::nullopt;
    const qsizetype from = at + key.size();
    const QStringView digits = QStringView(payload).mid(from, payload.size() - 2 - from);
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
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
