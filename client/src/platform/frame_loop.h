#pragma once

#include "platform/main_thread_actions.h"
#include "platform/routine.h"
#include "platform/tweens.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

/// @brief The one clock of the client: queued work, back key, timed routines, tweens.
///
/// The app has exactly one, created by its owner and passed by reference (no global).
/// Nothing happens unless step() is called: the app's driver calls it once per frame, tests
/// call it with chosen durations. Main thread only, except actions().post().
class FrameLoop
{
public:
    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop &) = delete;
    FrameLoop &operator=(const FrameLoop &) = delete;

    /// One frame of @p dt seconds. time() grows by dt first; then, in this order:
    /// 1. the queued actions, drained completely (items posted meanwhile run too);
    /// 2. the back key handler, once, if pressBack() was called since the last step;
    /// 3. the routines whose wait ended (in the order they were started);
    /// 4. the tweens.
    void step(double dt);

    /// The sum of all dt so far.
    [[nodiscard]] double time() const { return time_; }
    /// The dt of the current (or last) frame.
    [[nodiscard]] double deltaTime() const { return deltaTime_; }
    /// The number of steps so far.
    [[nodiscard]] std::uint64_t frameCount() const { return frame_; }

    /// Starts @p routine: it runs its first segment at once, inside start(), up to its first
    /// suspension (so a routine without a wait has finished when start() returns). The
    /// routine is stopped by the returned handle, or by @p owner (when given) on
    /// owner->stopRoutines() or the owner's destruction.
    RoutineHandle start(Routine routine, RoutineOwner *owner = nullptr);
    /// The number of started routines that have not finished.
    [[nodiscard]] int routineCount() const;

    [[nodiscard]] MainThreadActions &actions() { return actions_; }
    [[nodiscard]] Tweens &tweens() { return tweens_; }

    /// The device back key went down (reported by the input layer).
    void pressBack();
    void setBackKeyHandler(std::function<void()> handler);

    /// True when nothing has to run in the next frame: no queued action, no pending back
    /// key, no tween, no routine waiting for a frame or a predicate. Routines waiting
    /// seconds may exist: nextWakeIn() says when the first of them ends.
    [[nodiscard]] bool idle() const;
    /// Empty when something must run in the next frame (see idle()); otherwise the seconds
    /// until the earliest seconds() wait ends (infinity when there is none), so the driver
    /// may sleep that long unless input or a posted action wakes it.
    [[nodiscard]] std::optional<double> nextWakeIn() const;
    /// Like nextWakeIn(), but running tweens count too: the seconds until the first frame in
    /// which a routine resumes or a tween changes something (a stepped tween's next step), so
    /// that a driver may skip the frames in between. Empty when the next frame must run.
    [[nodiscard]] std::optional<double> nextChangeIn() const;

private:
    friend struct RoutineTask;
    friend class RoutineHandle;
    void stop(const std::shared_ptr<RoutineTask> &task);
    void resume(RoutineTask &task);
    void sweep();

    MainThreadActions actions_;
    Tweens tweens_;
    std::vector<std::shared_ptr<RoutineTask>> tasks_;
    std::function<void()> backHandler_;
    double time_ = 0;
    double deltaTime_ = 0;
    std::uint64_t frame_ = 0;
    bool backPressed_ = false;
};
