#pragma once

#include "core/link.h"
#include "net/socket_io_client.h"

/// @brief The real connection: our Socket.IO client, which runs on its own thread.
class SocketLink : public Link
{
public:
    SocketLink(SocketOptions options, Random *random);

    void setCallbacks(SocketCallbacks callbacks) override;
    void onAny(AnyHandler handler) override;
    void offAny() override;
    void connect() override;
    void emitText(const QString &name, const QString &text) override;
    void emitEmpty(const QString &name) override;
    void close(ClosedHandler done) override;

private:
    SocketIOClient client_;
};
