#pragma once

#include <QString>
#include <QUrl>

/// @brief The settings the build supplies: server and web base addresses, the Google
/// Sign-In client, the guest account's domain and password.
///
/// Read from a JSON file (the built-in one is the `:/config/felt.json` resource); none of
/// these values is written in code.
struct AppConfig
{
    QUrl releaseServer;
    QUrl devServer;
    QString releaseWebBase;
    QString devWebBase;
    QString webClientId;
    QString guestEmailDomain;
    QString guestPassword;

    /// The built-in configuration.
    [[nodiscard]] static AppConfig builtIn();
    /// Reads @p path; keys that are missing keep the built-in values. Returns the built-in
    /// configuration (and logs a warning) when the file cannot be read or parsed.
    [[nodiscard]] static AppConfig fromFile(const QString &path);
};
