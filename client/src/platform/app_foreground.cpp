/*
 * Folds two sources, the application's state and the watched window's visibility, into one
 * yes-or-no answer. Both notifications lead to update(), which emits inFrontChanged only when the
 * answer differs from the last one. Until watch() supplies a window the answer stays false.
 */
#include "platform/app_foreground.h"

#include <QGuiApplication>

AppForeground::AppForeground(QObject *parent)
    : QObject(parent)
    , state_(QGuiApplication::applicationState())
{
    // The state as the platform reports it: read from the notification, not asked again.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        state_ = state;
        update();
    });
    update();
}

void AppForeground::watch(QWindow *window)
{
    if (window_)
        disconnect(window_, nullptr, this, nullptr);
    window_ = window;
    if (window)
        connect(window, &QWindow::visibilityChanged, this, &AppForeground::update);
    update();
}

void AppForeground::update()
{
    // A null window_, never set or already destroyed, counts as hidden.
    const QWindow::Visibility visibility = window_ ? window_->visibility() : QWindow::Hidden;
    const bool shown = visibility != QWindow::Hidden && visibility != QWindow::Minimized;
    const bool inFront = state_ == Qt::ApplicationActive && shown;
    if (inFront == inFront_)
        return;
    inFront_ = inFront;
    Q_EMIT inFrontChanged(inFront);
}
