#pragma once

#include <QProcess>
#include <QStringList>
#include <QUrl>

/// @brief Runs the Socket.IO fixture server (sio_server.mjs) under node for one test.
///
/// The server listens on 127.0.0.1 at a port the system picks, so tests can run in
/// parallel; a restart keeps that port. Killed when the helper goes.
class NodeServer
{
public:
    explicit NodeServer(QStringList arguments = {});
    ~NodeServer();
    NodeServer(const NodeServer &) = delete;
    NodeServer &operator=(const NodeServer &) = delete;

    /// Starts node and waits until it listens; on a restart the port stays the same.
    [[nodiscard]] bool start();
    void kill();
    /// SIGSTOP / SIGCONT: the process stops answering without closing anything.
    void pause();
    void resume();

    [[nodiscard]] int port() const { return port_; }
    [[nodiscard]] QUrl url(const QString &scheme = QStringLiteral("ws"), const QString &path = {}) const;
    /// Waits for a line the server prints (lines already printed count).
    [[nodiscard]] bool waitForLine(const QString &line, int timeoutMs = 10000);
    /// What node wrote to stderr, for failure messages.
    [[nodiscard]] QString errors();

private:
    void readLines();

    QStringList arguments_;
    QProcess process_;
    int port_ = 0;
    QStringList lines_;
};
