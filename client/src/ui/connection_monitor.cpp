/*
 * Holds the no-internet notice back with a grace-period routine: a drop starts it, a reconnection
 * stops it, and the flags allow at most one show and one hide per outage.
 */
#include "ui/connection_monitor.h"

#include "platform/frame_loop.h"

ConnectionMonitor::ConnectionMonitor(
    FrameLoop &loop, std::function<void(bool)> showNoInternet, double graceSeconds)
    : loop_(loop)
    , showNoInternet_(std::move(showNoInternet))
    , graceSeconds_(graceSeconds)
{ }

void ConnectionMonitor::onConnected()
{
    connected_ = true;
    down_ = false;
    pending_.stop();
    if (noticeShown_) {
        noticeShown_ = false;
        if (showNoInternet_)
            showNoInternet_(false);
    }
}

void ConnectionMonitor::onDisconnected()
{
    connected_ = false;
    // Testing connected_ instead would not do: it is also false before the first connection, when
    // a failure must still start the wait.
    if (down_)
        return;
    down_ = true;
    pending_ = loop_.start(showAfterGrace(), &routines_);
}

Routine ConnectionMonitor::showAfterGrace()
{
    co_await seconds(graceSeconds_);
    noticeShown_ = true;
    if (showNoInternet_)
        showNoInternet_(true);
}
