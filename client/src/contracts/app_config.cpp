#include "contracts/app_config.h"

#include "platform/log.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void apply(AppConfig &config, const QJsonObject &json)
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

std::optional<QJsonObject> readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace

AppConfig AppConfig::builtIn()
{
    Q_INIT_RESOURCE(config);
    AppConfig config;
    if (const auto json = readObject(QStringLiteral(":/config/felt.json")))
        apply(config, *json);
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
    apply(config, *json);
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
