/*
 * Runs the server as a child node process and learns its port from what it prints. The flags are
 * gathered once in the constructor, so a restart uses the same ones. port_ is both the result of a
 * launch and the sign that it succeeded, and output_ collects the text of all runs.
 */
#include "reference_server.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <csignal>

ReferenceServer::ReferenceServer(
    int bots, std::optional<double> paceScale, const QStringList &extraArguments, const QString &databaseFile)
{
    if (databaseFile.isEmpty())
        arguments_ << QStringLiteral("--memory");
    else
        arguments_ << QStringLiteral("--db") << databaseFile;
    arguments_ << QStringLiteral("--bots") << QString::number(bots);
    if (paceScale)
        arguments_ << QStringLiteral("--pace-scale") << QString::number(*paceScale);
    arguments_ << extraArguments;
    // Error output is merged in, so that it shows up in output() as well.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    launch(QStringLiteral("0"));
}

void ReferenceServer::launch(const QString &port)
{
    port_.clear();
    process_.start(QStringLiteral("node"),
        QStringList { QStringLiteral(FELT_SERVER_MAIN), QStringLiteral("--port"), port } + arguments_);
    const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    // Only this run's lines count: a restart finds the last run's in the output too.
    const qsizetype from = output_.size();
    // Long enough for a loaded machine running the sanitized tests in parallel; a slow
    // start that prints nothing for a while is waited for too.
    const QDeadlineTimer deadline(30000);
    // The wait ends when the port is found, the process is gone or the time is up; only the first
    // leaves port_ filled.
    while (!deadline.hasExpired() && port_.isEmpty() && process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(500);
        output_ += QString::fromUtf8(process_.readAll());
        // The gathered text is searched, not just the latest chunk, so a line that began in an
        // earlier read is still matched.
        if (const auto match = listening.match(output_, from); match.hasMatch())
            port_ = match.captured(1);
    }
}

ReferenceServer::~ReferenceServer()
{
    // A paused process would not act on SIGTERM until it is continued, so it is resumed first.
    resume();
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
}

QString ReferenceServer::output()
{
    output_ += QString::fromUtf8(process_.readAll());
    return output_;
}

QString ReferenceServer::processState() const
{
    if (process_.state() != QProcess::NotRunning)
        return QStringLiteral("running");
    return process_.exitStatus() == QProcess::CrashExit
        ? QStringLiteral("ended by signal %1").arg(process_.exitCode())
        : QStringLiteral("exited with code %1").arg(process_.exitCode());
}

void ReferenceServer::signal(int number)
{
    // processId is 0 when nothing runs, and kill with pid 0 would signal the test's own process
    // group.
    if (const qint64 pid = process_.processId(); pid > 0)
        ::kill(pid_t(pid), number);
}

void ReferenceServer::kill()
{
    output();
    process_.kill();
    // QProcess does not start again while the old process is still running, so restart relies on
    // this wait.
    process_.waitForFinished(5000);
}

bool ReferenceServer::restart()
{
    // Copied because launch clears port_; the comparison then fails if the server did not come up
    // on the same port.
    const QString port = port_;
    if (process_.state() != QProcess::NotRunning)
        kill();
    launch(port);
    return port_ == port;
}

void ReferenceServer::pause()
{
    signal(SIGSTOP);
}

void ReferenceServer::resume()
{
    signal(SIGCONT);
}
