#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

/// @brief A child process whose output is read line by line while the test waits for
/// expected lines (with generous time-outs, never fixed sleeps).
class ChildProcess
{
public:
    ChildProcess(const QString &program, const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    ~ChildProcess();

    [[nodiscard]] bool started() const { return started_; }
    /// Waits until a line of output (stdout or stderr) contains @p text, counting only lines
    /// not yet consumed by an earlier wait; returns the line, or an empty text on time-out.
    QString waitForLine(const QString &text, int timeoutMs);
    /// Like waitForLine(), with a regular expression; returns its match.
    QRegularExpressionMatch waitForMatch(const QRegularExpression &pattern, int timeoutMs);
    /// Every line seen so far.
    [[nodiscard]] QStringList lines() const { return lines_; }
    /// How many lines seen so far contain @p text.
    [[nodiscard]] int count(const QString &text) const;

    /// Sends SIGTERM and waits for the exit; returns the exit code, or -1 if it had to be killed.
    int terminate(int timeoutMs = 10000);

private:
    void readAvailable();

    QProcess process_;
    QByteArray partial_;
    QStringList lines_;
    qsizetype consumed_ = 0;
    bool started_ = false;
};
