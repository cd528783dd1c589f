#include "timing_link.h"

#include "platform/main_thread_actions.h"

#include <algorithm>
#include <chrono>
#include <vector>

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

std::optional<qint64> TimingLink::sendStamp(QStringView payload)
{
    // The server appends the field to the record, so it is the last member of the one object
    // in the arguments: [{…,"SentAtUs":123456}]. Inside a string its quotes would be escaped.
    static const QString key = QStringLiteral("\"SentAtUs\":");
    if (!payload.endsWith(QLatin1String("}]")))
        return std::nullopt;
    const qsizetype at = payload.lastIndexOf(QStringView(key));
    if (at < 0)
        return std::nullopt;
    const qsizetype from = at + key.size();
    const QStringView digits = payload.mid(from, payload.size() - 2 - from);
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
    // A batch is dispatched by one work item, so one item queued behind it times all its events.
    inner_->onAny(
        [actions = &actions_, timings = &timings_, handler = std::move(handler)](ReceivedEvents &&events) {
            const qint64 arrived = nowUs();
            std::vector<qint64> sent;
            QString profilePayload;
            int profileReplies = 0;
            for (const ReceivedEvents::Event event : events) {
                if (const std::optional<qint64> stamp = sendStamp(event.payload))
                    sent.push_back(*stamp);
                if (event.name == QLatin1String("UpdatePlayerData")) {
                    profilePayload = event.payload.toString();
                    ++profileReplies;
                }
            }
            const qsizetype count = events.size();
            handler(std::move(events));
            actions->post([timings, arrived, count, sent = std::move(sent),
                              profilePayload = std::move(profilePayload), profileReplies] {
                const qint64 handled = nowUs();
                for (qsizetype i = 0; i < count; ++i)
                    timings->arrivalToHandler.add(handled - arrived);
                for (const qint64 stamp : sent)
                    timings->sendToHandler.add(handled - stamp);
                if (profileReplies > 0) {
                    timings->lastProfilePayload = profilePayload;
                    timings->profileReplies += profileReplies;
                }
            });
        });
}
