/*
 * Takes the time of each frame directly on the render thread, so that a busy main thread cannot
 * delay it, and writes the list out on request; the mutex guards the list between the two.
 */
#include "app/frame_times.h"

#include <QFile>
#include <QQuickWindow>
#include <chrono>

FrameTimes::FrameTimes(QQuickWindow *window)
{
    times_.reserve(1 << 16);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [this] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            const QMutexLocker lock(&mutex_);
            times_.push_back(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
        },
        Qt::DirectConnection);
}

bool FrameTimes::write(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QMutexLocker lock(&mutex_);
    QByteArray text;
    // Sixteen digits for a present-day time, such as 1700000000000000, and the newline.
    text.reserve(qsizetype(times_.size()) * 17);
    for (const qint64 at : times_)
        text.append(QByteArray::number(at)).append('\n');
    return file.write(text) == text.size();
}
