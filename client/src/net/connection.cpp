#include "net/connection.h"

#include "net/endpoint.h"
#include "platform/log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <memory>

namespace {

// Incoming messages above this are refused by the WebSocket (close code 1009).
constexpr qint64 kMaxIncomingMessage = qint64(1) << 20;
// How long a polite close may wait for the server's closing handshake.
constexpr int kCloseGraceMs = 1000;
// A batch is handed over before it grows past either bound, so one long read neither
// holds events back from the main thread nor piles up an unbounded buffer.
constexpr qsizetype kMaxBatchEvents = 1024;
constexpr qsizetype kMaxBatchChars = kMaxIncomingMessage;

std::chrono::milliseconds toMs(double seconds)
{
    return std::chrono::milliseconds(std::int64_t(std::clamp(seconds, 0.0, 1e6) * 1000.0));
}

QTimer *singleShotTimer(QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

QSslConfiguration tlsConfiguration(const QList<QSslCertificate> &extraCa)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setProtocol(QSsl::TlsV1_2OrLater);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Setting a list turns off the on-demand loading of the system's roots, so the list
    // must hold them too.
    if (!extraCa.isEmpty())
        config.setCaCertificates(QSslConfiguration::systemCaCertificates() + extraCa);
    return config;
}

} // namespace

Connection::Connection(SocketOptions options, Random &random)
    : options_(std::move(options))
    , nsp_(Endpoint::namespaceOf(options_.url))
    , random_(random)
    , backoff_(
          toMs(options_.reconnectionDelay), toMs(options_.reconnectionDelayMax), options_.randomizationFactor)
    , attemptTimer_(singleShotTimer(this))
    , heartbeatTimer_(singleShotTimer(this))
    , retryTimer_(singleShotTimer(this))
{
    QObject::connect(attemptTimer_, &QTimer::timeout, this, [this] {
        end(QStringLiteral("timeout"),
            QStringLiteral("Connection timed out after %1 s").arg(options_.timeout), Retry::Yes);
    });
    QObject::connect(heartbeatTimer_, &QTimer::timeout, this,
        [this] { end(QStringLiteral("ping timeout"), {}, Retry::Yes); });
    QObject::connect(retryTimer_, &QTimer::timeout, this, [this] {
        if (phase_ != Phase::Waiting)
            return;
        if (callbacks_.reconnectAttempt)
            callbacks_.reconnectAttempt(backoff_.attempts());
        startAttempt();
    });
}

Connection::~Connection() = default;

void Connection::setCallbacks(SocketCallbacks callbacks)
{
    callbacks_ = std::move(callbacks);
}

void Connection::setAnyHandler(std::function<void(const QString &, const QString &)> handler)
{
    callbacks_.anyEvent = std::move(handler);
}

void Connection::setEventsHandler(std::function<void(ReceivedEvents &&)> handler)
{
    callbacks_.events = std::move(handler);
}

void Connection::open()
{
    if (phase_ != Phase::Idle && phase_ != Phase::Closed)
        return;
    if (const QString why = Endpoint::refusal(options_); !why.isEmpty()) {
        setPhase(Phase::Closed);
        fireError(why);
        return;
    }
    backoff_.reset();
    startAttempt();
}

void Connection::startAttempt()
{
    setPhase(Phase::Opening);
    socketError_.clear();
    pendingAttachments_ = 0;
    heartbeatMs_ = 0;

    socket_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket_->setMaxAllowedIncomingMessageSize(kMaxIncomingMessage);
    socket_->setMaxAllowedIncomingFrameSize(kMaxIncomingMessage);
    QObject::connect(socket_, &QWebSocket::textMessageReceived, this, &Connection::onText);
    QObject::connect(socket_, &QWebSocket::binaryMessageReceived, this, &Connection::onBinary);
    QObject::connect(socket_, &QWebSocket::disconnected, this, &Connection::onSocketClosed);
    QObject::connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
        &Connection::onSocketError);
    QObject::connect(socket_, &QWebSocket::sslErrors, this, [this](const QList<QSslError> &errors) {
        // Never ignored: Qt drops the connection after this signal, and the reason is kept
        // for the error report.
        QStringList texts;
        for (const QSslError &e : errors)
            texts.append(e.errorString());
        socketError_ = QStringLiteral("TLS: ") + texts.join(QStringLiteral("; "));
    });
    if (Endpoint::isSecure(options_.url))
        socket_->setSslConfiguration(tlsConfiguration(options_.extraCaCertificates));

    attemptTimer_->start(toMs(options_.timeout));
    socket_->open(QNetworkRequest(Endpoint::engineUrl(options_)));
}

void Connection::onText(const QString &frame)
{
    if (frame.isEmpty())
        return parseError("empty message");
    const QStringView data = QStringView(frame).sliced(1);
    switch (Packet::EngineType(frame[0].unicode())) {
    case Packet::EngineType::Message:
        return onSocketPacket(data);
    case Packet::EngineType::Ping: {
        static const QString pong = QStringLiteral("3");
        sendFrame(pong);
        armHeartbeat();
        return;
    }
    case Packet::EngineType::Open:
        return onOpenPacket(data);
    case Packet::EngineType::Close:
        return end(QStringLiteral("transport close"), {}, Retry::Yes);
    case Packet::EngineType::Pong:
    case Packet::EngineType::Upgrade:
    case Packet::EngineType::Noop:
        return;
    }
    parseError("unknown Engine.IO packet type");
}

void Connection::onBinary()
{
    // Binary frames only carry attachments of binary packets, which are not used.
    if (pendingAttachments_ > 0)
        --pendingAttachments_;
    else
        Log::warning(QStringLiteral("Socket.IO: unexpected binary message ignored"));
}

void Connection::onOpenPacket(QStringView data)
{
    if (phase_ != Phase::Opening) {
        Log::warning(QStringLiteral("Socket.IO: repeated Engine.IO open packet ignored"));
        return;
    }
    const QJsonObject open = QJsonDocument::fromJson(data.toUtf8()).object();
    const double interval = open.value(u"pingInterval").toDouble(-1);
    const double timeout = open.value(u"pingTimeout").toDouble(-1);
    if (open.value(u"sid").toString().isEmpty() || interval <= 0 || timeout <= 0)
        return parseError("malformed Engine.IO open packet");
    // The server pings every interval and allows timeout for the answer: a server silent
    // for longer is gone.
    heartbeatMs_ = int(std::min(interval + timeout, 1e9));
    armHeartbeat();
    setPhase(Phase::Joining);
    sendFrame(Packet::encodeControl(Packet::Type::Connect, nsp_));
}

void Connection::onSocketPacket(QStringView text)
{
    Packet::Header header;
    if (const char *error = Packet::parseHeader(text, header))
        return parseError(error);
    if (header.nsp != nsp_) {
        Log::warning(QStringLiteral("Socket.IO: packet for namespace %1 ignored").arg(header.nsp));
        return;
    }
    switch (header.type) {
    case Packet::Type::Event:
        return onEvent(header.data);
    case Packet::Type::Connect:
        return onConnectReply(header.data);
    case Packet::Type::Disconnect:
        // Retried like any other loss: a player whom the server drops (a kick, a sign-in
        // elsewhere, a server shedding load) must not be left waiting for nothing.
        return end(QStringLiteral("io server disconnect"), {}, Retry::Yes, true);
    case Packet::Type::ConnectError:
        return onConnectError(header.data);
    case Packet::Type::Ack:
        Log::warning(QStringLiteral("Socket.IO: acknowledgement ignored (none was requested)"));
        return;
    case Packet::Type::BinaryEvent:
    case Packet::Type::BinaryAck:
        pendingAttachments_ += header.attachments;
        Log::warning(
            QStringLiteral("Socket.IO: binary packet with %1 attachments ignored").arg(header.attachments));
        return;
    }
}

void Connection::onConnectReply(QStringView data)
{
    if (phase_ != Phase::Joining) {
        Log::warning(QStringLiteral("Socket.IO: unexpected CONNECT packet ignored"));
        return;
    }
    const QJsonObject reply = QJsonDocument::fromJson(data.toUtf8()).object();
    if (reply.value(u"sid").toString().isEmpty()) {
        return end(QStringLiteral("io server disconnect"),
            QStringLiteral("The server's CONNECT reply has no sid: it speaks an older Socket.IO protocol"),
            Retry::No, true);
    }
    attemptTimer_->stop();
    connectedSince_.start();
    setPhase(Phase::Connected);
    if (callbacks_.connected)
        callbacks_.connected();
}

void Connection::onConnectError(QStringView data)
{
    const QJsonDocument doc = QJsonDocument::fromJson("[" + data.toUtf8() + "]");
    const QJsonValue value = doc.array().at(0);
    QString message = value.isString() ? value.toString() : value.toObject().value(u"message").toString();
    if (message.isEmpty())
        message = QStringLiteral("The server refused the connection");
    end(QStringLiteral("io server disconnect"), message, Retry::No, true);
}

void Connection::onEvent(QStringView data)
{
    if (phase_ != Phase::Connected) {
        Log::warning(QStringLiteral("Socket.IO: event before CONNECT ignored"));
        return;
    }
    if (const char *error = decoder_.decode(data, eventName_, eventPayload_))
        return parseError(error);
    if (!callbacks_.events) {
        if (callbacks_.anyEvent)
            callbacks_.anyEvent(eventName_, eventPayload_);
        return;
    }
    // QWebSocket reports every message of one read before this thread's loop runs again, so
    // a hand-over queued behind the first of them carries the whole read.
    // A flood arrives in reads of much the same size: the batch starts at the size of the
    // last one rather than growing to it again.
    if (batch_.empty())
        batch_.reserve(lastBatchEvents_, lastBatchChars_);
    batch_.append(eventName_, eventPayload_);
    if (batch_.size() >= kMaxBatchEvents || batch_.textSize() >= kMaxBatchChars) {
        flushEvents();
    } else if (!flushQueued_) {
        flushQueued_ = true;
        QMetaObject::invokeMethod(this, &Connection::flushEvents, Qt::QueuedConnection);
    }
}

void Connection::flushEvents()
{
    flushQueued_ = false;
    if (batch_.empty())
        return;
    lastBatchEvents_ = batch_.size();
    lastBatchChars_ = batch_.textSize();
    ReceivedEvents events = std::exchange(batch_, {});
    if (callbacks_.events)
        callbacks_.events(std::move(events));
}

void Connection::onSocketError(QAbstractSocket::SocketError error)
{
    // A peer that closes is a "transport close", which `disconnected` reports.
    if (sender() != socket_ || error == QAbstractSocket::RemoteHostClosedError)
        return;
    if (socketError_.isEmpty())
        socketError_ = socket_->errorString();
    // Settled from the event loop, not inside Qt's signal. Qt 6.4 also leaves a refused
    // handshake (HTTP 400 with keep-alive) connecting forever without `disconnected`.
    QMetaObject::invokeMethod(
        this,
        [this, socket = QPointer<QWebSocket>(socket_)] {
            if (socket && socket == socket_)
                end(QStringLiteral("transport error"), phase_ == Phase::Connected ? QString() : socketError_,
                    Retry::Yes);
        },
        Qt::QueuedConnection);
}

void Connection::onSocketClosed()
{
    if (sender() != socket_)
        return;
    if (socket_->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData) {
        return end(QStringLiteral("transport error"),
            QStringLiteral("An incoming message was larger than %1 bytes").arg(kMaxIncomingMessage),
            Retry::Yes);
    }
    const bool established = phase_ == Phase::Connected;
    end(socketError_.isEmpty() ? QStringLiteral("transport close") : QStringLiteral("transport error"),
        established ? QString() : socketError_, Retry::Yes);
}

void Connection::armHeartbeat()
{
    if (heartbeatMs_ > 0)
        heartbeatTimer_->start(heartbeatMs_);
}

void Connection::end(const QString &reason, const QString &error, Retry retry, bool graceful)
{
    const Phase was = phase_;
    if (was != Phase::Opening && was != Phase::Joining && was != Phase::Connected)
        return;
    attemptTimer_->stop();
    heartbeatTimer_->stop();
    retireSocket(graceful);
    setPhase(retry == Retry::Yes ? Phase::Waiting : Phase::Closed);

    // Events received before the loss reach the handler before the loss does.
    flushEvents();
    const bool established = was == Phase::Connected;
    // A failed attempt is always reported; a lost session only when something was wrong.
    if (!established || !error.isEmpty())
        fireError(error.isEmpty() ? reason : error);
    if (established && callbacks_.disconnected)
        callbacks_.disconnected(reason);
    if (retry == Retry::Yes) {
        // A session cut short keeps the count, so a server that accepts and then ends every
        // session still meets the attempt limit.
        if (established && connectedSince_.elapsed() >= toMs(options_.reconnectionResetAfter).count())
            backoff_.reset();
        scheduleAttempt();
    }
}

void Connection::parseError(const char *what)
{
    end(QStringLiteral("parse error"), QStringLiteral("Parse error: %1").arg(QLatin1StringView(what)),
        Retry::Yes);
}

void Connection::scheduleAttempt()
{
    if (backoff_.attempts() >= options_.reconnectionAttempts) {
        Log::warning(
            QStringLiteral("Socket.IO: gave up after %1 reconnection attempts").arg(backoff_.attempts()));
        backoff_.reset();
        setPhase(Phase::Closed);
        if (callbacks_.reconnectFailed)
            callbacks_.reconnectFailed();
        return;
    }
    setPhase(Phase::Waiting);
    retryTimer_->start(backoff_.next(random_));
}

void Connection::retireSocket(bool graceful, Closed finished)
{
    QWebSocket *socket = std::exchange(socket_, nullptr);
    if (!socket) {
        if (finished)
            finished(QString());
        return;
    }
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (!graceful || socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        socket->deleteLater();
        if (finished)
            finished(QString());
        return;
    }
    // Wait for the server's closing handshake, but not for ever.
    auto finish
        = std::make_shared<Closed>([socket, finished = std::move(finished)](const QString &error) mutable {
              socket->deleteLater();
              if (finished)
                  std::exchange(finished, {})(error);
          });
    QObject::connect(socket, &QWebSocket::disconnected, this, [finish] { (*finish)(QString()); });
    QTimer::singleShot(kCloseGraceMs, socket, [socket, finish] {
        socket->abort();
        (*finish)(QStringLiteral("no closing handshake from the server within %1 ms; the connection was cut")
                      .arg(kCloseGraceMs));
    });
    socket->close();
}

void Connection::send(const QString &name, const QString *text)
{
    if (Packet::isReservedEventName(name)) {
        Log::warning(QStringLiteral("Request not sent: %1 is a reserved event name").arg(name));
        return;
    }
    if (phase_ != Phase::Connected) {
        Log::warning(QStringLiteral("Request dropped while disconnected: %1").arg(name));
        return;
    }
    sendFrame(Packet::encodeEvent(nsp_, name, text));
}

void Connection::close(Closed finished)
{
    flushEvents();
    attemptTimer_->stop();
    heartbeatTimer_->stop();
    retryTimer_->stop();
    const bool established = phase_ == Phase::Connected;
    if (established)
        sendFrame(Packet::encodeControl(Packet::Type::Disconnect, nsp_));
    setPhase(Phase::Closed);
    retireSocket(true, std::move(finished));
    if (established && callbacks_.disconnected)
        callbacks_.disconnected(QStringLiteral("io client disconnect"));
}

void Connection::shutdown()
{
    callbacks_ = {};
    batch_ = {};
    attemptTimer_->stop();
    heartbeatTimer_->stop();
    retryTimer_->stop();
    if (phase_ == Phase::Connected) {
        sendFrame(Packet::encodeControl(Packet::Type::Disconnect, nsp_));
        socket_->flush();
    }
    setPhase(Phase::Closed);
    socket_ = nullptr;
    // Sockets still closing politely are cut short too; they are deleted with this object.
    for (QWebSocket *socket : findChildren<QWebSocket *>()) {
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
    }
}

void Connection::sendFrame(const QString &frame)
{
    socket_->sendTextMessage(frame);
    // Written now rather than on the next pass of the event loop: this is the latency of
    // every request and of every answered ping.
    socket_->flush();
}

void Connection::setPhase(Phase phase)
{
    phase_ = phase;
    SocketState state = SocketState::Idle;
    switch (phase) {
    case Phase::Idle:
        state = SocketState::Idle;
        break;
    case Phase::Opening:
    case Phase::Joining:
        state = SocketState::Connecting;
        break;
    case Phase::Connected:
        state = SocketState::Connected;
        break;
    case Phase::Waiting:
        state = SocketState::Reconnecting;
        break;
    case Phase::Closed:
        state = SocketState::Closed;
        break;
    }
    state_.store(state, std::memory_order_release);
}

void Connection::fireError(const QString &text)
{
    if (callbacks_.error)
        callbacks_.error(text);
}
