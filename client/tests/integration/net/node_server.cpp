/*
 * Runs the Socket.IO script under node as a child process and follows it through its standard
 * output. start() must succeed before url() is useful, because the port comes from the "listening"
 * line. Output gathers in one list, which waitForLine() searches and a restart empties.
 */
#include "node_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <csignal>

NodeServer::NodeServer(QStringList arguments)
    : arguments_(std::move(arguments))
{ }

NodeServer::~NodeServer()
{
    kill();
}

bool NodeServer::start()
{
    kill();
    lines_.clear();
    // The port is 0 on the first start, which lets the system choose; later starts pass the number
    // learned then.
    QStringList args { QStringLiteral(FELT_NET_FIXTURES "/sio_server.mjs"), QStringLiteral("--port"),
        QString::number(port_) };
    args += arguments_;
    process_.start(QStandardPaths::findExecutable(QStringLiteral("node")), args);
    if (!process_.waitForStarted(10000))
        return false;
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        readLines();
        for (const QString &line : std::as_const(lines_)) {
            if (line.startsWith(u"listening ")) {
                port_ = line.sliced(10).toInt();
                return port_ > 0;
            }
        }
        // A script that exits early ends the wait here instead of using up the 15 seconds.
        if (process_.state() == QProcess::NotRunning)
            return false;
        process_.waitForReadyRead(100);
    }
    return false;
}

void NodeServer::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(10000);
}

void NodeServer::pause()
{
    ::kill(pid_t(process_.processId()), SIGSTOP);
}

void NodeServer::resume()
{
    ::kill(pid_t(process_.processId()), SIGCONT);
}

QUrl NodeServer::url(const QString &scheme, const QString &path) const
{
    return { QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(port_).arg(path) };
}

bool NodeServer::waitForLine(const QString &line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        readLines();
        // The whole trimmed line must match, not just its beginning.
        if (lines_.contains(line))
            return true;
        // Checked after reading, so output that is already there is found even with a time-out of
        // 0.
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return false;
        QCoreApplication::processEvents();
        process_.waitForReadyRead(20);
    }
}

QString NodeServer::errors()
{
    return QString::fromUtf8(process_.readAllStandardError());
}

void NodeServer::readLines()
{
    while (process_.canReadLine())
        lines_.append(QString::fromUtf8(process_.readLine()).trimmed());
}
