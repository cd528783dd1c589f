#include "platform/log_writer.h"

#include <cerrno>
#include <unistd.h>

LogWriter::LogWriter(std::vector<int> fds, Options options)
    : fds_(std::move(fds))
    , options_(options)
{
    thread_ = std::thread([this] { run(); });
}

LogWriter::~LogWriter()
{
    stop();
}

void LogWriter::append(std::string_view line, bool urgent)
{
    std::unique_lock lock(mutex_);
    if (!stopped_ && pending_.size() >= options_.backlogBytes) {
        woken_ = true;
        wake_.notify_one();
        written_.wait(lock, [this] { return stopped_ || pending_.size() < options_.backlogBytes; });
    }
    if (stopped_) {
        // Written under the lock, so that lines of several threads still come out whole.
        writeOut(line);
        return;
    }
    pending_.append(line);
    ++appendedLines_;
    const bool notify = !woken_ && (urgent || pending_.size() >= options_.batchBytes);
    if (notify)
        woken_ = true;
    lock.unlock();
    if (notify)
        wake_.notify_one();
}

void LogWriter::flush()
{
    std::unique_lock lock(mutex_);
    const std::uint64_t target = appendedLines_;
    if (stopped_ || writtenLines_ >= target)
        return;
    woken_ = true;
    wake_.notify_one();
    written_.wait(lock, [this, target] { return stopped_ || writtenLines_ >= target; });
}

void LogWriter::stop()
{
    {
        const std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void LogWriter::writePendingFromSignal() noexcept
{
    if (!mutex_.try_lock())
        return;
    const int savedErrno = errno;
    writeOut(pending_);
    pending_.clear();
    // Counted as written, so that a flush() after the handler returns does not wait for them.
    writtenLines_ = appendedLines_;
    errno = savedErrno;
    mutex_.unlock();
}

std::uint64_t LogWriter::batches() const
{
    const std::lock_guard lock(mutex_);
    return batches_;
}

void LogWriter::run()
{
    // Two buffers trade places: the callers fill one while this thread writes the other, so
    // neither is allocated again once both have grown to a batch.
    std::string batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, options_.interval, [this] { return woken_ || stopping_; });
        woken_ = false;
        if (!pending_.empty()) {
            batch.swap(pending_);
            const std::uint64_t upTo = appendedLines_;
            lock.unlock();
            writeOut(batch);
            batch.clear();
            lock.lock();
            writtenLines_ = upTo;
            ++batches_;
            written_.notify_all();
        }
        // Checked and set in one hold of the lock: a line appended after this is written by
        // its caller.
        if (stopping_ && pending_.empty()) {
            stopped_ = true;
            break;
        }
    }
    written_.notify_all();
}

void LogWriter::writeOut(std::string_view bytes) const noexcept
{
    for (const int fd : fds_) {
        std::string_view rest = bytes;
        while (!rest.empty()) {
            const ssize_t n = ::write(fd, rest.data(), rest.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            rest.remove_prefix(std::size_t(n));
        }
    }
}
