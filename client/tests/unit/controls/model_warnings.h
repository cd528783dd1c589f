#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

// Collects what QAbstractItemModelTester reports, so that a broken model contract fails
// the test that caused it.
class ModelWarnings
{
public:
    ModelWarnings() { previous_ = qInstallMessageHandler(&ModelWarnings::handle); }
    ~ModelWarnings() { qInstallMessageHandler(previous_); }
    ModelWarnings(const ModelWarnings &) = delete;
    ModelWarnings &operator=(const ModelWarnings &) = delete;

    [[nodiscard]] static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && QByteArray(context.category) == "qt.modeltest")
            lines() << text;
    }
    QtMessageHandler previous_ = nullptr;
};
