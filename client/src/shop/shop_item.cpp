/*
 * Turns the shop's JSON layout data into a list of typed articles, and prices into text. Each
 * entry is checked on its own, so a bad one costs a warning and not the rest of the catalogue.
 */
#include "shop/shop_item.h"

#include "platform/log.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <charconv>
#include <limits>

namespace ShopCatalogue {

namespace {

    // The match is exact and case-sensitive. A missing type arrives as an empty string and gives
    // no type, like an unknown one.
    std::optional<ShopItemType> typeNamed(const QString &name)
    {
        if (name == QLatin1String("CoinPack"))
            return ShopItemType::CoinPack;
        if (name == QLatin1String("Frame"))
            return ShopItemType::Frame;
        if (name == QLatin1String("Avatar"))
            return ShopItemType::Avatar;
        return std::nullopt;
    }

} // namespace

QList<ShopItemData> read(const QByteArray &json)
{
    QList<ShopItemData> items;
    // Each step of this chain yields an empty value on a mismatch, so malformed JSON or a missing
    // "items" array gives an empty list without a warning.
    const QJsonArray entries = QJsonDocument::fromJson(json).object().value(QLatin1String("items")).toArray();
    for (const auto &value : entries) {
        const QJsonObject entry = value.toObject();
        const std::optional<ShopItemType> type = typeNamed(entry.value(QLatin1String("type")).toString());
        const QJsonValue price = entry.value(QLatin1String("price"));
        const QJsonValue reward = entry.value(QLatin1String("coinReward"));
        // Frame and avatar numbers go out as 32-bit integers.
        const bool numbered = type && *type != ShopItemType::CoinPack;
        // The range test applies to frames and avatars only: 3000000000 is refused as an avatar
        // number but accepted as the chips of a pack.
        const bool rewardFits = reward.isDouble()
            && (!numbered
                || (reward.toInteger() >= 0 && reward.toInteger() <= std::numeric_limits<qint32>::max()));
        if (!type || !price.isDouble() || !rewardFits) {
            Log::warning(QStringLiteral("Shop article skipped: ")
                + QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact)));
            continue;
        }
        items.append(
            { entry.value(QLatin1String("id")).toString(), entry.value(QLatin1String("productId")).toString(),
                *type, float(price.toDouble()), reward.toInteger() });
    }
    return items;
}

QList<ShopItemData> builtIn()
{
    QFile file(QStringLiteral(":/layout/shop.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        Log::error(QStringLiteral("The shop catalogue is missing"));
        return {};
    }
    return read(file.readAll());
}

QString priceText(float price)
{
    // The fixed form of any finite float fits in 64 characters. to_chars writes no terminator, so
    // the length comes from result.ptr. The value must stay a float: widened to double, 4.99 would
    // be written as 4.98999977 and more digits.
    std::array<char, 64> buffer {};
    const auto result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), price, std::chars_format::fixed);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

} // namespace ShopCatalogue

// Makes the tile's controls only; itemData keeps its defaults until someone assigns an article.
ShopItem::ShopItem(QObject *owner)
    : Node(owner)
    , ItemButton(make<Button>("ItemButton"))
    , ItemImage(make<Picture>("ItemImage"))
    , PriceTxt(make<Label>("PriceTxt"))
    , RewardTxt(make<Label>("RewardTxt"))
{ }
