#pragma once

#include "platform/routine.h"

#include <functional>

class FrameLoop;

/// @brief Decides when the no-internet notice shows: once the connection has been down
/// for a grace period, and until it is up again.
///
/// The controller feeds it the connection's callbacks. A drop that heals within the grace
/// period (a quick reconnection) shows nothing; repeated "disconnected" reports while down
/// (failed reconnection attempts) do not restart the period. Reconnecting hides the notice
/// if it was shown. The notice is also shown when the very first connection attempt fails
/// and stays failing, once the controller reports it as a disconnection.
class ConnectionMonitor
{
public:
    static constexpr double defaultGraceSeconds = 3;

    /// @p showNoInternet is UIManager::ShowNoInternetUI or an equivalent.
    ConnectionMonitor(
        FrameLoop &loop, std::function<void(bool)> showNoInternet, double graceSeconds = defaultGraceSeconds);

    void onConnected();
    void onDisconnected();

    [[nodiscard]] bool connected() const { return connected_; }
    /// True while the notice is shown by this monitor.
    [[nodiscard]] bool noticeShown() const { return noticeShown_; }

private:
    Routine showAfterGrace();

    FrameLoop &loop_;
    std::function<void(bool)> showNoInternet_;
    double graceSeconds_;
    bool connected_ = false;
    bool down_ = false; ///< a drop has been reported and not healed
    bool noticeShown_ = false;
    RoutineHandle pending_;
    RoutineOwner routines_;
};
