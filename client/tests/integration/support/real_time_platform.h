#pragma once

#include "contracts/platform_services.h"
#include "platform/clock.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/frame_loop.h"
#include "platform/memory_credential_store.h"
#include "platform/memory_prefs.h"
#include "platform/random.h"

/// @brief The platform a client against a live server runs on: the system clock (the
/// server keeps real time), a seeded random source, and in-memory stand-ins for the
/// preferences, the credential store, the device and the audio output.
struct RealTimePlatform
{
    [[nodiscard]] PlatformServices services()
    {
        return PlatformServices { loop, prefs, credentials, clock, random, device, audio };
    }

    FrameLoop loop;
    MemoryPrefs prefs;
    MemoryCredentialStore credentials;
    SystemClock clock;
    SeededRandom random { 5 };
    FakeDevice device;
    FakeAudioOut audio;
};
