#include "platform/log.h"

#include "platform/log_writer.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QStringEncoder>
#include <atomic>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcFelt, "felt", QtInfoMsg)

struct LogCapture::State
{
    mutable QMutex mutex;
    QList<LogEntry> entries;
};

namespace {

// Live captures. A capture registers itself here; the mutex guards the list itself
// (each capture guards its own entries). The count lets a line skip the mutex when no
// capture lives, which is always the case outside tests.
QMutex capturesMutex;
QList<LogCapture *> captures;
std::atomic<int> liveCaptures { 0 };

// Set once by installSinks and never freed: other threads may log until the process ends.
QMutex installMutex;
std::atomic<LogWriter *> sinkWriter { nullptr };

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "error";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

// The local time as QDateTime::toString(Qt::ISODateWithMs) writes it
// ("2026-12-24T09:08:38.123"). The calendar part is worked out once a second per thread.
void appendTimestamp(std::string &out)
{
    struct Cache
    {
        time_t second = -1;
        char text[32] = {};
    };
    thread_local Cache cache;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec != cache.second) {
        tm local {};
        localtime_r(&now.tv_sec, &local);
        if (strftime(cache.text, sizeof cache.text, "%Y-%m-%dT%H:%M:%S", &local) == 0)
            cache.text[0] = '\0';
        cache.second = now.tv_sec;
    }
    out.append(cache.text);
    const auto ms = int(now.tv_nsec / 1000000);
    const char fraction[] = { '.', char('0' + ms / 100), char('0' + ms / 10 % 10), char('0' + ms % 10) };
    out.append(fraction, sizeof fraction);
}

// "<time> <level> [<category>] ", the start of every line.
void appendPrefix(std::string &out, QtMsgType type, const char *category)
{
    appendTimestamp(out);
    out += ' ';
    out += levelName(type);
    out += " [";
    out += category ? category : "default";
    out += "] ";
}

// The parts in UTF-8 and a newline, with one resize of @p out for them all.
void appendLine(std::string &out, std::initializer_list<QStringView> parts)
{
    thread_local QStringEncoder encoder(QStringEncoder::Utf8);
    qsizetype room = 1;
    for (const QStringView part : parts)
        room += encoder.requiredSpace(part.size());
    const std::size_t at = out.size();
    out.resize(at + std::size_t(room));
    char *end = out.data() + at;
    for (const QStringView part : parts)
        end = encoder.appendToBuffer(end, part);
    *end++ = '\n';
    out.resize(std::size_t(end - out.data()));
}

bool isUrgent(QtMsgType type)
{
    return type != QtDebugMsg && type != QtInfoMsg;
}

// One line, formatted on the calling thread into a buffer of that thread that keeps its
// capacity from line to line.
void toSinks(
    LogWriter &writer, QtMsgType type, const char *category, std::initializer_list<QStringView> parts)
{
    thread_local std::string line;
    line.clear();
    appendPrefix(line, type, category);
    appendLine(line, parts);
    writer.append(line, isUrgent(type));
    // Qt aborts once the handler returns.
    if (type == QtFatalMsg)
        writer.flush();
}

void messageSink(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (LogWriter *writer = sinkWriter.load(std::memory_order_acquire))
        toSinks(*writer, type, context.category, { message });
}

bool capturing()
{
    return liveCaptures.load(std::memory_order_acquire) > 0;
}

// The writer's lines are written without Qt's logging, so its category filter is read here.
bool enabled(LogLevel level, QtMsgType &type)
{
    const QLoggingCategory &category = lcFelt();
    switch (level) {
    case LogLevel::Info:
        type = QtInfoMsg;
        return category.isInfoEnabled();
    case LogLevel::Warning:
        type = QtWarningMsg;
        return category.isWarningEnabled();
    case LogLevel::Error:
        type = QtCriticalMsg;
        return category.isCriticalEnabled();
    }
    return false;
}

QString joined(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    QString text;
    text.reserve(size);
    for (const QStringView part : parts)
        text += part;
    return text;
}

void toQtLogging(LogLevel level, const QString &text)
{
    switch (level) {
    case LogLevel::Info:
        qCInfo(lcFelt).noquote() << text;
        break;
    case LogLevel::Warning:
        qCWarning(lcFelt).noquote() << text;
        break;
    case LogLevel::Error:
        qCCritical(lcFelt).noquote() << text;
        break;
    }
}

void stopWriter()
{
    if (LogWriter *writer = sinkWriter.load(std::memory_order_acquire))
        writer->stop();
}

} // namespace

namespace Log {

void write(LogLevel level, const QString &text)
{
    if (capturing()) {
        QMutexLocker lock(&capturesMutex);
        for (LogCapture *capture : std::as_const(captures))
            capture->append({ level, text });
    }
    LogWriter *writer = sinkWriter.load(std::memory_order_acquire);
    if (!writer) {
        toQtLogging(level, text);
        return;
    }
    QtMsgType type {};
    if (enabled(level, type))
        toSinks(*writer, type, lcFelt().categoryName(), { text });
}

void write(LogLevel level, std::initializer_list<QStringView> parts)
{
    LogWriter *writer = sinkWriter.load(std::memory_order_acquire);
    if (!writer || capturing()) {
        write(level, joined(parts));
        return;
    }
    QtMsgType type {};
    if (enabled(level, type))
        toSinks(*writer, type, lcFelt().categoryName(), parts);
}

void info(const QString &text)
{
    write(LogLevel::Info, text);
}
void warning(const QString &text)
{
    write(LogLevel::Warning, text);
}
void error(const QString &text)
{
    write(LogLevel::Error, text);
}

void installSinks(const QString &filePath)
{
    QMutexLocker lock(&installMutex);
    if (sinkWriter.load())
        return;
    std::vector<int> fds { STDERR_FILENO };
    if (!filePath.isEmpty()) {
        const int fd
            = ::open(filePath.toLocal8Bit().constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0)
            fds.push_back(fd);
    }
    sinkWriter.store(new LogWriter(std::move(fds)), std::memory_order_release);
    // At exit the writer writes what is pending and ends its thread; lines logged after that
    // (by destructors of statics, say) are written by their callers at once.
    std::atexit(stopWriter);
    qInstallMessageHandler(messageSink);
}

void flush()
{
    if (LogWriter *writer = sinkWriter.load(std::memory_order_acquire))
        writer->flush();
}

void flushFromSignalHandler() noexcept
{
    if (LogWriter *writer = sinkWriter.load(std::memory_order_acquire))
        writer->writePendingFromSignal();
}

} // namespace Log

LogBatch::LogBatch(LogLevel level)
    : level_(level)
    , writer_(sinkWriter.load(std::memory_order_acquire))
{
    QtMsgType type {};
    if (!writer_ || !enabled(level, type))
        return;
    appendPrefix(prefix_, type, lcFelt().categoryName());
    thread_local std::string buffer;
    thread_local bool inUse = false;
    if (inUse) {
        lines_ = &own_;
    } else {
        inUse = true;
        borrowed_ = &inUse;
        buffer.clear();
        lines_ = &buffer;
    }
}

LogBatch::~LogBatch()
{
    if (!lines_)
        return;
    if (!lines_->empty())
        writer_->append(*lines_, level_ != LogLevel::Info);
    if (borrowed_)
        *borrowed_ = false;
}

void LogBatch::add(std::initializer_list<QStringView> parts)
{
    if (capturing()) {
        const QString text = joined(parts);
        QMutexLocker lock(&capturesMutex);
        for (LogCapture *capture : std::as_const(captures))
            capture->append({ level_, text });
    }
    if (!writer_) {
        toQtLogging(level_, joined(parts));
        return;
    }
    if (!lines_)
        return;
    *lines_ += prefix_;
    appendLine(*lines_, parts);
}

LogCapture::LogCapture()
    : d(new State)
{
    QMutexLocker lock(&capturesMutex);
    captures.append(this);
    liveCaptures.fetch_add(1, std::memory_order_release);
}

LogCapture::~LogCapture()
{
    {
        QMutexLocker lock(&capturesMutex);
        captures.removeOne(this);
        liveCaptures.fetch_sub(1, std::memory_order_release);
    }
    delete d;
}
void LogCapture::append(const LogEntry &entry)
{
    QMutexLocker lock(&d->mutex);
    d->entries.append(entry);
}

QList<LogEntry> LogCapture::entries() const
{
    QMutexLocker lock(&d->mutex);
    return d->entries;
}

QStringList LogCapture::lines(LogLevel level) const
{
    QStringList out;
    for (const LogEntry &e : entries())
        if (e.level == level)
            out.append(e.text);
    return out;
}

QStringList LogCapture::lines() const
{
    QStringList out;
    for (const LogEntry &e : entries())
        out.append(e.text);
    return out;
}

bool LogCapture::contains(LogLevel level, const QString &text) const
{
    return entries().contains(LogEntry { level, text });
}

void LogCapture::clear()
{
    QMutexLocker lock(&d->mutex);
    d->entries.clear();
}
