#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

/// Routes Qt's messages to stderr and, when @p filePath is not empty, appends them to that
/// file as well. Call once, early in main().
void installSinks(const QString &filePath);
} // namespace Log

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
    void append(const LogEntry &entry);
    struct State;
    State *d;
};
