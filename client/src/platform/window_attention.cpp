#include "platform/window_attention.h"

#include <QGuiApplication>
#include <QWindow>

bool DesktopWindowAttention::windowActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void DesktopWindowAttention::requestAttention()
{
    // 0: the request lasts until the window is activated.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible())
            window->alert(0);
}
