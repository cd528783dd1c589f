#include "controller_fixture.h"

#include <QRegularExpression>
#include <atomic>
#include <thread>

namespace {

// Names the catalogue does not know: each one dispatched leaves an "Unhandled event" warning,
// so the log shows what the main thread dispatched and in which order.
QString probe(int i)
{
    return QStringLiteral("Probe%1").arg(i);
}

using EventHandover = ControllerFixture;

TEST_F(EventHandover, BatchesFromTheConnectionThreadAreDispatchedWholeAndInOrderWhileTheMainThreadDrains)
{
    startAndConnectWait();
    ASSERT_TRUE(link->hasAnyHandler());
    constexpr int batches = 300;
    constexpr int perBatch = 40;

    std::atomic<bool> producing { true };
    // Stands in for the connection thread: it hands over reads of the socket while the main
    // thread below is stepping frames, so batches land during drains as well as between them.
    std::thread connection([&] {
        for (int b = 0; b < batches; ++b) {
            ReceivedEvents events;
            for (int i = 0; i < perBatch; ++i)
                events.append(probe(b * perBatch + i), QStringLiteral("[{}]"));
            link->fireEvents(std::move(events));
            if (b % 16 == 0)
                std::this_thread::yield();
        }
        producing = false;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (producing.load() && std::chrono::steady_clock::now() < deadline)
        loop.step(1.0 / 60);
    connection.join();
    loop.step(1.0 / 60);

    const QRegularExpression unhandled(QStringLiteral("^Unhandled event: Probe(\\d+)$"));
    int next = 0;
    int outOfOrder = 0;
    int dispatched = 0;
    for (const LogEntry &entry : log.entries()) {
        const QRegularExpressionMatch m = unhandled.match(entry.text);
        if (!m.hasMatch())
            continue;
        ++dispatched;
        if (m.captured(1).toInt() != next)
            ++outOfOrder;
        next = m.captured(1).toInt() + 1;
    }
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_EQ(next, batches * perBatch);
    EXPECT_EQ(dispatched, batches * perBatch);
}

} // namespace
