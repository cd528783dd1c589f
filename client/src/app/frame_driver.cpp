#include "app/frame_driver.h"

#include "platform/frame_loop.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// The longest sleep while idle; short enough that a missed wake-up costs little.
constexpr int maxIdleMs = 500;
} // namespace

FrameDriver::FrameDriver(FrameLoop &loop, double refreshRate, QObject *parent)
    : QObject(parent)
    , loop_(loop)
    , frameMs_(std::clamp(int(std::lround(1000.0 / (refreshRate > 1 ? refreshRate : 60.0))), 4, 50))
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &FrameDriver::tick);
}

void FrameDriver::start()
{
    wallClock_.start();
    lastNs_ = wallClock_.nsecsElapsed();
    timer_.start(frameMs_);
}

void FrameDriver::wake()
{
    // One queued wake-up at a time: a burst of posted work costs one event, not one each.
    if (wakePending_.exchange(true, std::memory_order_acq_rel))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            wakePending_.store(false, std::memory_order_release);
            const int remaining = timer_.remainingTime();
            if (remaining > frameMs_) {
                // Asleep past the next frame: run one now.
                timer_.start(0);
                return;
            }
            // Stepping every frame: bring the next frame forward to half a frame after the
            // last one, so that posted work waits at most half a frame (the tweens follow the
            // real time through dt, so an early frame moves nothing too far).
            const int sinceLastMs = int((wallClock_.nsecsElapsed() - lastNs_) / 1'000'000);
            const int early = std::max(0, frameMs_ / 2 - sinceLastMs);
            if (remaining > early)
                timer_.start(early);
        },
        Qt::QueuedConnection);
}

bool FrameDriver::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        wake();
        // The desktop stand-in for the device's back key. It goes to the back key alone: that
        // closes the topmost dialog or panel itself, and a view that also took Escape would
        // close a second thing with the same press.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                loop_.pressBack();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
    case QEvent::Wheel:
        wake();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FrameDriver::tick()
{
    const qint64 now = wallClock_.nsecsElapsed();
    const double dt = double(now - lastNs_) / 1e9;
    lastNs_ = now;
    loop_.step(dt);
    scheduleNext();
}

void FrameDriver::scheduleNext()
{
    int ms = frameMs_;
    // Idle, or only stepped tweens running (the menu's banner steps 30 times a second) and
    // routines waiting (the turn ring is set 30 times a second): the frames before the first
    // wait ends or the next step would change nothing, so the next frame is that one. The
    // timer never fires early, so one frame does it, where waking a frame ahead took two.
    if (const std::optional<double> next = stepEveryFrame_ ? std::nullopt : loop_.nextChangeIn()) {
        const double untilMs = std::isinf(*next) ? maxIdleMs : std::ceil(*next * 1000.0);
        ms = std::clamp(int(untilMs), frameMs_, maxIdleMs);
    }
    timer_.start(ms);
}
