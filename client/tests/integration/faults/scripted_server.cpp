/*
 * Runs a Node script as a child process and learns its port from a line the script prints. The
 * constructor blocks until that line arrives, the process ends or 30 seconds pass; without the
 * line the port stays 0.
 */
#include "scripted_server.h"

#include "contracts/static_strings.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

ScriptedServer::ScriptedServer(const QStringList &arguments)
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("node"),
        QStringList { QStringLiteral(FELT_FAULTS_DIR "/scripted_server.mjs"), QStringLiteral("--version"),
            StaticStrings::VERSION }
            + arguments);
    const QRegularExpression listening(
        QStringLiteral("^listening (\\d+)$"), QRegularExpression::MultilineOption);
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && port_ == 0 && process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(500);
        output_ += QString::fromUtf8(process_.readAll());
        if (const auto match = listening.match(output_); match.hasMatch())
            port_ = match.captured(1).toInt();
    }
}

ScriptedServer::~ScriptedServer()
{
    // Asks the process to end first, and kills it only if it is still running after five seconds.
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
}

bool ScriptedServer::printed(const QString &line)
{
    // Compares whole lines, so a match inside a longer line does not count.
    return output().split(u'\n').contains(line);
}

QString ScriptedServer::output()
{
    output_ += QString::fromUtf8(process_.readAll());
    return output_;
}
