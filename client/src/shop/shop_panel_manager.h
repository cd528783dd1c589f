#pragma once

#include "controls/button.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "controls/row_list.h"
#include "shop/shop_item.h"

#include <functional>

struct AvatarCatalogue;
class UIManager;

/// @brief The shop's three lists (chips, frames, avatars) with their tabs, and the
/// purchase dialogs.
///
/// Each time the panel is shown it opens on the chip tab. A confirmed purchase goes to the
/// handler of its kind.
class ShopPanelManager : public Node
{
    Q_OBJECT
    Q_PROPERTY(Node *ShopCoinsListPanel MEMBER ShopCoinsListPanel CONSTANT)
    Q_PROPERTY(Node *ShopFramesListPanel MEMBER ShopFramesListPanel CONSTANT)
    Q_PROPERTY(Node *ShopAvatarListPanel MEMBER ShopAvatarListPanel CONSTANT)
    Q_PROPERTY(RowList *ShopCoinsList MEMBER ShopCoinsList CONSTANT)
    Q_PROPERTY(RowList *ShopFramesList MEMBER ShopFramesList CONSTANT)
    Q_PROPERTY(RowList *ShopAvatarList MEMBER ShopAvatarList CONSTANT)
    Q_PROPERTY(Picture *ShopTabButtonImage MEMBER ShopTabButtonImage CONSTANT)
    Q_PROPERTY(Picture *ShopFramesTabButtonImage MEMBER ShopFramesTabButtonImage CONSTANT)
    Q_PROPERTY(Picture *ShopAvatarTabButtonImage MEMBER ShopAvatarTabButtonImage CONSTANT)
    Q_PROPERTY(Button *ShopTabButton MEMBER ShopTabButton CONSTANT)
    Q_PROPERTY(Button *ShopFramesTabButton MEMBER ShopFramesTabButton CONSTANT)
    Q_PROPERTY(Button *ShopAvatarTabButton MEMBER ShopAvatarTabButton CONSTANT)
    Q_PROPERTY(QString SelectedSprite MEMBER SelectedSprite CONSTANT)
    Q_PROPERTY(QString UnselectedSprite MEMBER UnselectedSprite CONSTANT)

public:
    struct Purchases
    {
        std::function<void(const ShopItemData &)> coins;
        std::function<void(const ShopItemData &)> frame;
        std::function<void(const ShopItemData &)> avatar;
    };

    /// The panel is @p parent's child "shopPanelManager"; its tiles are made from @p items,
    /// each in the list of its kind, frames and avatars drawn from @p catalogue, chip packs
    /// written by @p formatChips (the full form the balance has).
    ShopPanelManager(Node *parent, const QList<ShopItemData> &items, const AvatarCatalogue &catalogue,
        UIManager &ui, Purchases purchases, std::function<QString(qint64)> formatChips);

    Q_INVOKABLE void OnCoinListTabBtnClick() { SelectTab(0); }
    Q_INVOKABLE void OnFrameListTabBtnClick() { SelectTab(1); }
    Q_INVOKABLE void OnAvatarListTabBtnClick() { SelectTab(2); }
    /// Shows the list of tab @p index (0 chips, 1 frames, 2 avatars); any other index
    /// leaves every tab unselected and every list hidden.
    void SelectTab(int index);
    void OnItemButtonClick(const ShopItemData &item);
    void BuyCoins(const ShopItemData &item);
    void BuyFrame(const ShopItemData &item);
    void BuyAvatar(const ShopItemData &item);
    /// While a purchase waits for its answer no other one starts: the tiles hold still.
    void setBuying(bool buying);

    Node *ShopCoinsListPanel;
    Node *ShopFramesListPanel;
    Node *ShopAvatarListPanel;
    RowList *ShopCoinsList;
    RowList *ShopFramesList;
    RowList *ShopAvatarList;
    Picture *ShopTabButtonImage;
    Picture *ShopFramesTabButtonImage;
    Picture *ShopAvatarTabButtonImage;
    Button *ShopTabButton;
    Button *ShopFramesTabButton;
    Button *ShopAvatarTabButton;
    QString SelectedSprite = QStringLiteral("qrc:/assets/ui/tab_on.svg");
    QString UnselectedSprite = QStringLiteral("qrc:/assets/ui/tab_off.svg");

private:
    void addItem(const ShopItemData &item, const AvatarCatalogue &catalogue);
    void confirmPurchase(const QString &description, const ShopItemData &item,
        const std::function<void(const ShopItemData &)> &purchase);

    [[nodiscard]] QString chips(qint64 amount) const;

    UIManager &ui_;
    Purchases purchases_;
    std::function<QString(qint64)> formatChips_;
};
