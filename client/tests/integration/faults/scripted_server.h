#pragma once

#include <QProcess>
#include <QStringList>
#include <QUrl>

/// scripted_server.mjs under node on a port the system picks, for one test: started by the
/// constructor, stopped by the destructor.
class ScriptedServer
{
public:
    explicit ScriptedServer(const QStringList &arguments);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer &) = delete;
    ScriptedServer &operator=(const ScriptedServer &) = delete;

    [[nodiscard]] bool listening() const { return port_ > 0; }
    [[nodiscard]] QUrl url() const { return { QStringLiteral("ws://127.0.0.1:%1").arg(port_) }; }
    /// Whether the server has printed @p line so far.
    [[nodiscard]] bool printed(const QString &line);
    [[nodiscard]] QString output();

private:
    QProcess process_;
    QString output_;
    int port_ = 0;
};
