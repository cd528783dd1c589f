#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>
#include <string>

/// @brief The three levels of the client's debug log.
enum class LogLevel { Info, Warning, Error };

struct LogEntry
{
    LogLevel level;
    QString text;
    bool operator==(const LogEntry &) const = default;
};

/// @brief The client's debug log, on Qt's logging (category "felt").
///
/// Thread-safe: the connection's thread logs through it too. Each line also reaches every
/// live LogCapture, so tests can assert exact lines.
namespace Log {
void info(const QString &text);
void warning(const QString &text);
void error(const QString &text);
void write(LogLevel level, const QString &text);
/// One line written as the concatenation of @p parts, without building it as a QString
/// first when the sinks are installed and no capture is live.
void write(LogLevel level, std::initializer_list<QStringView> parts);

/// Routes Qt's messages (and the log's own lines, when their level is enabled) to stderr
/// and, when @p filePath is not empty, appends them to that file as well. Call once, early
/// in main(). A line is formatted on the thread that logs it and written by a writer thread
/// in batches: within about 100 ms, at once after a warning or an error, and whole at exit.
void installSinks(const QString &filePath);
/// Returns once every line logged before the call is in the sinks (nothing to do without
/// sinks).
void flush();
/// From a fatal signal's handler: writes what is still pending, with async-signal-safe calls
/// only.
void flushFromSignalHandler() noexcept;
} // namespace Log

class LogWriter;

/// @brief Lines logged together at one level: one time stamp for them all and one hand-over
/// to the sinks when the batch ends (a read of the socket logs its events so).
///
/// Each line reaches the live captures as it is added, as Log::write's do. One thread only.
class LogBatch
{
public:
    explicit LogBatch(LogLevel level);
    ~LogBatch();
    LogBatch(const LogBatch &) = delete;
    LogBatch &operator=(const LogBatch &) = delete;

    /// One line, the concatenation of @p parts.
    void add(std::initializer_list<QStringView> parts);

private:
    LogLevel level_;
    LogWriter *writer_ = nullptr;
    /// "<time> <level> [<category>] ", when the level is enabled and the sinks installed.
    std::string prefix_;
    /// The lines so far: a buffer of this thread's, or of this batch's own when nested.
    std::string *lines_ = nullptr;
    std::string own_;
    /// The thread's buffer is taken: cleared when the batch ends.
    bool *borrowed_ = nullptr;
};

/// @brief Records every log line written while it lives (tests only).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    [[nodiscard]] QList<LogEntry> entries() const;
    [[nodiscard]] QStringList lines(LogLevel level) const;
    [[nodiscard]] QStringList lines() const;
    [[nodiscard]] bool contains(LogLevel level, const QString &text) const;
    void clear();

private:
    friend void Log::write(LogLevel, const QString &);
    friend void Log::write(LogLevel, std::initializer_list<QStringView>);
    friend class LogBatch;
    void append(const LogEntry &entry);
    struct State;
    State *d;
};
