// The main thread's cost of a received table event: the queued work item, the lookup of
// its name, the conversion of its payload and the call of its handler.

#include "bench_controller.h"

#include <benchmark/benchmark.h>

namespace {

const QString betName = QStringLiteral("BET");
const QString betPayload = QStringLiteral(R"([{"BetAmount":120000,"Seat":2,"Chips":4880000}])");

struct Controller : BenchController
{
    Controller()
        : BenchController(1)
    { }
};

void DispatchBet(benchmark::State &state)
{
    Controller c;
    for (auto _ : state)
        c.link.dispatch(betName, betPayload);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DispatchBet);

// A burst of 1,000 events queued by the connection's thread, drained in one frame.
void DrainBurstOfTableEvents(benchmark::State &state)
{
    Controller c;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            c.loop.actions().post([&c] { c.link.dispatch(betName, betPayload); });
        c.loop.step(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(DrainBurstOfTableEvents)->Unit(benchmark::kMicrosecond);

} // namespace
