#pragma once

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

#include <cstdint>
#include <memory>

/// @brief The whole controller on in-memory stand-ins for every device seam, with the link
/// received events reach it through: what the benchmarks drive.
struct BenchController
{
    explicit BenchController(std::uint64_t seed)
        : random(seed)
    { }

    FrameLoop loop;
    MemoryPrefs prefs;
    MemoryCredentialStore credentials;
    FakeClock clock;
    SeededRandom random;
    FakeDevice device;
    FakeAudioOut audio;
    PokerManager manager { PlatformServices { loop, prefs, credentials, clock, random, device, audio },
        AppConfig::builtIn(), [](const QUrl &) { return std::make_unique<FakeLink>(); } };
    ServerLink link { manager };
};
