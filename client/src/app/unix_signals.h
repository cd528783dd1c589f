#pragma once

#include <QObject>

class QSocketNotifier;

/// @brief Turns SIGTERM and SIGINT into a Qt signal on the main thread, and writes out the
/// pending log lines on a crash.
class UnixSignals : public QObject
{
    Q_OBJECT

public:
    explicit UnixSignals(QObject *parent = nullptr);
    ~UnixSignals() override;

Q_SIGNALS:
    void terminationRequested();

private:
    QSocketNotifier *notifier_ = nullptr;
};
