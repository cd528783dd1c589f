/*
 * Tests the queue that carries work from other threads to the one that drains it. Producers post
 * closures, the consumer runs them in drain(), and the closures themselves check order and count
 * without locks, since they all run on the consumer's thread.
 */
#include "platform/main_thread_actions.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

TEST(MainThreadActions, ManyProducersOneConsumerLoseNothingAndKeepEachProducersOrder)
{
    constexpr int producers = 4;
    constexpr int perProducer = 20000;
    MainThreadActions actions;
    std::atomic<int> wakeUps { 0 };
    actions.setWakeUp([&] { wakeUps.fetch_add(1, std::memory_order_relaxed); });

    // Only the consumer (this thread) touches these: the items run on it.
    std::vector<int> next(producers, 0);
    int received = 0;
    int outOfOrder = 0;

    // Holds the producers back until all have been created, so that their posts really overlap.
    std::atomic<bool> go { false };
    std::vector<std::thread> threads;
    threads.reserve(producers);
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&, p] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < perProducer; ++i) {
                actions.post([&, p, i] {
                    if (next[p] != i)
                        ++outOfOrder;
                    next[p] = i + 1;
                    ++received;
                });
                if (i % 1000 == 0)
                    actions.post({}); // empty items are skipped, never run
            }
        });
    }
    go = true;
    // Drain like the frame loop does, until everything arrived (generous bound, no sleep).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (received < producers * perProducer && std::chrono::steady_clock::now() < deadline) {
        actions.drain();
        std::this_thread::yield();
    }
    for (auto &t : threads)
        t.join();
    // With the producers joined no more posts can arrive, so this drain empties the queue for
    // good.
    actions.drain();

    EXPECT_EQ(received, producers * perProducer);
    EXPECT_EQ(outOfOrder, 0);
    for (int p = 0; p < producers; ++p)
        EXPECT_EQ(next[p], perProducer);
    // Each post wakes the consumer, the empty ones included: 4 x (20000 + 20) = 80080 calls.
    EXPECT_EQ(wakeUps.load(), producers * (perProducer + perProducer / 1000));
    EXPECT_TRUE(actions.empty());
}

TEST(MainThreadActions, DrainRunsItemsPostedWhileDraining)
{
    MainThreadActions actions;
    std::vector<int> order;
    // Items 1 and 2 are queued before the drain. Running 1 puts 3 behind 2, and running 3 adds 4,
    // so a single drain runs all four and returns 4.
    actions.post([&] {
        order.push_back(1);
        actions.post([&] {
            order.push_back(3);
            actions.post([&] { order.push_back(4); });
        });
    });
    actions.post([&] { order.push_back(2); });
    EXPECT_EQ(actions.drain(), 4);
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 3, 4 }));
    EXPECT_EQ(actions.drain(), 0);
}

} // namespace
