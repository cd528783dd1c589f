/*
 * Turns a caller's address and options into the WebSocket URL to dial, the namespace to join and a
 * verdict on whether the address may be used. The address's path names the namespace and is left
 * out of the dialled URL, whose path comes from the options. Scheme tests share one mapping, so
 * http is judged exactly like ws, and https like wss.
 */
#include "net/endpoint.h"

#include "net/socket_options.h"

#include <QHostAddress>
#include <QUrlQuery>

namespace Endpoint {

namespace {

    // Socket.IO clients accept http(s) addresses for the same server.
    QString webSocketScheme(const QUrl &url)
    {
        QString scheme = url.scheme().toLower();
        if (scheme == u"http")
            return QStringLiteral("ws");
        if (scheme == u"https")
            return QStringLiteral("wss");
        // Other schemes pass through in lower case, so that refusal() can reject them.
        return scheme;
    }

} // namespace

bool isSecure(const QUrl &url)
{
    return webSocketScheme(url) == u"wss";
}

QUrl engineUrl(const SocketOptions &options)
{
    QUrl url;
    url.setScheme(webSocketScheme(options.url));
    url.setHost(options.url.host());
    // QUrl reports -1 for an absent port, and setting -1 leaves the port unset.
    url.setPort(options.url.port());
    QString path = options.path.isEmpty() ? QStringLiteral("/socket.io") : options.path;
    // A configured path of engine becomes /engine/.
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    if (!path.endsWith(u'/'))
        path.append(u'/');
    url.setPath(path);
    QUrlQuery query(options.url);
    query.addQueryItem(QStringLiteral("EIO"), QStringLiteral("4"));
    query.addQueryItem(QStringLiteral("transport"), QStringLiteral("websocket"));
    url.setQuery(query);
    return url;
}

QString namespaceOf(const QUrl &url)
{
    const QString path = url.path();
    return path.isEmpty() ? QStringLiteral("/") : path;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    // setAddress() parses literal addresses only and looks nothing up, so a host name other than
    // localhost is not taken for loopback.
    return address.setAddress(host) && address.isLoopback();
}

QString refusal(const SocketOptions &options)
{
    const QUrl &url = options.url;
    const QString scheme = webSocketScheme(url);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("Invalid server address: %1").arg(url.toDisplayString());
    if (scheme != u"ws" && scheme != u"wss")
        return QStringLiteral("Unsupported server address scheme: %1").arg(url.scheme());
    if (scheme == u"ws" && !options.allowInsecureRemote && !isLoopbackHost(url.host()))
        return QStringLiteral("Refused unencrypted connection to %1: use wss:// for a remote server")
            .arg(url.host());
    return {};
}

} // namespace Endpoint
