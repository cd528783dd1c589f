/*
 * Runs a Socket.IO server script as a child process and follows it through its standard output.
 * start() waits for the "listening" line and takes the port from it, which url() then uses.
 * readLines() collects the output that start() and waitForLine() search.
 */
#include "fixture_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <csignal>

FixtureServer::FixtureServer(QStringList arguments, ServerKind kind)
    : arguments_(std::move(arguments))
    , kind_(kind)
{ }

FixtureServer::~FixtureServer()
{
    kill();
}

bool FixtureServer::start()
{
    // A QProcess can't be started while it still runs. The old lines go too, since an earlier
    // "listening" line would end the wait below at once.
    kill();
    lines_.clear();
    const bool python = kind_ == ServerKind::Python;
    QStringList args { python ? QStringLiteral(FELT_NET_FIXTURES "/sio_server.py")
                              : QStringLiteral(FELT_NET_FIXTURES "/sio_server.mjs"),
        QStringLiteral("--port"), QString::number(port_) };
    args += arguments_;
    // Debian's interpreter, which has python3-socketio: the first python3 on the PATH may be
    // another one without it.
    const QString program = python ? QStringLiteral("/usr/bin/python3")
                                   : QStandardPaths::findExecutable(QStringLiteral("node"));
    if (python) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Python buffers output to a pipe, so without this the "listening" line could stay unseen
        // until the deadline.
        environment.insert(QStringLiteral("PYTHONUNBUFFERED"), QStringLiteral("1"));
        environment.remove(QStringLiteral("PYTHONPATH"));
        environment.remove(QStringLiteral("PYTHONHOME"));
        process_.setProcessEnvironment(environment);
    }
    process_.start(program, args);
    if (!process_.waitForStarted(10000))
        return false;
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        readLines();
        for (const QString &line : std::as_const(lines_)) {
            if (line.startsWith(u"listening ")) {
                // "listening " has 10 characters, so "listening 40123" gives 40123. Text that is
                // not a number gives 0 and counts as failure.
                port_ = line.sliced(10).toInt();
                return port_ > 0;
            }
        }
        if (process_.state() == QProcess::NotRunning)
            return false;
        process_.waitForReadyRead(100);
    }
    return false;
}

void FixtureServer::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    // Waits for the process to end, so that its port is released before a restart asks for it
    // again.
    process_.waitForFinished(10000);
}

void FixtureServer::pause()
{
    ::kill(pid_t(process_.processId()), SIGSTOP);
}

void FixtureServer::resume()
{
    ::kill(pid_t(process_.processId()), SIGCONT);
}

QUrl FixtureServer::url(const QString &scheme, const QString &path) const
{
    // The path is appended as it is, so it must bring its own leading slash.
    return { QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(port_).arg(path) };
}

bool FixtureServer::waitForLine(const QString &line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        readLines();
        if (lines_.contains(line))
            return true;
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return false;
        // Lets work queued for this thread run during the wait.
        QCoreApplication::processEvents();
        process_.waitForReadyRead(20);
    }
}

QString FixtureServer::errors()
{
    // Reading empties the buffer, so a second call gives only newer text.
    return QString::fromUtf8(process_.readAllStandardError());
}

void FixtureServer::readLines()
{
    // A half-written line stays in the process buffer until its newline arrives.
    while (process_.canReadLine())
        lines_.append(QString::fromUtf8(process_.readLine()).trimmed());
}
