#include "platform/main_thread_actions.h"

void MainThreadActions::post(Action action)
{
    queue_.enqueue(std::move(action));
    if (wakeUp_)
        wakeUp_();
}

int MainThreadActions::drain()
{
    int ran = 0;
    Action action;
    while (queue_.try_dequeue(action)) {
        if (action) {
            // Moved out first: the item may post more work, and it must not run twice.
            Action run = std::move(action);
            action = nullptr;
            run();
            ++ran;
        }
    }
    return ran;
}

bool MainThreadActions::empty() const
{
    return queue_.size_approx() == 0;
}

void MainThreadActions::setWakeUp(std::function<void()> wakeUp)
{
    wakeUp_ = std::move(wakeUp);
}
