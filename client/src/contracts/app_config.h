#pragma once

#include <QCommandLineOption>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

class QCommandLineParser;

/// @brief The client's configuration, owned by the controller and handed to whoever reads
/// it: the settings the build supplies (server and web base addresses, the Google Sign-In
/// client, the guest account's domain and password), the development flag and the web
/// base address chosen from them.
///
/// The settings are read from a JSON file (the built-in one is the `:/config/felt.json`
/// resource); none of them is written in code.
struct AppConfig
{
    QUrl releaseServer;
    QUrl devServer;
    QString releaseWebBase;
    QString devWebBase;
    QString webClientId;
    /// The Google client's secret where its kind of client has one (a desktop client's is
    /// not confidential); empty: none is sent.
    QString googleClientSecret;
    QString guestEmailDomain;
    QString guestPassword;

    /// Selects the development server and web base addresses (the --dev option).
    bool DEV = false;
    /// The web base address; always ends with "/" once set through SetBaseURL().
    QString BASE_URL;

    /// Stores @p url as BASE_URL with a trailing "/"; an empty value is logged as an error
    /// and changes nothing.
    void SetBaseURL(const QString &url);
    /// The web base address that DEV selects.
    [[nodiscard]] const QString &webBase() const { return DEV ? devWebBase : releaseWebBase; }
    /// The server address that DEV selects.
    [[nodiscard]] const QUrl &server() const { return DEV ? devServer : releaseServer; }

    /// Settings given on the command line, by their key in the configuration file.
    using Overrides = QHash<QString, QString>;
    /// The options that override the sign-in settings: --google-client-id,
    /// --google-client-secret, --guest-email-domain, --guest-password.
    [[nodiscard]] static QList<QCommandLineOption> commandLineOptions();
    /// The values of those options that @p parser found set.
    [[nodiscard]] static Overrides commandLineOverrides(const QCommandLineParser &parser);
    /// Replaces the settings named in @p overrides.
    void apply(const Overrides &overrides);

    /// The built-in configuration.
    [[nodiscard]] static AppConfig builtIn();
    /// Reads @p path; keys that are missing keep the built-in values. Returns the built-in
    /// configuration (and logs a warning) when the file cannot be read or parsed.
    [[nodiscard]] static AppConfig fromFile(const QString &path);
};
