#pragma once

#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <ostream>

/// Which Socket.IO server implementation a fixture runs.
enum class ServerKind {
    Node, ///< npm's socket.io 4.8 (sio_server.mjs under node)
    Python, ///< Debian's python-socketio 5.7 on aiohttp (sio_server.py)
};

inline void PrintTo(ServerKind kind, std::ostream *out)
{
    *out << (kind == ServerKind::Node ? "node socket.io" : "python-socketio");
}

/// @brief Runs one of the Socket.IO fixture servers for one test.
///
/// Both fixtures take the same options and answer the same control events (see the head of
/// sio_server.mjs). The server listens on 127.0.0.1 at a port the system picks, so tests
/// can run in parallel; a restart keeps that port. Killed when the helper goes.
class FixtureServer
{
public:
    explicit FixtureServer(QStringList arguments = {}, ServerKind kind = ServerKind::Node);
    ~FixtureServer();
    FixtureServer(const FixtureServer &) = delete;
    FixtureServer &operator=(const FixtureServer &) = delete;

    /// Starts the server and waits until it listens; on a restart the port stays the same.
    [[nodiscard]] bool start();
    void kill();
    /// SIGSTOP / SIGCONT: the process stops answering without closing anything.
    void pause();
    void resume();

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] QUrl url(const QString &scheme = QStringLiteral("ws"), const QString &path = {}) const;
    /// Waits for a line the server prints (lines already printed count).
    [[nodiscard]] bool waitForLine(const QString &line, int timeoutMs = 10000);
    /// What the server wrote to stderr, for failure messages.
    [[nodiscard]] QString errors();

private:
    void readLines();

    QStringList arguments_;
    ServerKind kind_;
    QProcess process_;
    int port_ = 0;
    QStringList lines_;
};
