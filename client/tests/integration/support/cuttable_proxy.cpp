/*
 * Copies bytes both ways between each accepted socket and an upstream socket of its own to the
 * target port. Socket signals drive all of it, so data moves only while events are handled. Each
 * pair is remembered until the next cut, which aborts the sockets but leaves the listener open.
 */
#include "cuttable_proxy.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <memory>

CuttableProxy::CuttableProxy(quint16 targetPort)
    : targetPort_(targetPort)
{
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // Drained in a loop, so that connections queued behind one signal are all relayed.
        while (QTcpSocket *client = server_.nextPendingConnection())
            relay(client);
    });
    // Port 0 lets the system pick a free port, which url() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
}

QUrl CuttableProxy::url() const
{
    return { QStringLiteral("ws://127.0.0.1:%1").arg(server_.serverPort()) };
}

void CuttableProxy::relay(QTcpSocket *client)
{
    ++accepted_;
    client->setParent(this);
    auto *upstream = new QTcpSocket(this);
    // What the client sends before the server's side is up waits here.
    auto early = std::make_shared<QByteArray>();
    // The early bytes go out as soon as the connection is up, ahead of later ones, so their order
    // is kept.
    connect(upstream, &QTcpSocket::connected, this, [upstream, early] {
        upstream->write(*early);
        early->clear();
    });
    connect(client, &QTcpSocket::readyRead, this, [client, upstream, early] {
        const QByteArray data = client->readAll();
        if (upstream->state() == QAbstractSocket::ConnectedState)
            upstream->write(data);
        else
            early->append(data);
    });
    connect(
        upstream, &QTcpSocket::readyRead, this, [client, upstream] { client->write(upstream->readAll()); });
    // Either side going away takes the other with it.
    connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
    connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
    pairs_.append(Pair { client, upstream });
    upstream->connectToHost(QHostAddress::LocalHost, targetPort_);
}

void CuttableProxy::cut()
{
    // abort closes at once and drops unsent data, where disconnectFromHost would first write it
    // out.
    for (const Pair &pair : std::as_const(pairs_)) {
        if (pair.client)
            pair.client->abort();
        if (pair.upstream)
            pair.upstream->abort();
    }
    pairs_.clear();
}
