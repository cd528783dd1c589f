/*
 * Turns a JSON asset catalogue into the picture URLs the table draws with. The app's own catalogue
 * is read from the resources and handed to the parser, which resolves file names against a base
 * and fills lists that are looked up by position, so the order of their entries matters.
 */
#include "table/table_pictures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// The badge names of the catalogue, in the order of their picture index.
constexpr const char *badgeNames[] = { "smallblind", "bigblind", "call", "raise", "fold", "bet" };

} // namespace

QString TablePictures::cardFace(qint32 value) const
{
    // With 52 faces, 51 is the last value that reads the list; -1, 52 or an empty list gives the
    // back.
    if (value < 0 || value >= cardSprites.size())
        return frontCardSprite;
    return cardSprites[value];
}

TablePictures TablePictures::fromAssetCatalogue(const QByteArray &catalogue, const QString &base)
{
    const QJsonObject root = QJsonDocument::fromJson(catalogue).object();
    const QUrl baseUrl(base);
    const auto resolve = [&baseUrl](const QJsonValue &file) {
        const QString name = file.toString();
        // An empty name stays empty, because resolving an empty URL would yield the base itself.
        return name.isEmpty() ? QString() : baseUrl.resolved(QUrl(name)).toString();
    };

    TablePictures pictures;
    const QJsonObject cards = root[u"cards"].toObject();
    for (const QJsonValue face : cards[u"faces"].toArray())
        pictures.cardSprites.append(resolve(face));
    pictures.frontCardSprite = resolve(cards[u"back"]);

    const QJsonArray badges = root[u"badges"].toArray();
    for (const char *name : badgeNames) {
        QString file;
        for (const QJsonValue badge : badges)
            if (badge[u"name"].toString() == QLatin1String(name))
                file = resolve(badge[u"file"]);
        // Appended even without a match: a missing "call" leaves an empty string at index 2 and
        // "raise" stays at 3.
        pictures.betSprite.append(file);
    }

    const QJsonObject table = root[u"table"].toObject();
    pictures.dealer = resolve(table[u"dealer"]);
    pictures.timerRing = resolve(table[u"timer_ring"]);
    for (const QJsonValue file : table[u"tables"].toArray())
        pictures.TableImages.append(resolve(file));
    pictures.avatars = AvatarCatalogue::fromAssetCatalogue(catalogue, base);
    return pictures;
}

TablePictures TablePictures::standard()
{
    QFile file(QStringLiteral(":/assets/catalogue.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromAssetCatalogue(file.readAll(), QStringLiteral("qrc:/assets/"));
}
