/*
 * Runs one timed wait at a time: a reply, a give-up or the timeout all finish through end(), where
 * waiting_ lets only the first one count.
 */
#include "ui/awaited_reply.h"

#include "controls/node.h"
#include "platform/frame_loop.h"
#include "ui/ui_manager.h"

AwaitedReply::AwaitedReply(
    FrameLoop &loop, UIManager &ui, std::function<void(bool waiting)> waitingChanged, double limit)
    : loop_(loop)
    , ui_(ui)
    , waitingChanged_(std::move(waitingChanged))
    , limit_(limit)
{ }

void AwaitedReply::begin()
{
    // A repeated begin() drops the earlier timeout, so the new wait gets its full limit.
    timer_.stop();
    waiting_ = true;
    timer_ = loop_.start(expire(), &routines_);
    if (waitingChanged_)
        waitingChanged_(true);
}

void AwaitedReply::answered()
{
    end(false);
}

void AwaitedReply::giveUp()
{
    end(true);
}

Routine AwaitedReply::expire()
{
    co_await seconds(limit_);
    end(true);
}

void AwaitedReply::end(bool toast)
{
    if (!waiting_)
        return;
    waiting_ = false;
    timer_.stop();
    if (toast)
        ui_.ShowToast(noAnswerToast);
    // Comes last, so a new wait begun inside the callback is not cleared here.
    if (waitingChanged_)
        waitingChanged_(false);
}
