#pragma once

#include <QProcess>
#include <QStringList>
#include <QUrl>

/// The reference server as a cluster on this machine (PostgreSQL, Redis, three server
/// processes and HAProxy in front, each on a free port with private data), started by the
/// constructor and stopped by the destructor. Players connect to the balancer's address.
class ReferenceCluster
{
public:
    /// @p processes server processes, each given @p serverArguments.
    explicit ReferenceCluster(int processes, const QStringList &serverArguments = {});
    ~ReferenceCluster();
    ReferenceCluster(const ReferenceCluster &) = delete;
    ReferenceCluster &operator=(const ReferenceCluster &) = delete;

    [[nodiscard]] bool listening() const { return url_.isValid(); }
    /// The balancer's address.
    [[nodiscard]] QUrl url() const { return url_; }
    /// Everything the cluster's starter has written so far.
    [[nodiscard]] QString output();

private:
    QProcess process_;
    QString output_;
    QUrl url_;
};
