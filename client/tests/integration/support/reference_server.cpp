#include "reference_server.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

ReferenceServer::ReferenceServer(int bots, std::optional<double> paceScale, const QStringList &extraArguments)
{
    QStringList arguments { QStringLiteral(FELT_SERVER_MAIN), QStringLiteral("--port"), QStringLiteral("0"),
        QStringLiteral("--memory"), QStringLiteral("--bots"), QString::number(bots) };
    if (paceScale)
        arguments << QStringLiteral("--pace-scale") << QString::number(*paceScale);
    arguments << extraArguments;
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("node"), arguments);
    const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    // Long enough for a loaded machine running the sanitized tests in parallel.
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && port_.isEmpty() && process_.waitForReadyRead(500)) {
        output_ += QString::fromUtf8(process_.readAll());
        if (const auto match = listening.match(output_); match.hasMatch())
            port_ = match.captured(1);
    }
}

ReferenceServer::~ReferenceServer()
{
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
}

QString ReferenceServer::output()
{
    output_ += QString::fromUtf8(process_.readAll());
    return output_;
}
