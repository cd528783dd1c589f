#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

/// @brief Whether the player can be looking at the client: the application is active and its
/// window is shown, not minimised or hidden (needs a QGuiApplication).
///
/// What animates for ever (the menu's banner) rests while the client is in the background,
/// as a phone's backgrounded app must, and resumes when the player comes back.
class AppForeground : public QObject
{
    Q_OBJECT

public:
    explicit AppForeground(QObject *parent = nullptr);

    /// Follows @p window's visibility as well as the application's state.
    void watch(QWindow *window);
    [[nodiscard]] bool inFront() const { return inFront_; }

Q_SIGNALS:
    void inFrontChanged(bool inFront);

private:
    void update();

    Qt::ApplicationState state_;
    QPointer<QWindow> window_;
    bool inFront_ = false;
};
