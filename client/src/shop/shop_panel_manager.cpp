/*
 * Fills the shop's three lists with tiles and turns a press on one into a confirmed purchase. The
 * constructor makes the tiles through addItem, which ties each button to OnItemButtonClick; from
 * there the item's type leads to BuyCoins, BuyFrame or BuyAvatar, and each words its question and
 * hands it to confirmPurchase. The handler in purchases_ runs after the player confirms, and
 * sending the request is left to it. SelectTab and setBuying act on the same lists, one choosing
 * which is visible and the other switching the buttons.
 */
#include "shop/shop_panel_manager.h"

#include "platform/log.h"
#include "shop/avatar_catalogue.h"
#include "ui/ui_manager.h"

#include <array>

// formatChips_ is set before the body runs, because addItem already writes chip amounts with it.
// Each list panel is declared ahead of its RowList, which needs it as parent.
ShopPanelManager::ShopPanelManager(Node *parent, const QList<ShopItemData> &items,
    const AvatarCatalogue &catalogue, UIManager &ui, Purchases purchases,
    std::function<QString(qint64)> formatChips)
    : Node(parent)
    , ShopCoinsListPanel(make<Node>("ShopCoinsListPanel"))
    , ShopFramesListPanel(make<Node>("ShopFramesListPanel"))
    , ShopAvatarListPanel(make<Node>("ShopAvatarListPanel"))
    , ShopCoinsList(new RowList(ShopCoinsListPanel))
    , ShopFramesList(new RowList(ShopFramesListPanel))
    , ShopAvatarList(new RowList(ShopAvatarListPanel))
    , ShopTabButton(make<Button>("ShopTabButton"))
    , ShopFramesTabButton(make<Button>("ShopFramesTabButton"))
    , ShopAvatarTabButton(make<Button>("ShopAvatarTabButton"))
    , ui_(ui)
    , purchases_(std::move(purchases))
    , formatChips_(std::move(formatChips))
{
    setObjectName(QStringLiteral("shopPanelManager"));
    setParentNode(parent, Placement::KeepLocal);
    // The pictures are made here and not in the initialiser list: they are declared before the
    // buttons they sit in, so the button pointers would not be set yet.
    ShopTabButtonImage = ShopTabButton->make<Picture>("ShopTabButtonImage");
    ShopFramesTabButtonImage = ShopFramesTabButton->make<Picture>("ShopFramesTabButtonImage");
    ShopAvatarTabButtonImage = ShopAvatarTabButton->make<Picture>("ShopAvatarTabButtonImage");
    captioned(ShopTabButton, QStringLiteral("Chips"));
    captioned(ShopFramesTabButton, QStringLiteral("Frames"));
    captioned(ShopAvatarTabButton, QStringLiteral("Avatars"));
    ShopTabButton->onPress([this] { OnCoinListTabBtnClick(); });
    ShopFramesTabButton->onPress([this] { OnFrameListTabBtnClick(); });
    ShopAvatarTabButton->onPress([this] { OnAvatarListTabBtnClick(); });
    // The order of the items is the order of the tiles, and for chip packs it also decides the
    // picture.
    for (const ShopItemData &item : items)
        addItem(item, catalogue);
    // The effective state is watched because the shop is opened by showing an ancestor, which
    // leaves this node's own flag as it was.
    connect(this, &Node::effectiveShownChanged, this, [this] {
        if (effectiveShown())
            SelectTab(0);
    });
}

void ShopPanelManager::addItem(const ShopItemData &item, const AvatarCatalogue &catalogue)
{
    // Stays null for a type the switch does not know, and such an item then gets no tile.
    RowList *list = nullptr;
    QString picture;
    QString reward;
    QString goods;
    switch (item.type) {
    case ShopItemType::CoinPack: {
        list = ShopCoinsList;
        // Bigger packs show taller stacks: the first two packs small and medium, the rest
        // large, the last of six and beyond huge.
        static const std::array<const char *, 4> stacks { "small", "medium", "large", "huge" };
        // The count is taken before the tile is added, so it is the pack's zero-based position.
        // Ranks 0 and 1 give small and medium, 2 to 4 give large, 5 and above give huge. The
        // amount itself is not looked at, so packs must be listed from smallest to biggest.
        const int rank = ShopCoinsList->count();
        const char *stack = stacks[std::size_t(rank < 2 ? rank : rank < 5 ? 2 : 3)];
        picture = QStringLiteral("qrc:/assets/chips/stack_%1.svg").arg(QLatin1String(stack));
        reward = chips(item.coinReward);
        goods = reward + QStringLiteral(" chips");
        break;
    }
    case ShopItemType::Frame:
        list = ShopFramesList;
        // For frames and avatars coinReward is the number looked up in the catalogue. The reward
        // text stays empty, as the picture shows the goods.
        picture = catalogue.GetAvatarFrameObject(qint32(item.coinReward));
        goods = QStringLiteral("Frame ") + QString::number(item.coinReward);
        break;
    case ShopItemType::Avatar:
        list = ShopAvatarList;
        picture = catalogue.GetAvatarSprite(qint32(item.coinReward));
        goods = QStringLiteral("Avatar ") + QString::number(item.coinReward);
        break;
    }
    if (!list)
        return;
    auto *tile = list->add<ShopItem>();
    tile->setObjectName(item.id);
    tile->itemData = item;
    tile->ItemImage->setSource(picture);
    tile->PriceTxt->setText(u'$' + ShopCatalogue::priceText(item.price));
    tile->RewardTxt->setText(reward);
    // PriceTxt already carries the dollar sign, so frame 3 reads "Buy Frame 3 for $" and its
    // price. Both texts go into one arg call, which does not search the inserted text for further
    // place markers.
    captioned(tile->ItemButton, QStringLiteral("Buy %1 for %2").arg(goods, tile->PriceTxt->text()));
    // The handler reads the tile's own copy of the item, since the reference from the
    // constructor's list may be gone by the time of a press.
    tile->ItemButton->onPress([this, tile] { OnItemButtonClick(tile->itemData); });
}

QString ShopPanelManager::chips(qint64 amount) const
{
    return formatChips_ ? formatChips_(amount) : QString::number(amount);
}

void ShopPanelManager::SelectTab(int index)
{
    const std::array<Picture *, 3> images { ShopTabButtonImage, ShopFramesTabButtonImage,
        ShopAvatarTabButtonImage };
    const std::array<Node *, 3> lists { ShopCoinsListPanel, ShopFramesListPanel, ShopAvatarListPanel };
    // Everything is switched off before the index is checked, so at most one tab is lit: index 1
    // ends with Frames alone, index 3 stops at the range check.
    for (std::size_t i = 0; i < images.size(); ++i) {
        images[i]->setSource(UnselectedSprite);
        lists[i]->setShown(false);
    }
    if (index < 0 || index >= int(images.size()))
        return;
    images[std::size_t(index)]->setSource(SelectedSprite);
    lists[std::size_t(index)]->setShown(true);
}

// Covers the hidden lists too, so changing tabs during a wait does not lead to a live button. Rows
// that are not shop tiles are passed over.
void ShopPanelManager::setBuying(bool buying)
{
    for (RowList *list : { ShopCoinsList, ShopFramesList, ShopAvatarList })
        for (Node *row : list->rows())
            if (auto *tile = qobject_cast<ShopItem *>(row))
                tile->ItemButton->setInteractable(!buying);
}

void ShopPanelManager::OnItemButtonClick(const ShopItemData &item)
{
    Log::info(QStringLiteral("Clicked item: ") + item.id);
    switch (item.type) {
    case ShopItemType::CoinPack:
        BuyCoins(item);
        break;
    case ShopItemType::Frame:
        BuyFrame(item);
        break;
    case ShopItemType::Avatar:
        BuyAvatar(item);
        break;
    }
}

void ShopPanelManager::BuyCoins(const ShopItemData &item)
{
    const QString price = ShopCatalogue::priceText(item.price);
    Log::info(QStringLiteral("Buying coins: ") + price);
    // The amount is written by the same chips() as on the tile, so the question and the tile
    // agree.
    confirmPurchase(
        QStringLiteral("You are about to purchase %1 coins for $%2.").arg(chips(item.coinReward), price),
        item, purchases_.coins);
}

void ShopPanelManager::BuyFrame(const ShopItemData &item)
{
    Log::info(QStringLiteral("Buying frame: ") + item.id);
    // The question does not say which frame it is; the number travels inside the item to the
    // handler.
    confirmPurchase(QStringLiteral("You are about to purchase this Frame for $%1.")
                        .arg(ShopCatalogue::priceText(item.price)),
        item, purchases_.frame);
}

void ShopPanelManager::BuyAvatar(const ShopItemData &item)
{
    Log::info(QStringLiteral("Buying avatar: ") + item.id);
    confirmPurchase(QStringLiteral("You are about to purchase this Avatar for $%1.")
                        .arg(ShopCatalogue::priceText(item.price)),
        item, purchases_.avatar);
}

// Asks the player and calls the handler on a yes.
void ShopPanelManager::confirmPurchase(const QString &description, const ShopItemData &item,
    const std::function<void(const ShopItemData &)> &purchase)
{
    // The dialog answers after this method has returned, so the item and the handler are captured
    // as copies, not as the references passed in. An empty handler makes the confirmation do
    // nothing.
    ui_.ShowDialogueWindow(
        QStringLiteral("Dummy Purchase"), description,
        [item, purchase](bool confirmed) {
            if (confirmed && purchase)
                purchase(item);
        },
        true, QStringLiteral("Update Required"), QStringLiteral("Cancel"), QStringLiteral("Purchase"), true,
        false);
}
