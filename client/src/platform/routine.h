#pragma once

#include <QtGlobal> // first: moc cannot parse <concepts> (pulled in by <coroutine>) without it
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FrameLoop;

/// What a suspended routine waits for.
enum class RoutineWait { None, Seconds, Frame, Until };

/// @brief The frame loop's record of one started routine and the nested routines it awaits.
///
/// Internal to the frame loop and the awaitables; nothing else touches it.
struct RoutineTask
{
    FrameLoop *loop = nullptr;
    std::coroutine_handle<> root; ///< owned: destroying it destroys the whole nest
    std::coroutine_handle<> leaf; ///< the innermost routine, resumed when the wait ends
    RoutineWait wait = RoutineWait::None;
    double seconds = 0; ///< length of a Seconds wait
    double elapsed = 0; ///< time accumulated by the frames after the wait began
    std::function<bool()> predicate;
    std::uint64_t waitFrame = 0; ///< the frame in which the wait began
    bool running = false; ///< its code is on the stack right now
    bool finished = false; ///< returned, failed or stopped
    bool stopRequested = false; ///< stop() arrived while it was running

    ~RoutineTask();
    void beginWait(RoutineWait kind, std::coroutine_handle<> at);
    void destroyFrames();
};

/// @brief A timed routine: a coroutine stepped by the FrameLoop.
///
/// `Routine foo()` may `co_await seconds(x)`, `co_await nextFrame()`, `co_await until(pred)`
/// and `co_await bar()` for another Routine (the caller resumes when `bar` returns).
/// Routines start lazily: nothing runs until FrameLoop::start() or a `co_await` starts it.
/// A Routine that is never started is destroyed without running.
///
/// A lambda coroutine keeps its captures in the lambda object, not in the coroutine: keep
/// a capturing lambda alive while its routine runs, or pass the state as parameters.
class Routine
{
public:
    struct promise_type
    {
        RoutineTask *task = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct Final
            {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
                {
                    promise_type &p = h.promise();
                    if (p.continuation && !p.task->finished) {
                        p.task->leaf = p.continuation;
                        return p.continuation;
                    }
                    p.task->finished = true;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept { }
            };
            return Final {};
        }
        void return_void() noexcept { }
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine &&other) noexcept;
    Routine &operator=(Routine &&other) noexcept;
    Routine(const Routine &) = delete;
    Routine &operator=(const Routine &) = delete;
    ~Routine();

    [[nodiscard]] bool valid() const { return bool(handle_); }

    /// Awaiting a routine runs it nested, in the caller's task.
    auto operator co_await() &&noexcept
    {
        struct Nested
        {
            Handle child;
            bool await_ready() const noexcept { return !child; }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept
            {
                child.promise().task = parent.promise().task;
                child.promise().continuation = parent;
                child.promise().task->leaf = child;
                return child;
            }
            void await_resume() const noexcept { }
        };
        return Nested { handle_ };
    }

    /// Hands the coroutine over (to the frame loop); the Routine is empty afterwards.
    [[nodiscard]] Handle release();

private:
    explicit Routine(Handle h)
        : handle_(h)
    { }
    Handle handle_;
};

/// @brief Waits until the accumulated frame time since the wait began reaches @p x seconds.
///
/// It resumes in the first frame whose time, summed from the frame after the wait began,
/// reaches x (within 1e-9 s, so that 0.1 + 0.1 + 0.1 counts as 0.3). A wait never ends in
/// the frame in which it began, so `seconds(0)` waits for the next frame.
struct SecondsAwaiter
{
    double x;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept { }
};

/// @brief Resumes in the routine step of the next frame.
struct NextFrameAwaiter
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept { }
};

/// @brief Continues at once when the predicate already holds; otherwise evaluates it once
/// per frame, in the routine step of each following frame, and resumes when it is true.
struct UntilAwaiter
{
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept { }
};

[[nodiscard]] inline SecondsAwaiter seconds(double x)
{
    return { x };
}
[[nodiscard]] inline NextFrameAwaiter nextFrame()
{
    return {};
}
/// g++ 12 destroys the temporaries of a `co_await` expression twice when they outlive the
/// suspension, so a capturing lambda written inline (`co_await until([state] {...})`) has its
/// captures freed early. Bind the predicate to a named local first:
/// `auto done = [state] {...}; co_await until(done);`
[[nodiscard]] inline UntilAwaiter until(std::function<bool()> predicate)
{
    return { std::move(predicate) };
}

/// @brief A copyable reference to a started routine; empty by default.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> task)
        : task_(std::move(task))
    { }

    /// Stops the routine: its frames (and those of the routines it awaits) are destroyed at
    /// once. Called from inside the routine itself, it runs on to its next suspension and
    /// is destroyed there. Does nothing on an empty or finished handle.
    void stop();
    /// True while the routine has neither returned nor been stopped.
    [[nodiscard]] bool running() const;

private:
    std::weak_ptr<RoutineTask> task_;
};

/// @brief Owns the routines started for it: they stop on stopRoutines() and on destruction.
///
/// A panel is an owner and calls stopRoutines() when it is hidden. Main thread only.
class RoutineOwner
{
public:
    RoutineOwner() = default;
    RoutineOwner(const RoutineOwner &) = delete;
    RoutineOwner &operator=(const RoutineOwner &) = delete;
    ~RoutineOwner();

    void stopRoutines();
    /// The number of its routines still running.
    [[nodiscard]] int runningRoutines() const;

private:
    friend class FrameLoop;
    void adopt(const RoutineHandle &handle);
    std::vector<RoutineHandle> handles_;
};
