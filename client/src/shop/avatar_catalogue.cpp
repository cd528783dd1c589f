/*
 * Reads the avatar and frame picture lists from JSON and looks pictures up by number, falling back
 * to entry 0.
 */
#include "shop/avatar_catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

QString entryOrFirst(const QStringList &list, qint32 index)
{
    if (list.isEmpty())
        return {};
    // With three entries, 3 and -1 both give entry 0.
    return index >= 0 && index < list.size() ? list[index] : list.first();
}

} // namespace

QString AvatarCatalogue::GetAvatarSprite(qint32 index) const
{
    return entryOrFirst(AvatarSprites, index);
}

QString AvatarCatalogue::GetAvatarFrameObject(qint32 index) const
{
    return entryOrFirst(AvatarFrames, index);
}

AvatarCatalogue AvatarCatalogue::fromAssetCatalogue(const QByteArray &catalogue, const QString &base)
{
    // Text that is not a JSON object yields an empty root, hence two empty lists.
    const QJsonObject root = QJsonDocument::fromJson(catalogue).object();
    const QUrl baseUrl(base);
    const auto list = [&root, &baseUrl](const char *key) {
        QStringList out;
        // An entry that is not a string still takes a place, so the numbers after it do not shift.
        for (const auto &v : root.value(QLatin1String(key)).toArray())
            out.append(baseUrl.resolved(QUrl(v.toString())).toString());
        return out;
    };
    return { list("avatars"), list("frames") };
}
