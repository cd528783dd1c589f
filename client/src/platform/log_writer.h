#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

/// @brief Writes finished log lines to file descriptors from a thread of its own, in batches.
///
/// A caller only copies its line into the pending buffer; the writer thread takes the whole
/// buffer and writes it with one write() per descriptor. The batch goes out when the interval
/// has passed since the last one, when the buffer has grown past the batch size, at once
/// after an urgent line (a warning or an error), and on flush(). Nothing is ever dropped: a
/// caller that finds the backlog full waits for the writer to catch up.
class LogWriter
{
public:
    struct Options
    {
        std::chrono::milliseconds interval { 100 };
        std::size_t batchBytes = std::size_t(64) * 1024;
        std::size_t backlogBytes = std::size_t(8) * 1024 * 1024;
    };

    /// The descriptors stay open after the writer ends: the caller owns them.
    LogWriter(std::vector<int> fds, Options options);
    explicit LogWriter(std::vector<int> fds)
        : LogWriter(std::move(fds), Options {})
    { }
    /// Stops, writing what is still pending.
    ~LogWriter();
    LogWriter(const LogWriter &) = delete;
    LogWriter &operator=(const LogWriter &) = delete;

    /// Any thread. @p line should end with its newline.
    void append(std::string_view line, bool urgent);
    /// Any thread: returns once every line appended before the call has been written.
    void flush();
    /// Writes what is pending and ends the thread; later lines are written by their caller
    /// at once, so lines logged while the process ends are not lost.
    void stop();

    /// From a fatal signal's handler: writes the pending lines if no thread holds the buffer.
    /// Only async-signal-safe calls; a batch the writer thread is writing at that moment is
    /// not repeated.
    void writePendingFromSignal() noexcept;

    /// Batches written so far (each with one write() per descriptor).
    [[nodiscard]] std::uint64_t batches() const;

private:
    void run();
    void writeOut(std::string_view bytes) const noexcept;

    const std::vector<int> fds_;
    const Options options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::string pending_;
    std::uint64_t appendedLines_ = 0;
    std::uint64_t writtenLines_ = 0;
    std::uint64_t batches_ = 0;
    bool woken_ = false;
    bool stopping_ = false;
    bool stopped_ = false;
    std::thread thread_;
};
