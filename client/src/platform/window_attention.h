#pragma once

/// @brief The window's place among the desktop's windows: whether the player is looking at
/// it, and the request for their attention (a taskbar flash or an urgency hint) when not.
class WindowAttention
{
public:
    virtual ~WindowAttention() = default;

    /// True while the client's window has the input focus.
    [[nodiscard]] virtual bool windowActive() const = 0;
    /// Asks the desktop to draw the player's attention to the window until they activate it.
    virtual void requestAttention() = 0;
};

/// @brief The desktop's form: the application state, and QWindow::alert on each of the
/// application's visible top-level windows (needs a QGuiApplication).
class DesktopWindowAttention : public WindowAttention
{
public:
    [[nodiscard]] bool windowActive() const override;
    void requestAttention() override;
};
