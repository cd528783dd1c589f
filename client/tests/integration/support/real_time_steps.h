#pragma once

#include <functional>

class FrameLoop;

/// How the frames follow real time while a test waits on the server.
struct RealTimeSteps
{
    /// How many times faster than real time the client's clock runs.
    double speed = 1.0;
    /// How long events are handled between two frames.
    int eventsMs = 5;
    /// Runs after every frame.
    std::function<void()> afterFrame;
};

/// Handles events and steps @p loop until @p done holds, each frame lasting the real time
/// since the last one (the server and the keychain answer in real time). False when it
/// does not hold within @p timeoutMs.
bool stepInRealTime(
    FrameLoop &loop, const std::function<bool()> &done, int timeoutMs, const RealTimeSteps &steps = {});
