#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"

#include <QList>
#include <QString>
#include <optional>

/// @brief The three kinds of article the shop sells.
enum class ShopItemType { CoinPack = 0, Frame = 1, Avatar = 2 };

/// @brief One article of the shop's catalogue.
struct ShopItemData
{
    /// Names the article in log lines.
    QString id;
    /// A store's product identifier; nothing reads it.
    QString productId;
    ShopItemType type = ShopItemType::CoinPack;
    /// The price shown in the purchase dialog, in dollars.
    float price = 0;
    /// The chips of a pack; the number of a frame or an avatar.
    qint64 coinReward = 0;
};

/// @brief The articles of the shop, read from its layout data (`:/layout/shop.json`).
namespace ShopCatalogue {

/// The articles of @p json in their order; an entry with an unknown type or a missing
/// field is skipped with a warning.
[[nodiscard]] QList<ShopItemData> read(const QByteArray &json);
/// The built-in catalogue.
[[nodiscard]] QList<ShopItemData> builtIn();
/// @p price as the dialog writes it: the shortest decimal form that reads back as the same
/// single-precision value ("0.99", "4.99", "10").
[[nodiscard]] QString priceText(float price);

} // namespace ShopCatalogue

/// @brief One article's tile in a shop list: the article, its picture, its texts and the
/// button that buys it.
class ShopItem : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *ItemButton MEMBER ItemButton CONSTANT)
    Q_PROPERTY(Picture *ItemImage MEMBER ItemImage CONSTANT)
    Q_PROPERTY(Label *PriceTxt MEMBER PriceTxt CONSTANT)
    Q_PROPERTY(Label *RewardTxt MEMBER RewardTxt CONSTANT)
    Q_PROPERTY(QString itemId READ itemId CONSTANT)
    Q_PROPERTY(int itemType READ itemType CONSTANT)

public:
    explicit ShopItem(QObject *owner = nullptr);

    [[nodiscard]] QString itemId() const { return itemData.id; }
    [[nodiscard]] int itemType() const { return int(itemData.type); }

    ShopItemData itemData;
    Button *ItemButton;
    Picture *ItemImage;
    Label *PriceTxt;
    Label *RewardTxt;
};
