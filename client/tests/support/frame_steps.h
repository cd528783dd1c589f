#pragma once

#include "platform/frame_loop.h"

#include <cmath>
#include <functional>

// How tests let time pass: whole frames of the frame loop, never a sleep.

/// Steps frames of @p dt until at least @p seconds have passed (the last frame may overshoot
/// by less than one frame; 1e-9 s of slack keeps 0.1 + 0.1 + 0.1 at three frames). Returns
/// the number of frames stepped. @p onFrame, when given, runs after each frame.
inline int stepFrames(FrameLoop &loop, double seconds, double dt, const std::function<void()> &onFrame = {})
{
    const int frames = seconds > 0 ? int(std::ceil(seconds / dt - 1e-9)) : 0;
    for (int i = 0; i < frames; ++i) {
        loop.step(dt);
        if (onFrame)
            onFrame();
    }
    return frames;
}

/// Steps frames of @p dt until the loop's time() is within half a frame of @p time, so
/// that a time on the frame grid is reached exactly. @p onFrame, when given, runs after each
/// frame.
inline void stepTo(FrameLoop &loop, double time, double dt, const std::function<void()> &onFrame = {})
{
    while (loop.time() + dt / 2 < time) {
        loop.step(dt);
        if (onFrame)
            onFrame();
    }
}

/// Steps frames of @p dt until @p done holds, checked before the first frame and after each
/// one, for at most @p maxSeconds. Returns whether it came true: wrap the call in
/// ASSERT_TRUE so that a wait that never ends fails instead of hanging.
inline bool stepUntil(
    FrameLoop &loop, const std::function<bool()> &done, double maxSeconds, double dt = 1.0 / 60)
{
    const double end = loop.time() + maxSeconds;
    while (!done()) {
        if (loop.time() + dt > end + 1e-9)
            return false;
        loop.step(dt);
    }
    return true;
}
