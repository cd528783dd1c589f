/*
 * Runs a Connection on a dedicated thread and forwards requests to it as queued calls, which keeps
 * them in the order they were made. The constructor blocks until the connection and its event loop
 * exist; the destructor posts the shutdown behind any earlier requests and joins the thread.
 * state() skips the queue and reads an atomic, so it may not yet reflect requests still waiting.
 */
#include "net/socket_io_client.h"

#include "net/connection.h"
#include "platform/random.h"

#include <QEventLoop>
#include <QThread>
#include <latch>
#include <limits>

SocketIOClient::SocketIOClient(SocketOptions options, Random *random)
{
    if (random)
        random_ = std::make_unique<SeededRandom>(
            std::uint64_t(random->range(0, std::numeric_limits<std::int64_t>::max())));
    else
        random_ = std::make_unique<SystemRandom>();
    std::latch started(1);
    // Capturing started and options by reference works only because the constructor waits below.
    // Both pointers are stored before count_down(), so they are visible once wait() returns.
    thread_ = std::thread([this, &started, &options] {
        QThread::currentThread()->setObjectName(QStringLiteral("socket.io"));
        // Everything of the connection, its QWebSocket included, is made on this thread.
        QEventLoop loop;
        Connection connection(std::move(options), *random_);
        connection_ = &connection;
        loop_ = &loop;
        started.count_down();
        loop.exec();
    });
    started.wait();
}

SocketIOClient::~SocketIOClient()
{
    // Posted rather than called directly: quit() has no effect on a loop that is not running yet,
    // while a queued call is delivered only once exec() runs.
    post([connection = connection_, loop = loop_] {
        connection->shutdown();
        loop->quit();
    });
    thread_.join();
}

template<typename F> void SocketIOClient::post(F &&work)
{
    QMetaObject::invokeMethod(connection_, std::forward<F>(work), Qt::QueuedConnection);
}

void SocketIOClient::setCallbacks(SocketCallbacks callbacks)
{
    post([connection = connection_, callbacks = std::move(callbacks)]() mutable {
        connection->setCallbacks(std::move(callbacks));
    });
}

void SocketIOClient::onAny(std::function<void(const QString &, const QString &)> handler)
{
    post([connection = connection_, handler = std::move(handler)]() mutable {
        connection->setAnyHandler(std::move(handler));
    });
}

void SocketIOClient::onEvents(std::function<void(ReceivedEvents &&)> handler)
{
    post([connection = connection_, handler = std::move(handler)]() mutable {
        connection->setEventsHandler(std::move(handler));
    });
}

void SocketIOClient::offAny()
{
    post([connection = connection_] {
        connection->setAnyHandler({});
        connection->setEventsHandler({});
    });
}

void SocketIOClient::connect()
{
    post([connection = connection_] { connection->open(); });
}

void SocketIOClient::emit(const QString &name, const QString &text)
{
    // The lambda holds its own copies of both strings, so &text is valid only while send() runs.
    post([connection = connection_, name, text] { connection->send(name, &text); });
}

void SocketIOClient::emit(const QString &name)
{
    post([connection = connection_, name] { connection->send(name, nullptr); });
}

void SocketIOClient::disconnect(std::function<void(const QString &error)> done)
{
    post([connection = connection_, home = &home_, done = std::move(done)]() mutable {
        connection->close([home, done = std::move(done)](const QString &error) mutable {
            // home_ lives on the thread that created the client, so done runs there; Qt discards
            // calls still pending when home_ is destroyed.
            if (done)
                QMetaObject::invokeMethod(
                    home, [done = std::move(done), error] { done(error); }, Qt::QueuedConnection);
        });
    });
}

SocketState SocketIOClient::state() const
{
    return connection_->state();
}
