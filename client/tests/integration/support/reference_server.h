#pragma once

#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <optional>

/// The reference server on a port the system picks, with a database in memory that lives as
/// long as it does (or in @p databaseFile when one is given): started by the constructor,
/// stopped by the destructor.
class ReferenceServer
{
public:
    /// @p bots at every stake; the server's waits scaled by @p paceScale when it is set;
    /// @p extraArguments after the other flags.
    explicit ReferenceServer(int bots = 0, std::optional<double> paceScale = std::nullopt,
        const QStringList &extraArguments = {}, const QString &databaseFile = {});
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer &) = delete;
    ReferenceServer &operator=(const ReferenceServer &) = delete;

    [[nodiscard]] bool listening() const { return !port_.isEmpty(); }
    [[nodiscard]] QUrl url() const { return { QStringLiteral("ws://127.0.0.1:") + port_ }; }
    /// Everything the server has written so far.
    [[nodiscard]] QString output();
    /// "running", or how the process ended: a failure's story tells a server that stopped
    /// answering from one that is gone.
    [[nodiscard]] QString processState() const;

    /// Ends the server at once with SIGKILL, as a crash would: nothing is closed politely.
    void kill();
    /// Starts it again with the same arguments on the port it had; true once it listens.
    [[nodiscard]] bool restart();
    /// SIGSTOP / SIGCONT: the server stops answering, its sockets stay open.
    void pause();
    void resume();

private:
    void launch(const QString &port);
    void signal(int number);

    QStringList arguments_;
    QProcess process_;
    QString output_;
    QString port_;
};
