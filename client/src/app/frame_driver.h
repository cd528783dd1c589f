#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <atomic>

class FrameLoop;

/// @brief Steps the frame loop once per display frame, by the wall clock.
///
/// A precise timer at the display's rate keeps time flowing even when nothing is drawn
/// (offscreen, minimised); Qt Quick renders on its own whenever a bound property changes.
/// When the loop is idle the timer sleeps until the next timed wait ends, and wakes early
/// for input or for work posted from another thread; while only stepped tweens run it steps
/// at their steps; while it steps every frame, posted work brings the next frame forward to
/// half a frame after the last one.
class FrameDriver : public QObject
{
    Q_OBJECT

public:
    FrameDriver(FrameLoop &loop, double refreshRate, QObject *parent = nullptr);

    void start();
    /// Steps at the display rate even while the loop is idle: the busy baseline that the
    /// idle sleep is measured against.
    void setStepEveryFrame(bool on) { stepEveryFrame_ = on; }
    /// Any thread: run a frame as soon as possible.
    void wake();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();
    void scheduleNext();

    FrameLoop &loop_;
    QTimer timer_;
    QElapsedTimer wallClock_;
    qint64 lastNs_ = 0;
    int frameMs_;
    bool stepEveryFrame_ = false;
    std::atomic<bool> wakePending_ { false };
};
