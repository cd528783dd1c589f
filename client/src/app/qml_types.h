/*
 * Wrapper structs carry the QML registration for the classes they name, so those classes need no
 * QML macros of their own. A wrapper holds metadata and no state, and moc reads it at build time.
 * The panel, row and card types cannot be constructed from QML, so their objects have to be handed
 * over by C++, for instance as property values. PokerManager differs: the engine asks its
 * wrapper's create function for the object and gets the one from PokerManager::Instance(), or null
 * if that object lives in another thread.
 */
#pragma once

// Registers the controller and the panels' view-models into the QML module "Felt" (the
// controls have their own module, Felt.Controls). The classes live in felt_core, which
// knows nothing of QML: these foreign declarations make them known to QML as uncreatable
// types bound to instances that C++ owns, and the controller as the module's singleton.

#include "account/login_screen_manager.h"
#include "core/loading_screen_manager.h"
#include "core/poker_manager.h"
#include "core/screen_managers.h"
#include "lobby/lobby_manager.h"
#include "progression/progression_manager.h"
#include "shop/avatar_item.h"
#include "shop/customization.h"
#include "shop/profile_photo.h"
#include "shop/shop_item.h"
#include "shop/shop_manager.h"
#include "shop/shop_panel_manager.h"
#include "table/card.h"
#include "table/player_item.h"
#include "table/sit_and_go_panel.h"
#include "table/table_manager.h"
#include "table/you_panel_manager.h"

#include <QJSEngine>
#include <QQmlEngine>

struct LoadingScreenManagerForeign
{
    // Q_GADGET gives the struct the meta-object into which the QML macros write their class
    // information; without it moc would skip the struct and the type would stay unregistered.
    // QML_FOREIGN then points the registration at the named class instead of this struct, and
    // needs that class's full definition, hence the includes above.
    Q_GADGET
    QML_FOREIGN(LoadingScreenManager)
    QML_NAMED_ELEMENT(LoadingScreenManager)
    QML_UNCREATABLE("created by the controller")
};

struct SplashScreenManagerForeign
{
    Q_GADGET
    QML_FOREIGN(SplashScreenManager)
    QML_NAMED_ELEMENT(SplashScreenManager)
    QML_UNCREATABLE("created by the controller")
};

struct GameScreenManagerForeign
{
    Q_GADGET
    QML_FOREIGN(GameScreenManager)
    QML_NAMED_ELEMENT(GameScreenManager)
    QML_UNCREATABLE("created by the controller")
};

struct MenuScreenManagerForeign
{
    Q_GADGET
    QML_FOREIGN(MenuScreenManager)
    QML_NAMED_ELEMENT(MenuScreenManager)
    QML_UNCREATABLE("created by the controller")
};

struct SettingsPanelManagerForeign
{
    Q_GADGET
    QML_FOREIGN(SettingsPanelManager)
    QML_NAMED_ELEMENT(SettingsPanelManager)
    QML_UNCREATABLE("created by the controller")
};

struct LoginScreenManagerForeign
{
    // The text is the error QML reports when a document tries to construct the type, as in
    // LoginScreenManager {}. Using the name as a property type or to reach the class's enums still
    // works.
    Q_GADGET
    QML_FOREIGN(LoginScreenManager)
    QML_NAMED_ELEMENT(LoginScreenManager)
    QML_UNCREATABLE("created by the account")
};

struct LoginEmailWindowForeign
{
    Q_GADGET
    QML_FOREIGN(LoginEmailWindow)
    QML_NAMED_ELEMENT(LoginEmailWindow)
    QML_UNCREATABLE("created by the account")
};

struct LoginEmailCreateWindowForeign
{
    Q_GADGET
    QML_FOREIGN(LoginEmailCreateWindow)
    QML_NAMED_ELEMENT(LoginEmailCreateWindow)
    QML_UNCREATABLE("created by the account")
};

struct AvatarItemForeign
{
    Q_GADGET
    QML_FOREIGN(AvatarItem)
    QML_NAMED_ELEMENT(AvatarItem)
    QML_UNCREATABLE("created by the screen that shows it")
};

struct ShopManagerForeign
{
    Q_GADGET
    QML_FOREIGN(ShopManager)
    QML_NAMED_ELEMENT(ShopManager)
    QML_UNCREATABLE("created by the controller")
};

struct ShopPanelManagerForeign
{
    Q_GADGET
    QML_FOREIGN(ShopPanelManager)
    QML_NAMED_ELEMENT(ShopPanelManager)
    QML_UNCREATABLE("created by the shop")
};

struct ShopItemForeign
{
    // A registered name lets a list delegate declare its row as a ShopItem property, so that tools
    // can check the bindings on it.
    Q_GADGET
    QML_FOREIGN(ShopItem)
    QML_NAMED_ELEMENT(ShopItem)
    QML_UNCREATABLE("a row of the shop's lists")
};

struct AvatarPanelManagerForeign
{
    Q_GADGET
    QML_FOREIGN(AvatarPanelManager)
    QML_NAMED_ELEMENT(AvatarPanelManager)
    QML_UNCREATABLE("created by the shop")
};

struct AvatarCustomizationPanelManagerForeign
{
    Q_GADGET
    QML_FOREIGN(AvatarCustomizationPanelManager)
    QML_NAMED_ELEMENT(AvatarCustomizationPanelManager)
    QML_UNCREATABLE("created by the shop")
};

struct CustomizationRowForeign
{
    Q_GADGET
    QML_FOREIGN(CustomizationRow)
    QML_NAMED_ELEMENT(CustomizationRow)
    QML_UNCREATABLE("a row of the customization lists")
};

struct ProfilePhotoForeign
{
    Q_GADGET
    QML_FOREIGN(ProfilePhoto)
    QML_NAMED_ELEMENT(ProfilePhoto)
    QML_UNCREATABLE("created by the shop")
};

struct PictureFileRowForeign
{
    Q_GADGET
    QML_FOREIGN(PictureFileRow)
    QML_NAMED_ELEMENT(PictureFileRow)
    QML_UNCREATABLE("a row of the picture chooser")
};

struct TexturePictureForeign
{
    Q_GADGET
    QML_FOREIGN(TexturePicture)
    QML_NAMED_ELEMENT(TexturePicture)
    QML_UNCREATABLE("created by the profile photo")
};

struct PicturePlaneForeign
{
    // The two names serve different sides: QML_FOREIGN must follow the C++ class when that is
    // renamed, while changing QML_NAMED_ELEMENT breaks the QML documents that use the old name.
    Q_GADGET
    QML_FOREIGN(PicturePlane)
    QML_NAMED_ELEMENT(PicturePlane)
    QML_UNCREATABLE("created by the profile photo")
};

struct ProgressionManagerForeign
{
    Q_GADGET
    QML_FOREIGN(ProgressionManager)
    QML_NAMED_ELEMENT(ProgressionManager)
    QML_UNCREATABLE("created by the controller")
};

struct LobbyManagerForeign
{
    Q_GADGET
    QML_FOREIGN(LobbyManager)
    QML_NAMED_ELEMENT(LobbyManager)
    QML_UNCREATABLE("created by the controller")
};

struct BuyInPanelManagerForeign
{
    Q_GADGET
    QML_FOREIGN(BuyInPanelManager)
    QML_NAMED_ELEMENT(BuyInPanelManager)
    QML_UNCREATABLE("created by the lobby")
};

struct BuyInItemForeign
{
    Q_GADGET
    QML_FOREIGN(BuyInItem)
    QML_NAMED_ELEMENT(BuyInItem)
    QML_UNCREATABLE("a row of the buy-in list")
};

struct TableManagerForeign
{
    Q_GADGET
    QML_FOREIGN(TableManager)
    QML_NAMED_ELEMENT(TableManager)
    QML_UNCREATABLE("created by the controller")
};

struct PlayerItemForeign
{
    Q_GADGET
    QML_FOREIGN(PlayerItem)
    QML_NAMED_ELEMENT(PlayerItem)
    QML_UNCREATABLE("created by the table")
};

/// The table's seat views (`Players`) as a typed list.
struct PlayerItemListForeign
{
    // A list type has no name to write in QML, so it is registered as anonymous. The container
    // macro tells QML the element type, so that indexing such a list, as in Players[0], yields a
    // PlayerItem rather than an opaque value.
    Q_GADGET
    QML_FOREIGN(QList<PlayerItem *>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(PlayerItem *)
};

struct YouPanelManagerForeign
{
    Q_GADGET
    QML_FOREIGN(YouPanelManager)
    QML_NAMED_ELEMENT(YouPanelManager)
    QML_UNCREATABLE("created by the table")
};

struct SitAndGoPanelForeign
{
    Q_GADGET
    QML_FOREIGN(SitAndGoPanel)
    QML_NAMED_ELEMENT(SitAndGoPanel)
    QML_UNCREATABLE("created by the table")
};

struct CardForeign
{
    Q_GADGET
    QML_FOREIGN(Card)
    QML_NAMED_ELEMENT(Card)
    QML_UNCREATABLE("dealt by the table")
};

/// The controller, as the module's singleton; C++ keeps ownership.
struct PokerManagerForeign
{
    // Q_GADGET leaves the struct's access private, so the public: below is needed for the engine's
    // registration code to reach create.
    Q_GADGET
    QML_FOREIGN(PokerManager)
    QML_NAMED_ELEMENT(PokerManager)
    QML_SINGLETON

public:
    // Called by the QML engine when it first needs the singleton. A foreign singleton gets its
    // object through this function, so its name and signature must stay as Qt expects them.
    static PokerManager *create(QQmlEngine *, QJSEngine *engine)
    {
        PokerManager *manager = PokerManager::Instance();
        // An engine otherwise owns the object a singleton factory returns and deletes it when the
        // engine goes away; this mark keeps the controller alive beyond that.
        QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
        // QML reads properties and calls methods directly on the engine's thread, so a controller
        // living in another thread is refused, and QML sees null. The null test comes first
        // because thread() needs an object; a null manager falls through and is returned as null
        // too.
        if (manager && manager->thread() != engine->thread())
            return nullptr;
        return manager;
    }
};
