/*
 * Builds the configuration in layers: the embedded JSON resource first, then a named file over it,
 * each replacing only the settings it carries. Command-line values are turned into a JSON object
 * so that they too pass through applyJson(), the one place that maps keys to fields. A single
 * option table serves both commandLineOptions(), which declares the options, and
 * commandLineOverrides(), which reads them back. The parser must therefore know those options and
 * have processed its arguments before the overrides are taken.
 */
#include "contracts/app_config.h"

#include "platform/log.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A key that is absent or holds something other than a string leaves its field as it was, while an
// empty string does overwrite it. Other keys are ignored, so DEV and BASE_URL cannot be set from
// here.
void applyJson(AppConfig &config, const QJsonObject &json)
{
    const auto text = [&json](const char *key, QString &into) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (value.isString())
            into = value.toString();
    };
    const auto url = [&json](const char *key, QUrl &into) {
        const QJsonValue value = json.value(QLatin1String(key));
        if (value.isString())
            into = QUrl(value.toString());
    };
    url("releaseServer", config.releaseServer);
    url("devServer", config.devServer);
    text("releaseWebBase", config.releaseWebBase);
    text("devWebBase", config.devWebBase);
    text("webClientId", config.webClientId);
    text("googleClientSecret", config.googleClientSecret);
    text("guestEmailDomain", config.guestEmailDomain);
    text("guestPassword", config.guestPassword);
}

// Command-line option → configuration key.
struct OptionKey
{
    const char *option;
    const char *key;
    const char *description;
};
// Each key must be spelled as applyJson() reads it; otherwise the option would parse and change
// nothing.
constexpr OptionKey optionKeys[] = {
    { "google-client-id", "webClientId", "Google Sign-In client identifier." },
    { "google-client-secret", "googleClientSecret",
        "Google Sign-In client secret, where the client has one." },
    { "guest-email-domain", "guestEmailDomain", "Domain of the guest accounts' e-mail, from the at sign." },
    { "guest-password", "guestPassword", "Password of the guest accounts." },
};

std::optional<QJsonObject> readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // An empty file and a top-level array count as unreadable too.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace

QList<QCommandLineOption> AppConfig::commandLineOptions()
{
    QList<QCommandLineOption> options;
    for (const OptionKey &o : optionKeys)
        options.append(QCommandLineOption(
            QLatin1String(o.option), QLatin1String(o.description), QStringLiteral("value")));
    return options;
}

// An option left out gets no entry, so apply() keeps the configured value; one given an empty
// value gets an entry and blanks the setting.
AppConfig::Overrides AppConfig::commandLineOverrides(const QCommandLineParser &parser)
{
    Overrides overrides;
    for (const OptionKey &o : optionKeys)
        if (parser.isSet(QLatin1String(o.option)))
            overrides.insert(QLatin1String(o.key), parser.value(QLatin1String(o.option)));
    return overrides;
}

void AppConfig::apply(const Overrides &overrides)
{
    QJsonObject json;
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        json.insert(it.key(), it.value());
    applyJson(*this, json);
}

AppConfig AppConfig::builtIn()
{
    // When the resource is linked in from a static library, the linker may drop its registration
    // unless this call refers to it.
    Q_INIT_RESOURCE(config);
    AppConfig config;
    if (const auto json = readObject(QStringLiteral(":/config/felt.json")))
        applyJson(config, *json);
    return config;
}

AppConfig AppConfig::fromFile(const QString &path)
{
    AppConfig config = builtIn();
    const auto json = readObject(path);
    if (!json) {
        Log::warning(QStringLiteral("Cannot read configuration ") + path);
        return config;
    }
    applyJson(config, *json);
    return config;
}

void AppConfig::SetBaseURL(const QString &url)
{
    if (url.isEmpty()) {
        Log::error(QStringLiteral("Base URL cannot be null or empty"));
        return;
    }
    BASE_URL = url.endsWith(u'/') ? url : url + u'/';
}
