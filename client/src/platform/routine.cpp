/*
 * Keeps the wait record of started routines and the lifetime of their coroutine frames. An awaiter
 * stores in the task what its routine waits for and which routine to resume, so the task must be
 * set in the promise before the first wait. RoutineHandle refers to a task only weakly, so using
 * one whose task is gone does nothing; RoutineOwner collects handles to stop them together.
 */
#include "platform/routine.h"

#include "platform/frame_loop.h"
#include "platform/log.h"

#include <exception>

RoutineTask::~RoutineTask()
{
    destroyFrames();
}

void RoutineTask::beginWait(RoutineWait kind, std::coroutine_handle<> at)
{
    wait = kind;
    leaf = at;
    elapsed = 0;
    // The frame number marks where the wait began, because a wait must not end in that same frame.
    waitFrame = loop->frameCount();
}

void RoutineTask::destroyFrames()
{
    // Destroying the outermost frame destroys the nested routines it awaits, which live in
    // it as the awaited temporaries.
    finished = true;
    wait = RoutineWait::None;
    predicate = {};
    // root is emptied before destroy(), so a destructor in the frame that leads back here finds
    // nothing to destroy twice.
    if (auto frame = std::exchange(root, {}))
        frame.destroy();
    leaf = {};
}

Routine Routine::promise_type::get_return_object()
{
    return Routine(Handle::from_promise(*this));
}

void Routine::promise_type::unhandled_exception() noexcept
{
    // An exception ends the whole task: the routines awaiting this one do not resume.
    QString what = QStringLiteral("unknown exception");
    try {
        throw;
    } catch (const std::exception &e) {
        what = QString::fromUtf8(e.what());
    } catch (...) { }
    Log::error(QStringLiteral("A routine ended with an exception: ") + what);
    // With finished set, the final suspend skips the continuation, so the awaiting routine stays
    // suspended.
    if (task)
        task->finished = true;
}

Routine::Routine(Routine &&other) noexcept
    : handle_(std::exchange(other.handle_, {}))
{ }

Routine &Routine::operator=(Routine &&other) noexcept
{
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_)
        handle_.destroy();
}

Routine::Handle Routine::release()
{
    return std::exchange(handle_, {});
}

void SecondsAwaiter::await_suspend(Routine::Handle h) noexcept
{
    RoutineTask *task = h.promise().task;
    task->beginWait(RoutineWait::Seconds, h);
    task->seconds = x;
}

void NextFrameAwaiter::await_suspend(Routine::Handle h) noexcept
{
    h.promise().task->beginWait(RoutineWait::Frame, h);
}

void UntilAwaiter::await_suspend(Routine::Handle h) noexcept
{
    RoutineTask *task = h.promise().task;
    task->beginWait(RoutineWait::Until, h);
    task->predicate = std::move(predicate);
}

void RoutineHandle::stop()
{
    // The locked pointer keeps the task alive during the stop, even if the loop drops its own
    // reference.
    if (auto task = task_.lock())
        task->loop->stop(task);
}

bool RoutineHandle::running() const
{
    auto task = task_.lock();
    return task && !task->finished && !task->stopRequested;
}

RoutineOwner::~RoutineOwner()
{
    stopRoutines();
}

void RoutineOwner::stopRoutines()
{
    // Stopping destroys frames, whose destructors may start routines for this owner again.
    auto handles = std::move(handles_);
    handles_.clear();
    for (RoutineHandle &handle : handles)
        handle.stop();
}

int RoutineOwner::runningRoutines() const
{
    int n = 0;
    for (const RoutineHandle &handle : handles_)
        n += handle.running() ? 1 : 0;
    return n;
}

void RoutineOwner::adopt(const RoutineHandle &handle)
{
    // Ended routines are dropped here, so a long-lived owner's list does not grow with each
    // routine it has ever started.
    std::erase_if(handles_, [](const RoutineHandle &h) { return !h.running(); });
    handles_.push_back(handle);
}
