/*
 * Times FrameLoop::step in isolation, under two loads: a steady population of coroutines and
 * tweens, and a burst of posted work items. The setup starts everything before the timed loop, and
 * the endless routines and tweens keep the load constant from frame to frame. Counters and a sum
 * collect the work done, and DoNotOptimize keeps them observable.
 */
#include "platform/fake_tweenable.h"
#include "platform/frame_loop.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using Sprite = FakeTweenable;

// A mix like the table's: per-frame tickers, timed waits, polls on a flag.
Routine ticker(int &counter)
{
    // Never returns, so the routine count stays fixed. The coroutine holds counter by reference,
    // so the caller's variable must outlive the stepping.
    for (;;) {
        co_await nextFrame();
        ++counter;
    }
}

Routine waiter(double wait, int &counter)
{
    for (;;) {
        co_await seconds(wait);
        ++counter;
    }
}

Routine poller(const bool &flag, int &counter)
{
    for (;;) {
        co_await until([&flag] { return flag; });
        ++counter;
        // Leaves the current frame after a hit; flag stays true for the whole step, so polling
        // again at once could succeed repeatedly within it.
        co_await nextFrame();
    }
}

// FrameLoop::step with 200 live routines and 200 live tweens (moves, scales, rotations and
// value tweens with different easings, all looping so that none ends during the run).
void BM_FrameLoopStep(benchmark::State &state)
{
    const int routines = int(state.range(0));
    const int tweens = int(state.range(1));
    FrameLoop loop;
    int counter = 0;
    bool flag = false;
    for (int i = 0; i < routines; ++i) {
        switch (i % 3) {
        case 0:
            loop.start(ticker(counter));
            break;
        case 1:
            // Waits run from 0.05 to 0.65 s (i = 4 gives 0.45), so the waiters don't all wake in
            // the same frame.
            loop.start(waiter(0.05 + (i % 7) * 0.1, counter));
            break;
        default:
            loop.start(poller(flag, counter));
            break;
        }
    }
    // Sized once, because the tweens are given pointers to the elements and a reallocation would
    // move them.
    std::vector<Sprite> sprites(static_cast<size_t>(tweens));
    double sink = 0;
    const Ease eases[] = { Ease::Linear, Ease::InOutQuad, Ease::InOutSine, Ease::OutElastic, Ease::Punch };
    for (int i = 0; i < tweens; ++i) {
        Sprite *s = &sprites[size_t(i)];
        // Five easings against four tween kinds repeat only every 20 tweens, so 200 tweens cover
        // each pairing ten times.
        const Ease ease = eases[i % 5];
        const double duration = 0.3 + (i % 10) * 0.1;
        switch (i % 4) {
        case 0:
            loop.tweens().move(s, { 100.0 + i, 50 }, duration).ease(ease).loops(-1, LoopType::PingPong);
            break;
        case 1:
            loop.tweens().scaleTo(s, { 1.3, 1.3 }, duration).ease(ease).loops(-1);
            break;
        case 2:
            loop.tweens().rotateTo(s, 360, duration).ease(ease).loops(-1, LoopType::PingPong);
            break;
        default:
            loop.tweens().value(s, 0, 1000, duration, [&sink](double v) { sink += v; }).ease(ease).loops(-1);
            break;
        }
    }
    int frame = 0;
    for (auto _ : state) {
        // True on frames 4, 8, 12 and so on; on the other three of four the pollers' condition
        // fails.
        flag = (++frame % 4) == 0;
        loop.step(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(counter);
    benchmark::DoNotOptimize(sink);
    state.counters["routines"] = loop.routineCount();
    state.counters["tweens"] = loop.tweens().active();
}
BENCHMARK(BM_FrameLoopStep)->Args({ 200, 200 })->Unit(benchmark::kMicrosecond);

// A burst of queued work: 1,000 items drained in one frame.
void BM_DrainThousandActions(benchmark::State &state)
{
    FrameLoop loop;
    int counter = 0;
    for (auto _ : state) {
        // Posting is inside the timed loop, so the figure covers queueing as well as draining, per
        // burst of 1,000.
        for (int i = 0; i < 1000; ++i)
            loop.actions().post([&counter] { ++counter; });
        loop.step(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_DrainThousandActions)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
