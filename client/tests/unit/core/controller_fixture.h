#pragma once

#include "core/fake_link.h"
#include "core/poker_manager.h"
#include "frame_steps.h"
#include "platform/clock.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/memory_credential_store.h"
#include "platform/memory_prefs.h"
#include "platform/random.h"

#include <gtest/gtest.h>
#include <memory>

/// A controller on fake platform services and a FakeLink; nothing happens until the test
/// steps the frame loop.
class ControllerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = std::make_unique<PokerManager>(
            PlatformServices { loop, prefs, credentials, clock, random, device, audio }, AppConfig::builtIn(),
            [this](const QUrl &address) {
                auto made = std::make_unique<FakeLink>();
                link = made.get();
                addresses.append(address);
                return made;
            });
    }

    void TearDown() override { manager.reset(); }

    /// Steps frames of @p dt until @p seconds have passed (the last frame may overshoot).
    void stepFor(double seconds, double dt = 0.125) { stepFrames(loop, seconds, dt); }

    /// Starts the controller and steps through the 10 s splash to the connection wait.
    void startAndConnectWait()
    {
        manager->Start();
        stepFor(10.0);
        ASSERT_NE(link, nullptr);
    }

    FrameLoop loop;
    MemoryPrefs prefs;
    MemoryCredentialStore credentials;
    FakeClock clock;
    SeededRandom random { 7 };
    FakeDevice device;
    FakeAudioOut audio;
    LogCapture log;
    FakeLink *link = nullptr;
    QList<QUrl> addresses;
    std::unique_ptr<PokerManager> manager;
};
