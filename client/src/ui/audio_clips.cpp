/*
 * Turns the asset catalogue's JSON into music URLs and typed effect clips. The two lists treat a
 * missing file differently: music drops the entry, while sounds keep it, so that AudioManager can
 * warn when that kind is played.
 */
#include "ui/audio_clips.h"

#include "platform/log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QUrl resolve(const QUrl &base, const QJsonValue &file)
{
    const QString path = file.toString();
    // Resolving an empty path would give back the base folder itself, which would then pass for a
    // clip.
    return path.isEmpty() ? QUrl() : base.resolved(QUrl(path));
}

} // namespace

AudioClips AudioClips::fromCatalogue(const QByteArray &catalogueJson, const QUrl &assetsBase)
{
    AudioClips clips;
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(catalogueJson, &error);
    // This also catches valid JSON whose root is an array; the logged parse error then says that
    // no error occurred.
    if (!doc.isObject()) {
        Log::warning(QStringLiteral("Audio catalogue: not a JSON object (%1)").arg(error.errorString()));
        return clips;
    }
    const QJsonObject catalogue = doc.object();
    for (const auto &track : catalogue.value(QLatin1String("music")).toArray()) {
        const QUrl url = resolve(assetsBase, track.toObject().value(QLatin1String("file")));
        if (!url.isEmpty())
            clips.music.append(url);
    }
    for (const auto &sound : catalogue.value(QLatin1String("sounds")).toArray()) {
        const QJsonObject entry = sound.toObject();
        const QString kind = entry.value(QLatin1String("type")).toString();
        const std::optional<SfxType> type = sfxTypeFromName(kind);
        if (!type) {
            Log::warning(QStringLiteral("Audio catalogue: unknown sound kind \"%1\"").arg(kind));
            continue;
        }
        clips.sfx.append({ *type, resolve(assetsBase, entry.value(QLatin1String("file"))) });
    }
    return clips;
}
