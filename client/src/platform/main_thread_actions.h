#pragma once

#include <concurrentqueue/concurrentqueue.h>
#include <functional>

/// @brief The queue of work for the main thread: posted from any thread, drained once per frame.
///
/// A lock-free multi-producer queue (moodycamel::ConcurrentQueue). post() without a token
/// uses the queue's implicit producer of the calling thread, and one producer's items come
/// out in the order they went in, so items posted by one thread run in that order. Items of
/// different threads interleave in no promised order.
class MainThreadActions
{
public:
    using Action = std::function<void()>;

    /// Any thread.
    void post(Action action);
    /// Main thread: runs items until the queue is empty, including items posted while it
    /// drains (by the items themselves, say). Empty items are skipped. Returns how many ran.
    int drain();
    /// An estimate: exact only when no other thread is posting.
    [[nodiscard]] bool empty() const;

    /// Called after every post(), on the posting thread, so that a sleeping frame driver can
    /// wake up. Set it before other threads post; it must be safe to call from any thread.
    void setWakeUp(std::function<void()> wakeUp);

private:
    moodycamel::ConcurrentQueue<Action> queue_;
    std::function<void()> wakeUp_;
};
