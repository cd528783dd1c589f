/*
 * Hands each Link call on to client_, the Socket.IO client, with received events kept apart from
 * the other callbacks.
 */
#include "core/socket_link.h"

SocketLink::SocketLink(SocketOptions options, Random *random)
    : client_(std::move(options), random)
{ }

void SocketLink::setCallbacks(SocketCallbacks callbacks)
{
    // The event handler is registered through onAny().
    callbacks.anyEvent = nullptr;
    callbacks.events = nullptr;
    client_.setCallbacks(std::move(callbacks));
}

void SocketLink::onAny(AnyHandler handler)
{
    client_.onEvents(std::move(handler));
}

void SocketLink::offAny()
{
    client_.offAny();
}

void SocketLink::connect()
{
    client_.connect();
}

void SocketLink::emitText(const QString &name, const QString &text)
{
    client_.emit(name, text);
}

void SocketLink::emitEmpty(const QString &name)
{
    client_.emit(name);
}

void SocketLink::close(ClosedHandler done)
{
    // done may be empty, so it is tested before the call; the wrapper owns it until the client
    // reports the close.
    client_.disconnect([done = std::move(done)](const QString &error) {
        if (done)
            done(error);
    });
}
