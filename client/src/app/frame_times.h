#pragma once

#include <QMutex>
#include <QString>
#include <vector>

class QQuickWindow;

/// @brief For measuring smoothness from outside: the wall-clock time of every frame a window
/// shows (its frameSwapped, on the render thread), written to a file at the end.
class FrameTimes
{
public:
    explicit FrameTimes(QQuickWindow *window);

    /// One line per frame: microseconds since the epoch.
    bool write(const QString &path) const;

private:
    mutable QMutex mutex_;
    std::vector<qint64> times_;
};
