#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

/// A TCP relay on loopback between the client and a server, whose connections a test can
/// cut at once, as a network that drops them would. It keeps accepting, so the client's
/// reconnection goes through it again. It runs on the thread that handles the test's events.
class CuttableProxy : public QObject
{
public:
    /// Relays to 127.0.0.1:@p targetPort.
    explicit CuttableProxy(quint16 targetPort);

    [[nodiscard]] bool listening() const { return server_.isListening(); }
    [[nodiscard]] QUrl url() const;
    /// Aborts every open connection on both sides.
    void cut();
    /// How many connections it has accepted so far.
    [[nodiscard]] int accepted() const { return accepted_; }

private:
    struct Pair
    {
        QPointer<QTcpSocket> client;
        QPointer<QTcpSocket> upstream;
    };

    void relay(QTcpSocket *client);

    quint16 targetPort_;
    QTcpServer server_;
    QList<Pair> pairs_;
    int accepted_ = 0;
};
