#include "platform/log.h"

#include <QDateTime>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <cstdio>

Q_LOGGING_CATEGORY(lcFelt, "felt", QtInfoMsg)

struct LogCapture::State
{
    mutable QMutex mutex;
    QList<LogEntry> entries;
};

namespace {

// Live captures. A capture registers itself here; the mutex guards the list itself
// (each capture guards its own entries).
QMutex capturesMutex;
QList<LogCapture *> captures;

QMutex sinkMutex;
QFile *logFile = nullptr;

const char *levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "error";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

void messageSink(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray line
        = QStringLiteral("%1 %2 [%3] %4\n")
              .arg(QDateTime::currentDateTime().toString(Qt::ISODateWithMs),
                  QString::fromLatin1(levelName(type)),
                  QString::fromLatin1(context.category ? context.category : "default"), message)
              .toUtf8();
    QMutexLocker lock(&sinkMutex);
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    if (logFile) {
        logFile->write(line);
        logFile->flush();
    }
}

} // namespace

namespace Log {

void write(LogLevel level, const QString &text)
{
    {
        QMutexLocker lock(&capturesMutex);
        for (LogCapture *capture : std::as_const(captures))
            capture->append({ level, text });
    }
    switch (level) {
    case LogLevel::Info:
        qCInfo(lcFelt).noquote() << text;
        break;
    case LogLevel::Warning:
        qCWarning(lcFelt).noquote() << text;
        break;
    case LogLevel::Error:
        qCCritical(lcFelt).noquote() << text;
        break;
    }
}

void info(const QString &text)
{
    write(LogLevel::Info, text);
}
void warning(const QString &text)
{
    write(LogLevel::Warning, text);
}
void error(const QString &text)
{
    write(LogLevel::Error, text);
}

void installSinks(const QString &filePath)
{
    QMutexLocker lock(&sinkMutex);
    if (!filePath.isEmpty() && !logFile) {
        auto *file = new QFile(filePath);
        if (file->open(QIODevice::Append | QIODevice::Text))
            logFile = file;
        else
            delete file;
    }
    qInstallMessageHandler(messageSink);
}

} // namespace Log

LogCapture::LogCapture()
    : d(new State)
{
    QMutexLocker lock(&capturesMutex);
    captures.append(this);
}

LogCapture::~LogCapture()
{
    {
        QMutexLocker lock(&capturesMutex);
        captures.removeOne(this);
    }
    delete d;
}

void LogCapture::append(const LogEntry &entry)
{
    QMutexLocker lock(&d->mutex);
    d->entries.append(entry);
}

QList<LogEntry> LogCapture::entries() const
{
    QMutexLocker lock(&d->mutex);
    return d->entries;
}

QStringList LogCapture::lines(LogLevel level) const
{
    QStringList out;
    for (const LogEntry &e : entries())
        if (e.level == level)
            out.append(e.text);
    return out;
}

QStringList LogCapture::lines() const
{
    QStringList out;
    for (const LogEntry &e : entries())
        out.append(e.text);
    return out;
}

bool LogCapture::contains(LogLevel level, const QString &text) const
{
    return entries().contains(LogEntry { level, text });
}

void LogCapture::clear()
{
    QMutexLocker lock(&d->mutex);
    d->entries.clear();
}
