/*
 * Runs a program as a child and turns its merged stdout and stderr into lines a test can wait on.
 * Output passes from the process through partial_ into lines_, and consumed_ marks how far the
 * waits have searched. Waits therefore follow output order, while count() looks at lines already
 * gathered.
 */
#include "child_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

ChildProcess::ChildProcess(
    const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setProcessEnvironment(environment);
    process_.start(program, arguments);
    started_ = process_.waitForStarted(10000);
}

ChildProcess::~ChildProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// Bytes are decoded only once a newline arrives, so a UTF-8 character split between reads stays
// whole: "ab\ncd" yields "ab" and leaves "cd" in partial_.
void ChildProcess::readAvailable()
{
    partial_ += process_.readAll();
    qsizetype newline;
    while ((newline = partial_.indexOf('\n')) >= 0) {
        lines_.append(QString::fromUtf8(partial_.left(newline)));
        partial_.remove(0, newline + 1);
    }
}

QRegularExpressionMatch ChildProcess::waitForMatch(const QRegularExpression &pattern, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        readAvailable();
        while (consumed_ < lines_.size()) {
            // Lines that don't match are consumed too, so a later wait cannot find them.
            const QRegularExpressionMatch match = pattern.match(lines_[consumed_++]);
            if (match.hasMatch())
                return match;
        }
        // Tested after the search, so output from a child that has just exited is still examined.
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return {};
        process_.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 200)));
    }
}

QString ChildProcess::waitForLine(const QString &text, int timeoutMs)
{
    // The whole line that holds the text.
    const QRegularExpressionMatch match = waitForMatch(
        QRegularExpression(QStringLiteral("^.*") + QRegularExpression::escape(text) + QStringLiteral(".*$")),
        timeoutMs);
    return match.hasMatch() ? match.captured(0) : QString();
}

int ChildProcess::count(const QString &text) const
{
    int n = 0;
    for (const QString &line : lines_)
        n += line.contains(text) ? 1 : 0;
    return n;
}

int ChildProcess::terminate(int timeoutMs)
{
    if (process_.state() == QProcess::NotRunning)
        return process_.exitCode();
    process_.terminate();
    if (!process_.waitForFinished(timeoutMs)) {
        process_.kill();
        process_.waitForFinished(5000);
        return -1;
    }
    // Gathers the last output, so count() includes lines written during shutdown.
    readAvailable();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}
