// The main thread's cost of a received table event: the queued work item, the lookup of
// its name, the conversion of its payload and the call of its handler.

#include "core/fake_link.h"
#include "core/poker_manager.h"
#include "core/server_link.h"
#include "platform/clock.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/frame_loop.h"
#include "platform/memory_credential_store.h"
#include "platform/memory_prefs.h"
#include "platform/random.h"

#include <benchmark/benchmark.h>

namespace {

const QString betName = QStringLiteral("BET");
const QString betPayload = QStringLiteral(R"([{"BetAmount":120000,"Seat":2,"Chips":4880000}])");

struct Controller
{
    FrameLoop loop;
    MemoryPrefs prefs;
    MemoryCredentialStore credentials;
    FakeClock clock;
    SeededRandom random { 1 };
    FakeDevice device;
    FakeAudioOut audio;
    PokerManager manager { PlatformServices { loop, prefs, credentials, clock, random, device, audio },
        AppConfig::builtIn(), [](const QUrl &) { return std::make_unique<FakeLink>(); } };
    ServerLink link { manager };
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
