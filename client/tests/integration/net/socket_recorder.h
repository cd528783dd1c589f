#pragma once

#include "net/socket_options.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>

/// @brief Records a client's callbacks as lines ("connected", "disconnected:<reason>",
/// "attempt:<n>", "error:<text>", "event:<name>:<payload>", "failed") and waits for them.
///
/// Callbacks arrive on the connection thread; waiting keeps the test's own thread serving
/// its events (disconnect completions, the node process).
class SocketRecorder
{
public:
    SocketCallbacks callbacks()
    {
        SocketCallbacks c;
        c.connected = [this] { add(QStringLiteral("connected")); };
        c.disconnected = [this](const QString &reason) { add(QStringLiteral("disconnected:") + reason); };
        c.reconnectAttempt = [this](int n) { add(QStringLiteral("attempt:%1").arg(n)); };
        c.error = [this](const QString &text) { add(QStringLiteral("error:") + text); };
        c.anyEvent = [this](const QString &name, const QString &payload) {
            add(QStringLiteral("event:%1:%2").arg(name, payload));
        };
        c.reconnectFailed = [this] { add(QStringLiteral("failed")); };
        return c;
    }

    [[nodiscard]] QStringList lines() const
    {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    /// The lines that start with @p prefix, in order.
    [[nodiscard]] QStringList lines(const QString &prefix) const
    {
        std::lock_guard lock(mutex_);
        QStringList out;
        for (const QString &line : lines_)
            if (line.startsWith(prefix))
                out.append(line);
        return out;
    }

    [[nodiscard]] qsizetype count(const QString &prefix) const { return lines(prefix).size(); }

    /// Forgets the lines so far; for a test that runs several clients one after another.
    void clear()
    {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

    /// Whether any callback ran on the test's own thread (none may).
    [[nodiscard]] bool calledOnTestThread() const
    {
        std::lock_guard lock(mutex_);
        return calledOnTestThread_;
    }

    /// Waits until @p done holds; false after @p timeout.
    bool waitUntil(
        const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(15))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            QCoreApplication::processEvents();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, std::chrono::milliseconds(5));
        }
    }

    bool waitForCount(const QString &prefix, qsizetype n)
    {
        return waitUntil([&] { return count(prefix) >= n; });
    }

    /// Waits for event @p name and gives its payload (empty on time-out).
    QString waitForEvent(const QString &name)
    {
        const QString prefix = QStringLiteral("event:%1:").arg(name);
        QString payload;
        waitUntil([&] {
            const QStringList found = lines(prefix);
            if (!found.isEmpty())
                payload = found.first().sliced(prefix.size());
            return !found.isEmpty();
        });
        return payload;
    }

private:
    void add(const QString &line)
    {
        std::lock_guard lock(mutex_);
        lines_.append(line);
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            calledOnTestThread_ = true;
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    QStringList lines_;
    bool calledOnTestThread_ = false;
};

/// Readable QString values in test failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
