/*
 * Tests the loop that runs routines, which are coroutines, together with queued work, the back key
 * and tweens. Time moves only by the amounts passed to step(), so each case can name the exact
 * frame in which something happens. A routine runs inside start() up to its first wait, and later
 * steps resume it when the wait is over. A handle or an owner can stop it, which destroys its
 * locals. The last tests ask the loop how long its driver may sleep without missing a change.
 */
#include "platform/frame_loop.h"
#include "platform/log.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Sets a flag when destroyed: shows that a stopped routine's locals were destroyed.
struct Guard
{
    // Written to from the destructor, so the flag has to outlive the routine that holds the guard.
    bool *destroyed;
    ~Guard() { *destroyed = true; }
};

// The coroutine keeps its own copy of x but refers to the caller's loop and frame, so both must
// live until it ends. frame stays untouched until the wait is over.
Routine waitThenRecord(double x, FrameLoop &loop, std::uint64_t &frame)
{
    co_await seconds(x);
    frame = loop.frameCount();
}

TEST(FrameLoopWait, ResumesAtFirstFrameWhoseAccumulatedTimeReachesTheWait)
{
    struct Case
    {
        double dt;
        double wait;
        std::uint64_t frame; // the frame in which the routine resumes
    };
    // The 1.0 row needs a little tolerance in the comparison: a strict one would miss
    // 0.9999999999999999 and resume a frame late. The 0.05 row shows ordinary rounding up, as
    // three steps give 0.048 and the fourth 0.064.
    const Case cases[] = {
        { 0.1, 0.3, 3 }, // 0.1 + 0.1 + 0.1 is 0.30000000000000004
        { 0.1, 1.0, 10 }, // ten 0.1 steps sum to 0.9999999999999999
        { 0.016, 0.048, 3 },
        { 0.016, 0.05, 4 },
        { 0.2, 0.3, 2 },
        { 0.25, 0.0, 1 }, // a wait never ends in the frame it began
        { 1.0 / 60.0, 2.0, 120 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " wait " << c.wait);
        FrameLoop loop;
        std::uint64_t resumed = 0;
        loop.start(waitThenRecord(c.wait, loop, resumed));
        // Zero means not resumed yet. The limit of 200 lies well above the longest case, 120
        // frames, so a wait that never ends fails the check instead of hanging the test.
        for (int i = 0; i < 200 && resumed == 0; ++i)
            loop.step(c.dt);
        EXPECT_EQ(resumed, c.frame);
    }
}

TEST(FrameLoopWait, IsMeasuredFromWhenItBeganAndDropsTheOvershoot)
{
    FrameLoop loop;
    // Moves the loop to frame 7 and 0.7 s first, so a wait measured from the loop's own start
    // would end too early.
    for (int i = 0; i < 7; ++i)
        loop.step(0.1);
    std::vector<std::uint64_t> frames;
    // The lambda is kept in a named variable because a coroutine reaches its captures through the
    // closure object. A temporary closure would be gone by the first resume.
    auto routine = [&]() -> Routine {
        co_await seconds(0.5); // 0.3 steps: frames 9 (0.6 s)
        frames.push_back(loop.frameCount());
        co_await seconds(0.5); // measured from frame 9: frames 11 (0.6 s), not 10
        frames.push_back(loop.frameCount());
    };
    loop.start(routine());
    for (int i = 0; i < 6; ++i)
        loop.step(0.3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t> { 9, 11 }));

    // Uneven frames: 0.5 + 0.3 + 0.19 = 0.99 is short of 1, the fourth frame reaches it.
    std::uint64_t resumed = 0;
    // The steps above leave the loop at frame 7 + 6 = 13, so the wait is expected to end in frame
    // 17.
    const std::uint64_t before = loop.frameCount();
    loop.start(waitThenRecord(1.0, loop, resumed));
    for (double dt : { 0.5, 0.3, 0.19, 0.02 }) {
        // Checked before each step, so it covers the first three steps; the fourth brings the sum
        // to 1.01.
        EXPECT_EQ(resumed, 0u);
        loop.step(dt);
    }
    EXPECT_EQ(resumed, before + 4);
}

// Calling the coroutine runs none of its body; start() runs it to the first wait. A wait whose
// condition already holds does not suspend, so the single step below logs both "second" and
// "third".
TEST(FrameLoopRoutine, StartsLazilyAndRunsItsFirstSegmentInsideStart)
{
    FrameLoop loop;
    std::vector<std::string> log;
    auto routine = [&]() -> Routine {
        log.emplace_back("first");
        co_await nextFrame();
        log.emplace_back("second");
        co_await until([&] { return log.size() >= 2; }); // already true: no suspension
        log.emplace_back("third");
    };
    {
        // Made and destroyed without being started, so not even the first log entry appears.
        Routine never = routine();
        EXPECT_TRUE(log.empty());
    }
    EXPECT_TRUE(log.empty()) << "a routine that is never started never runs";

    RoutineHandle handle = loop.start(routine());
    EXPECT_EQ(log, (std::vector<std::string> { "first" }));
    EXPECT_TRUE(handle.running());
    loop.step(0.01);
    EXPECT_EQ(log, (std::vector<std::string> { "first", "second", "third" }));
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(loop.routineCount(), 0);

    // Calling a temporary lambda is fine here, as it captures nothing that the coroutine could
    // need later.
    RoutineHandle done = loop.start([]() -> Routine { co_return; }());
    EXPECT_FALSE(done.running()) << "a routine without a wait has finished when start() returns";
    // A handle that belongs to no routine reports that it is not running, and stopping it does
    // nothing.
    EXPECT_FALSE(RoutineHandle().running());
    RoutineHandle().stop();
}

// One call when the wait begins and one in each of the three frames after it make four. The fourth
// frame adds none, since the wait is over by then.
TEST(FrameLoopRoutine, UntilIsEvaluatedOncePerFrame)
{
    FrameLoop loop;
    int calls = 0;
    bool open = false;
    std::uint64_t resumed = 0;
    auto routine = [&]() -> Routine {
        co_await until([&] {
            ++calls;
            return open;
        });
        resumed = loop.frameCount();
    };
    loop.start(routine());
    EXPECT_EQ(calls, 1); // checked when the wait begins
    loop.step(0.1);
    loop.step(0.1);
    EXPECT_EQ(calls, 3);
    open = true;
    loop.step(0.1);
    EXPECT_EQ(resumed, 3u);
    loop.step(0.1);
    EXPECT_EQ(calls, 4);
}

// Shared by the nesting tests. The guard's flag shows when the locals have been destroyed, whether
// the routine finished or was stopped.
Routine child(std::vector<std::string> &log, double wait, bool *destroyed)
{
    Guard guard { destroyed };
    log.emplace_back("child in");
    co_await seconds(wait);
    log.emplace_back("child out");
}

// With steps of 0.25 s the 0.5 s child ends in frame 2 and the parent goes on in that same frame.
// It starts the inner routine at once, whose 0.2 s child ends in frame 3 and lets both callers
// finish there.
TEST(FrameLoopRoutine, NestedRoutineResumesItsCallerInTheFrameItEnds)
{
    FrameLoop loop;
    std::vector<std::string> log;
    bool childDestroyed = false;
    bool innerDestroyed = false;
    std::uint64_t parentResumed = 0;
    auto inner = [&]() -> Routine {
        co_await child(log, 0.2, &innerDestroyed);
        log.emplace_back("inner out");
    };
    auto parent = [&]() -> Routine {
        log.emplace_back("parent in");
        co_await child(log, 0.5, &childDestroyed);
        parentResumed = loop.frameCount();
        co_await inner(); // two levels deep
        co_await []() -> Routine { co_return; }(); // finishes without suspending
        log.emplace_back("parent out");
    };
    RoutineHandle handle = loop.start(parent());
    EXPECT_EQ(log, (std::vector<std::string> { "parent in", "child in" }));
    // More steps than the nest needs, so a lost or repeated resume would show in the log.
    for (int i = 0; i < 10; ++i)
        loop.step(0.25);
    EXPECT_EQ(parentResumed, 2u);
    EXPECT_TRUE(childDestroyed);
    EXPECT_TRUE(innerDestroyed);
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "parent in", "child in", "child out", "child in", "child out", "inner out", "parent out" }));
    EXPECT_FALSE(handle.running());
}

// Stopping the outer routine while it waits for its child must destroy both. The guards show that,
// and the missing "out" entries show that neither ran on.
TEST(FrameLoopRoutine, StopByHandleDestroysTheWholeNest)
{
    FrameLoop loop;
    std::vector<std::string> log;
    bool childDestroyed = false;
    bool parentDestroyed = false;
    auto parent = [&]() -> Routine {
        Guard guard { &parentDestroyed };
        co_await child(log, 1.0, &childDestroyed);
        log.emplace_back("parent out");
    };
    RoutineHandle handle = loop.start(parent());
    RoutineHandle copy = handle;
    loop.step(0.5);
    // Copies refer to the same routine, so stopping one ends it for the other handle as well.
    copy.stop();
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(childDestroyed);
    EXPECT_TRUE(parentDestroyed);
    // Two more seconds, well beyond the child's wait, would bring out any resume still pending.
    for (int i = 0; i < 4; ++i)
        loop.step(0.5);
    EXPECT_EQ(log, (std::vector<std::string> { "child in" }));
    handle.stop(); // stopping twice is harmless
    EXPECT_EQ(loop.routineCount(), 0);
}

TEST(FrameLoopRoutine, StopFromInsideEndsAtTheNextSuspension)
{
    FrameLoop loop;
    std::vector<std::string> log;
    RoutineHandle self;
    auto routine = [&]() -> Routine {
        // The first part runs inside start(), before its result is assigned to self. This wait
        // puts the stop() call into a frame where self is already valid.
        co_await nextFrame();
        // A running coroutine cannot be destroyed under its own feet, so the rest of this segment
        // still runs and the routine ends at the next wait.
        self.stop();
        log.emplace_back("after stop");
        co_await nextFrame();
        log.emplace_back("never");
    };
    self = loop.start(routine());
    loop.step(0.1);
    EXPECT_FALSE(self.running());
    loop.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string> { "after stop" }));
}

// Routines end with the owner they were started with, either when it is told to stop them or when
// it is destroyed. One started without an owner runs on through both.
TEST(FrameLoopRoutine, OwnerStopsItsRoutinesWhenHiddenAndWhenDestroyed)
{
    FrameLoop loop;
    int ticksA = 0;
    int ticksB = 0;
    int ticksOther = 0;
    auto ticker = [](int &ticks) -> Routine {
        for (;;) {
            co_await nextFrame();
            ++ticks;
        }
    };
    RoutineOwner panel;
    RoutineHandle other = loop.start(ticker(ticksOther));
    {
        // Steps once inside this block and is then destroyed, so ticksB must stay at 1.
        RoutineOwner dying;
        loop.start(ticker(ticksB), &dying);
        loop.start(ticker(ticksA), &panel);
        loop.start(ticker(ticksA), &panel);
        EXPECT_EQ(panel.runningRoutines(), 2);
        loop.step(0.1);
    }
    loop.step(0.1);
    EXPECT_EQ(ticksB, 1) << "the destroyed owner's routine stopped";
    panel.stopRoutines();
    EXPECT_EQ(panel.runningRoutines(), 0);
    loop.step(0.1);
    // Two routines over two frames make 4; the third frame comes after the stop. The routine
    // without an owner counts all three frames.
    EXPECT_EQ(ticksA, 4);
    EXPECT_EQ(ticksOther, 3);
    EXPECT_TRUE(other.running());

    // A hidden panel shown again starts afresh.
    loop.start(ticker(ticksA), &panel);
    // The stopped owner is usable again: the new routine alone brings the count from 4 to 5.
    loop.step(0.1);
    EXPECT_EQ(ticksA, 5);
}

TEST(FrameLoopRoutine, OwnerStoppingItselfFromItsRoutine)
{
    FrameLoop loop;
    RoutineOwner panel;
    int ticks = 0;
    auto hideAfterOne = [&]() -> Routine {
        co_await nextFrame();
        ++ticks;
        // As with a handle, stopping from inside lets this segment finish. The wait on the next
        // line is where the routine ends, so the second count is not reached.
        panel.stopRoutines(); // the panel hides itself
        co_await nextFrame();
        ++ticks;
    };
    loop.start(hideAfterOne(), &panel);
    loop.step(0.1);
    loop.step(0.1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(loop.routineCount(), 0);
}

// Records when a tween moves it. Only setPosition() logs; scale and rotation are there to satisfy
// the interface. The log pointer has no default, so it must be set before a tween runs.
struct Recorder : Tweenable
{
    std::vector<std::string> *log;
    QPointF pos;
    [[nodiscard]] QPointF position() const override { return pos; }
    void setPosition(QPointF p) override
    {
        pos = p;
        log->push_back("tween");
    }
    [[nodiscard]] QPointF scale() const override { return {}; }
    void setScale(QPointF) override { }
    [[nodiscard]] double rotation() const override { return 0; }
    void setRotation(double) override { }
};

// Fixes the order of work within a frame. Anything moved between these phases changes what later
// phases of the same frame can see.
TEST(FrameLoopStep, RunsQueueThenBackKeyThenRoutinesThenTweens)
{
    FrameLoop loop;
    std::vector<std::string> log;
    Recorder node;
    node.log = &log;
    loop.setBackKeyHandler([&] { log.emplace_back("back"); });
    auto routine = [&]() -> Routine {
        for (;;) {
            co_await nextFrame();
            log.emplace_back("routine");
        }
    };
    loop.start(routine());
    // Lasts a second, so the tween is still moving in all three steps of 0.1 s.
    loop.tweens().move(&node, { 10, 0 }, 1.0);
    loop.step(0.1); // the tween made in frame 0 runs now
    // Drops the entries of the warm-up frame, leaving the log to the frame under test.
    log.clear();

    // The nested item joins the end of the queue, behind "queued 2" which was posted from outside,
    // and is still drained in this frame.
    loop.actions().post([&] {
        log.emplace_back("queued 1");
        // Posted while draining: runs in this frame, after what was queued before it.
        loop.actions().post([&] { log.emplace_back("queued 3"); });
    });
    loop.actions().post({}); // an empty item is skipped
    loop.actions().post([&] { log.emplace_back("queued 2"); });
    loop.pressBack();
    loop.pressBack(); // two presses in one frame: the handler runs once
    loop.step(0.1);
    EXPECT_EQ(
        log, (std::vector<std::string> { "queued 1", "queued 2", "queued 3", "back", "routine", "tween" }));

    log.clear();
    // The queue is empty and the key press has been used up, so just the routine and the tween
    // run.
    loop.step(0.1);
    EXPECT_EQ(log, (std::vector<std::string> { "routine", "tween" }));
    EXPECT_DOUBLE_EQ(loop.deltaTime(), 0.1);
    EXPECT_NEAR(loop.time(), 0.3, 1e-12);
}

// Queued work runs before routines in a frame, so the waiter starts in frame 2 ahead of the
// routine phase. Its wait must still last until frame 3, because a wait does not end in the frame
// it began.
TEST(FrameLoopStep, RoutineStartedByQueuedWorkWaitsForTheNextFrame)
{
    FrameLoop loop;
    std::uint64_t resumed = 0;
    loop.step(0.1);
    auto waiter = [&]() -> Routine {
        co_await nextFrame();
        resumed = loop.frameCount();
    };
    loop.actions().post([&] { loop.start(waiter()); });
    loop.step(0.1);
    EXPECT_EQ(resumed, 0u);
    loop.step(0.1);
    EXPECT_EQ(resumed, 3u);
}

// nextWakeIn() answers in three ways: infinity when nothing is waiting, a number of seconds when
// timed waits are all there is, and no value when the next frame has work to do.
TEST(FrameLoopStep, ReportsWhenTheDriverMaySleep)
{
    FrameLoop loop;
    EXPECT_TRUE(loop.idle());
    EXPECT_EQ(loop.nextWakeIn(), std::numeric_limits<double>::infinity());

    RoutineHandle wait = loop.start([]() -> Routine { co_await seconds(5.0); }());
    loop.start([]() -> Routine { co_await seconds(1.0); }());
    loop.step(0.25);
    ASSERT_TRUE(loop.nextWakeIn().has_value());
    // The nearest wait decides: 1.0 - 0.25 = 0.75 s, not the 4.75 s left of the longer one.
    EXPECT_NEAR(*loop.nextWakeIn(), 0.75, 1e-12);

    loop.actions().post([] {});
    EXPECT_FALSE(loop.nextWakeIn().has_value());
    loop.step(0.25);
    loop.pressBack();
    EXPECT_FALSE(loop.idle());
    loop.step(0.25);

    double v = 0;
    loop.tweens().value(nullptr, 0, 1, 1, [&](double x) { v = x; });
    EXPECT_FALSE(loop.idle());
    // Removes the tween, so that the next check depends on the frame wait alone.
    loop.tweens().killAll();
    RoutineHandle frame = loop.start([]() -> Routine { co_await nextFrame(); }());
    EXPECT_FALSE(loop.idle());
    loop.step(0.25);
    // Idle although the five-second wait is still running: a timed wait does not call for frames
    // before it is due. The one-second wait has ended by now, after four steps of 0.25 s.
    EXPECT_TRUE(loop.idle());
    wait.stop();
}

// The driver may skip the frames between a stepped tween's steps, never one in which
// something moves.
TEST(FrameLoopStep, ReportsTheNextFrameThatChangesSomething)
{
    FrameLoop loop;
    EXPECT_EQ(loop.nextChangeIn(), std::numeric_limits<double>::infinity());

    // Starts at -1, outside the tween's range, so that the first value of 0 can be told from no
    // call at all.
    double stepped = -1;
    // Ten steps a second put the changes 0.1 s apart. After 0.01 s the next is 0.09 s away; at
    // 0.099 s the value is still 0, and at 0.101 s it is 0.1.
    loop.tweens().value(nullptr, 0, 1, 1, [&](double x) { stepped = x; }).stepsPerSecond(10).loops(-1);
    EXPECT_FALSE(loop.nextChangeIn().has_value()) << "its first value is set in the next frame";
    loop.step(0.01);
    EXPECT_EQ(stepped, 0);
    ASSERT_TRUE(loop.nextChangeIn().has_value());
    EXPECT_NEAR(*loop.nextChangeIn(), 0.09, 1e-9);
    EXPECT_FALSE(loop.nextWakeIn().has_value()) << "a running tween still keeps the loop awake";
    loop.step(0.089);
    EXPECT_EQ(stepped, 0) << "nothing changes before the step";
    loop.step(0.002);
    EXPECT_NEAR(stepped, 0.1, 1e-9);

    loop.start([]() -> Routine { co_await seconds(0.05); }());
    loop.tweens().value(nullptr, 0, 1, 1, [](double) {}).delay(0.03);
    // Three things are pending now: the delay with 0.029 s left, the wait with 0.049 s and the
    // next tween step with about 0.098 s. The smallest is reported.
    loop.step(0.001);
    ASSERT_TRUE(loop.nextChangeIn().has_value());
    EXPECT_NEAR(*loop.nextChangeIn(), 0.029, 1e-9) << "the delay ends first";
    loop.step(0.029);
    EXPECT_FALSE(loop.nextChangeIn().has_value()) << "an unstepped tween moves at every frame";

    FrameLoop ending;
    // Two steps a second put the next step at 0.5 s, but the tween ends at 0.25 s. After 0.1 s the
    // end is 0.15 s away.
    ending.tweens().value(nullptr, 0, 1, 0.25, [](double) {}).stepsPerSecond(2);
    ending.step(0.1);
    ASSERT_TRUE(ending.nextChangeIn().has_value());
    EXPECT_NEAR(*ending.nextChangeIn(), 0.15, 1e-9) << "its end comes before its next step";
}

// The child throws on its first resume. The exception is logged instead of coming out of step(),
// and the waiting parent ends with it rather than going on as if the child had finished.
TEST(FrameLoopRoutine, ExceptionEndsTheRoutineAndIsLogged)
{
    FrameLoop loop;
    LogCapture capture;
    bool parentResumed = false;
    auto failing = []() -> Routine {
        co_await nextFrame();
        throw std::runtime_error("boom");
    };
    auto parent = [&]() -> Routine {
        co_await failing();
        parentResumed = true;
    };
    RoutineHandle handle = loop.start(parent());
    loop.step(0.1);
    // A further step shows that the loop still runs and that nothing resumes the parent later.
    loop.step(0.1);
    EXPECT_FALSE(parentResumed);
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "A routine ended with an exception: boom"));
}

} // namespace
