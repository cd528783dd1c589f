#pragma once

#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <optional>

/// The reference server on a port the system picks, with a database in memory that lives as
/// long as it does: started by the constructor, stopped by the destructor.
class ReferenceServer
{
public:
    /// @p bots at every stake; the server's waits scaled by @p paceScale when it is set;
    /// @p extraArguments after the other flags.
    explicit ReferenceServer(
        int bots = 0, std::optional<double> paceScale = std::nullopt, const QStringList &extraArguments = {});
    ~ReferenceServer();
    ReferenceServer(const ReferenceServer &) = delete;
    ReferenceServer &operator=(const ReferenceServer &) = delete;

    [[nodiscard]] bool listening() const { return !port_.isEmpty(); }
    [[nodiscard]] QUrl url() const { return { QStringLiteral("ws://127.0.0.1:") + port_ }; }
    /// Everything the server has written so far.
    [[nodiscard]] QString output();

private:
    QProcess process_;
    QString output_;
    QString port_;
};
