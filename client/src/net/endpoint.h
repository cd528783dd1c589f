#pragma once

#include <QString>
#include <QUrl>

struct SocketOptions;

/// Where a connection goes, worked out from its options.
namespace Endpoint {

/// The Engine.IO address: the server's host and port, the engine path with its trailing
/// slash, the address's own query first, then EIO=4&transport=websocket.
[[nodiscard]] QUrl engineUrl(const SocketOptions &options);

/// The Socket.IO namespace named by the address's path ("/" when it names none).
[[nodiscard]] QString namespaceOf(const QUrl &url);

/// Why the address may not be used (unknown scheme, plain ws:// to a remote host), or an
/// empty text when it may.
[[nodiscard]] QString refusal(const SocketOptions &options);

/// An IP loopback address or "localhost".
[[nodiscard]] bool isLoopbackHost(const QString &host);

[[nodiscard]] bool isSecure(const QUrl &url);

} // namespace Endpoint
