/*
 * Advances coroutine routines, queued actions, the back key and tweens from a single step() call,
 * and tells a driver how long it may sleep. start() and step() both run a routine through
 * resume(), which executes one segment up to the next suspension. Tasks stay in a shared list in
 * start order, and finished ones leave it only in sweep() or at the end of start(), so indices
 * hold while step() walks the list.
 */
#include "platform/frame_loop.h"

#include <algorithm>
#include <limits>

namespace {
// Sums of frame durations carry rounding error: 0.1 + 0.1 + 0.1 is a hair above or below
// 0.3 depending on the values. A wait counts as reached within this margin.
constexpr double reachMargin = 1e-9;
} // namespace

FrameLoop::FrameLoop() = default;

FrameLoop::~FrameLoop()
{
    // Frames are destroyed outside the list: their destructors may call back into the loop.
    auto tasks = std::move(tasks_);
    tasks_.clear();
    for (auto &task : tasks)
        task->destroyFrames();
}

void FrameLoop::step(double dt)
{
    ++frame_;
    time_ += dt;
    deltaTime_ = dt;
    tweens_.beginFrame();

    actions_.drain();

    // The flag is cleared before the handler runs, so a press reported from inside the handler is
    // kept for the next step.
    if (std::exchange(backPressed_, false) && backHandler_)
        backHandler_();

    // Routines started during this loop are appended and wait for the next frame.
    const size_t count = tasks_.size();
    // Indexing is needed because a resumed routine may call start(), which can reallocate the
    // vector; the copied shared_ptr keeps the task alive meanwhile.
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineTask> task = tasks_[i];
        // A routine started by an action in frame 7 has waitFrame 7, so it is passed over in frame
        // 7 and its wait first counts dt in frame 8.
        if (task->finished || task->stopRequested || task->waitFrame >= frame_)
            continue;
        bool due = false;
        switch (task->wait) {
        case RoutineWait::Seconds:
            task->elapsed += dt;
            // Ten steps of 0.1 add up to slightly less than 1.0; the margin still ends a
            // one-second wait on the tenth.
            due = task->elapsed + reachMargin >= task->seconds;
            break;
        case RoutineWait::Frame:
            due = true;
            break;
        case RoutineWait::Until:
            due = !task->predicate || task->predicate();
            break;
        case RoutineWait::None:
            break;
        }
        if (due)
            resume(*task);
    }
    sweep();

    tweens_.advance(dt);
}

RoutineHandle FrameLoop::start(Routine routine, RoutineOwner *owner)
{
    Routine::Handle handle = routine.release();
    if (!handle)
        return {};
    auto task = std::make_shared<RoutineTask>();
    task->loop = this;
    task->root = handle;
    task->leaf = handle;
    task->waitFrame = frame_;
    handle.promise().task = task.get();
    tasks_.push_back(task);
    RoutineHandle result(task);
    // The owner adopts the routine before its first segment runs, so a stop issued through the
    // owner during that segment reaches it.
    if (owner)
        owner->adopt(result);
    resume(*task);
    // If the first segment started another routine that is still listed behind this one, the task
    // is not last and waits for sweep().
    if (task->finished && tasks_.back() == task) {
        tasks_.pop_back();
        task->destroyFrames();
    }
    return result;
}

void FrameLoop::resume(RoutineTask &task)
{
    // Cleared before resuming, since clearing afterwards would wipe the wait the segment has just
    // set.
    task.wait = RoutineWait::None;
    task.predicate = {};
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (task.stopRequested)
        task.destroyFrames();
}

void FrameLoop::stop(const std::shared_ptr<RoutineTask> &task)
{
    if (task->finished)
        return;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a routine stopping
    // itself is only marked, and resume() destroys its frames once the segment returns.
    if (task->running) {
        task->stopRequested = true;
        return;
    }
    task->destroyFrames();
}

void FrameLoop::sweep()
{
    // The partition is stable because routines must keep resuming in start order.
    auto firstDead = std::stable_partition(
        tasks_.begin(), tasks_.end(), [](const std::shared_ptr<RoutineTask> &t) { return !t->finished; });
    if (firstDead == tasks_.end())
        return;
    // Dead tasks are moved out first, so destructors that call back into the loop cannot disturb
    // the list being erased.
    std::vector<std::shared_ptr<RoutineTask>> dead(
        std::make_move_iterator(firstDead), std::make_move_iterator(tasks_.end()));
    tasks_.erase(firstDead, tasks_.end());
    for (auto &task : dead)
        task->destroyFrames();
}

int FrameLoop::routineCount() const
{
    return int(std::count_if(tasks_.begin(), tasks_.end(), [](const auto &t) { return !t->finished; }));
}

void FrameLoop::pressBack()
{
    backPressed_ = true;
}

void FrameLoop::setBackKeyHandler(std::function<void()> handler)
{
    backHandler_ = std::move(handler);
}

bool FrameLoop::idle() const
{
    return nextWakeIn().has_value();
}

std::optional<double> FrameLoop::nextWakeIn() const
{
    if (tweens_.active() > 0)
        return std::nullopt;
    return nextChangeIn();
}

std::optional<double> FrameLoop::nextChangeIn() const
{
    if (backPressed_ || !actions_.empty())
        return std::nullopt;
    const std::optional<double> tweens = tweens_.nextChangeIn();
    if (!tweens)
        return std::nullopt;
    double earliest = *tweens;
    for (const auto &task : tasks_) {
        if (task->finished)
            continue;
        switch (task->wait) {
        case RoutineWait::Seconds:
            // With 1.8 of 2.0 seconds elapsed this gives 0.2, which wins over a tween change due
            // in 0.5.
            earliest = std::min(earliest, std::max(0.0, task->seconds - task->elapsed));
            break;
        case RoutineWait::Frame:
        case RoutineWait::Until:
            return std::nullopt;
        case RoutineWait::None:
            break;
        }
    }
    return earliest;
}
