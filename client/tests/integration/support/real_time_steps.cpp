/*
 * Alternates a short nested event loop with one frame step until a condition holds or the deadline
 * passes.
 */
#include "real_time_steps.h"

#include "platform/frame_loop.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

bool stepInRealTime(
    FrameLoop &loop, const std::function<bool()> &done, int timeoutMs, const RealTimeSteps &steps)
{
    const QDeadlineTimer deadline(timeoutMs);
    QElapsedTimer frame;
    frame.start();
    // The condition is tested before the deadline, so one that already holds succeeds without a
    // frame, even with a timeout of 0.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop events;
        QTimer::singleShot(steps.eventsMs, &events, &QEventLoop::quit);
        events.exec();
        loop.step(double(frame.restart()) / 1000.0 * steps.speed);
        if (steps.afterFrame)
            steps.afterFrame();
    }
    return true;
}
