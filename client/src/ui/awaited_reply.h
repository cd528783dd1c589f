#pragma once

#include "platform/routine.h"

#include <QString>
#include <functional>

class FrameLoop;
class UIManager;

/// @brief The wait of one control for the reply to its request.
///
/// A control that holds still until its reply comes would stay dead when the reply never
/// does: the request was lost while the connection was down, or the server let it drop.
/// So the wait also ends when the connection drops, when the control's panel is shown
/// again, and after a bounded time; each of those says so in a toast. A reply that comes
/// after that is still the owner's to apply.
class AwaitedReply
{
public:
    /// Long enough for a busy server, short enough that a player is not left wondering.
    static constexpr double defaultLimit = 15.0;
    static inline const QString noAnswerToast
        = QStringLiteral("No answer from the server. Please try again.");

    /// @p waitingChanged is called with true when a wait begins and false when it ends.
    AwaitedReply(FrameLoop &loop, UIManager &ui, std::function<void(bool waiting)> waitingChanged,
        double limit = defaultLimit);
    AwaitedReply(const AwaitedReply &) = delete;
    AwaitedReply &operator=(const AwaitedReply &) = delete;

    /// The request went out.
    void begin();
    /// Its reply (or a refusal of it) came.
    void answered();
    /// No reply will be waited for any more (the connection dropped, the panel is shown
    /// again): tells the player, when a wait was on.
    void giveUp();

    [[nodiscard]] bool waiting() const { return waiting_; }

private:
    Routine expire();
    void end(bool toast);

    FrameLoop &loop_;
    UIManager &ui_;
    std::function<void(bool)> waitingChanged_;
    double limit_;
    bool waiting_ = false;
    RoutineHandle timer_;
    RoutineOwner routines_;
};
