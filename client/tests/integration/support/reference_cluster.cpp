#include "reference_cluster.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

ReferenceCluster::ReferenceCluster(int processes, const QStringList &serverArguments)
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("node"),
        QStringList { QStringLiteral(FELT_CLUSTER_MAIN), QString::number(processes) } + serverArguments);
    const QRegularExpression ready(QStringLiteral("players connect to (ws://127\\.0\\.0\\.1:\\d+)"));
    // PostgreSQL's initdb takes a few seconds, longer on a loaded machine.
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && !url_.isValid() && process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(500);
        output_ += QString::fromUtf8(process_.readAll());
        if (const auto match = ready.match(output_); match.hasMatch())
            url_ = QUrl(match.captured(1));
    }
}

ReferenceCluster::~ReferenceCluster()
{
    // SIGTERM: the starter stops every process and service it started, and their folders go.
    process_.terminate();
    if (!process_.waitForFinished(20000))
        process_.kill();
}

QString ReferenceCluster::output()
{
    output_ += QString::fromUtf8(process_.readAll());
    return output_;
}
