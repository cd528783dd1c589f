/*
 * Checks how the address in SocketOptions becomes the URL to connect to, the namespace to join and
 * the decision whether to connect at all. Endpoint answers each question with a static call on the
 * options or the URL, so the tests need no socket. The path in the address and the engine path are
 * kept apart throughout.
 */
#include "net/endpoint.h"
#include "net/socket_options.h"

#include <gtest/gtest.h>

namespace {

// The defaults are the common engine path and no leave for unencrypted remote hosts, so a case
// names only what it changes.
SocketOptions optionsFor(const char *url, const char *path = "/socket.io", bool insecure = false)
{
    SocketOptions options;
    options.url = QUrl(QString::fromUtf8(url));
    options.path = QString::fromUtf8(path);
    options.allowInsecureRemote = insecure;
    return options;
}

} // namespace

TEST(Endpoint, EngineUrlHasTheEnginePathWithSlashAndTheProtocolQueryLast)
{
    struct Case
    {
        const char *url;
        const char *path;
        const char *engine;
    };
    // http becomes ws and https becomes wss. The engine path gets its leading and closing slash
    // when they are missing and no second one when they are there: "engine" ends as "/engine/".
    const Case cases[] = {
        { "ws://127.0.0.1:8021", "/socket.io", "ws://127.0.0.1:8021/socket.io/?EIO=4&transport=websocket" },
        { "ws://127.0.0.1:8021/", "/socket.io/", "ws://127.0.0.1:8021/socket.io/?EIO=4&transport=websocket" },
        // The address's path is a namespace, never the engine path; its query comes first.
        { "http://localhost:3100/lobby?token=abc", "/socket.io",
            "ws://localhost:3100/socket.io/?token=abc&EIO=4&transport=websocket" },
        { "https://example.com", "engine", "wss://example.com/engine/?EIO=4&transport=websocket" },
        { "wss://[::1]:9000", "/socket.io", "wss://[::1]:9000/socket.io/?EIO=4&transport=websocket" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Endpoint::engineUrl(optionsFor(c.url, c.path)).toString(), QString::fromUtf8(c.engine));
    }
}

TEST(Endpoint, NamespaceComesFromTheAddressPath)
{
    // An address with no path and one with a bare slash both mean the root namespace.
    EXPECT_EQ(Endpoint::namespaceOf(QUrl(QStringLiteral("ws://127.0.0.1:8021"))), u"/");
    EXPECT_EQ(Endpoint::namespaceOf(QUrl(QStringLiteral("ws://127.0.0.1:8021/"))), u"/");
    EXPECT_EQ(Endpoint::namespaceOf(QUrl(QStringLiteral("ws://127.0.0.1:8021/lobby"))), u"/lobby");
}

TEST(Endpoint, PlainWebSocketIsRefusedForRemoteHostsUnlessAllowed)
{
    struct Case
    {
        const char *url;
        bool insecure;
        bool allowed;
    };
    const Case cases[] = {
        { "ws://127.0.0.1:8021", false, true },
        { "ws://127.4.5.6:8021", false, true },
        { "ws://localhost:3100", false, true },
        { "ws://[::1]:3100", false, true },
        { "ws://[::ffff:127.0.0.1]:3100", false, true },
        { "ws://10.0.0.5:8021", false, false },
        { "ws://0.0.0.0:8021", false, false },
        { "ws://poker.example.com", false, false },
        { "http://poker.example.com", false, false },
        { "ws://poker.example.com", true, true },
        { "wss://poker.example.com", false, true },
        { "https://poker.example.com", false, true },
        { "ftp://127.0.0.1", true, false },
        { "", true, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        // An empty text means no objection; otherwise the text is the refusal.
        EXPECT_EQ(Endpoint::refusal(optionsFor(c.url, "/socket.io", c.insecure)).isEmpty(), c.allowed);
    }
}
