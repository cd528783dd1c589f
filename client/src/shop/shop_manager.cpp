/*
 * Builds the shop panel and the managers for avatar, customization and photo, and ties them to the
 * menu, the profile and the server. A purchase callback from the shop panel becomes a request,
 * followed by a toast. Coin purchases then start the coin animation, while frame and avatar
 * purchases start a routine that asks for the profile after a delay. Profile changes flow back
 * into the balance text and, when the player's ID differs, into the photo.
 */
#include "shop/shop_manager.h"

#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "platform/frame_loop.h"
#include "shop/caption.h"
#include "ui/ui_manager.h"

namespace {

// The wait between sending a frame or avatar purchase and asking for the profile.
constexpr double kRefreshDelaySeconds = 1.0;

} // namespace

// The panels are made from the parameter `menu` before it is moved into menu_, in the order the
// members are declared. In the body only menu_ may be used.
ShopManager::ShopManager(const SubsystemContext &context, const Profile &profile, ProfileEditing &editing,
    ShopMenu menu, GalleryPicker &gallery, CameraCapture &camera, const QList<ShopItemData> &items,
    QObject *parent)
    : QObject(parent)
    , inAppPanel(menu.menuScreen->make<Node>("inAppPanel"))
    , inAppAnimPanel(inAppPanel->make<Node>("inAppAnimPanel"))
    , inAppChipsTxt(inAppAnimPanel->make<Label>("inAppChipsTxt"))
    , shopBackBtn(inAppAnimPanel->make<Button>("shopBackBtn"))
    , context_(context)
    , profile_(profile)
    , editing_(editing)
    , menu_(std::move(menu))
{
    inAppPanel->setShown(false);
    // Whoever shows the panel (the menu's button, or the lobby's "BUY CHIPS") gets the shop
    // at rest with the current balance.
    connect(inAppPanel, &Node::shownChanged, this, [this] {
        if (inAppPanel->shown()) {
            showBalance();
            inAppAnim(true);
        }
    });
    shop::captioned(shopBackBtn, QStringLiteral("Back"));
    shopBackBtn->onPress([this] { ClickShopBackBtn(); });
    // The menu's Shop tile opens the shop instead of its coming-soon note.
    if (auto *tile = menu_.menuScreen->findChild<Button>(u"shopBtn")) {
        tile->clearPress();
        tile->onPress([this] { ClickShopBtn(); });
    }
    shopPanelManager
        = new ShopPanelManager(inAppAnimPanel, items, *menu_.catalogue, context_.presentation.uiManager,
            ShopPanelManager::Purchases { [this](const ShopItemData &item) { OnShopCoinItemPurchased(item); },
                [this](const ShopItemData &item) { OnShopFrameItemPurchased(item); },
                [this](const ShopItemData &item) { OnShopAvatarItemPurchased(item); } });
    // The avatar and customization managers keep references to the menu and the profile, so they
    // are given the member menu_, which lasts as long as this object, and not the moved-from
    // parameter.
    avatarPanelManager = new AvatarPanelManager(menu_, profile_);
    avatarCustomizationPanelManager = new AvatarCustomizationPanelManager(
        menu_, profile_, editing_, context_.sender, context_.services.loop);
    profilePhoto = new ProfilePhoto(menu_,
        ProfilePhoto::Services { gallery, camera, context_.services.prefs, context_.presentation.uiManager },
        this);
    connect(&profile_, &Profile::changed, this, [this] {
        // A refresh while the shop is open shows the server's balance there too.
        if (inAppPanel->shown())
            showBalance();
        // Another sign-in shows that player's kept photo, not the one on screen.
        if (profile_.myPlayerData().ID != signedInId_) {
            // signedInId_ starts at 0, so the first profile with another ID loads the kept photo
            // too. Later changes under the same ID, such as a new balance, leave the photo alone.
            signedInId_ = profile_.myPlayerData().ID;
            profilePhoto->ShowKeptPhoto();
        }
    });
}

void ShopManager::ClickShopBtn()
{
    inAppPanel->setShown(true);
    // The menu's hooks are optional, so each is tested before it is called.
    if (menu_.closeSettings)
        menu_.closeSettings();
    // Repeats what the shownChanged handler does, so the balance and the flag are right even if
    // the panel was already shown.
    showBalance();
    inAppAnim(true);
}

// The shownChanged handler acts only on showing, so the animation flag has to be lowered here; the
// next opening then raises it from false again.
void ShopManager::ClickShopBackBtn()
{
    inAppPanel->setShown(false);
    inAppAnim(false);
}

void ShopManager::inAppAnim(bool wChe)
{
    inAppAnimPanel->animator()->setFlag(QStringLiteral("InAppAnim"), wChe);
}

// Without a formatter from the menu, the balance is written as plain digits.
void ShopManager::showBalance()
{
    const qint64 chips = profile_.myPlayerData().Chips;
    inAppChipsTxt->setText(menu_.formatChips ? menu_.formatChips(chips) : QString::number(chips));
}

// Starts no refresh routine, unlike the frame and avatar purchases. The same chip amount goes into
// the request and the animation.
void ShopManager::OnShopCoinItemPurchased(const ShopItemData &data)
{
    wire::PurchaseChipsData request;
    request.Id = QString::number(profile_.myPlayerData().ID);
    request.Amount = data.coinReward;
    context_.sender.send(request);
    // The flight asks for the fresh profile when it ends.
    UIManager &ui = context_.presentation.uiManager;
    ui.ShowToast(QStringLiteral("Purchase successful! Coins added to your account."));
    ui.ShowCoinAnimation(QPointF(0, 0), data.coinReward);
}

void ShopManager::OnShopFrameItemPurchased(const ShopItemData &data)
{
    wire::PurchaseFrameData request;
    request.Id = QString::number(profile_.myPlayerData().ID);
    // The narrowing loses nothing for articles from ShopCatalogue::read, which refuses frame and
    // avatar numbers outside 0 to 2147483647. A list built another way must keep to that range.
    request.Frame = qint32(data.coinReward);
    context_.sender.send(request);
    context_.services.loop.start(refreshProfileLater(), &routines_);
    context_.presentation.uiManager.ShowToast(QStringLiteral("Purchase successful! added to your account."));
}

void ShopManager::OnShopAvatarItemPurchased(const ShopItemData &data)
{
    wire::PurchaseAvatarData request;
    request.Id = QString::number(profile_.myPlayerData().ID);
    request.Avatar = qint32(data.coinReward);
    context_.sender.send(request);
    // The routine is started with routines_ as its owner, because it uses this object's menu_
    // after its wait.
    context_.services.loop.start(refreshProfileLater(), &routines_);
    context_.presentation.uiManager.ShowToast(
        QStringLiteral("Purchase successful! Avatar added to your account."));
}

// Waits first, so the profile isn't requested in the same step as the purchase is sent. The hook
// is looked up after the wait.
Routine ShopManager::refreshProfileLater()
{
    co_await seconds(kRefreshDelaySeconds);
    if (menu_.refreshProfile)
        menu_.refreshProfile();
}

// An absent record changes nothing. Otherwise the avatar is set first, because the panel's item is
// then redrawn from the profile and would show the old look in the reverse order.
void ShopManager::OnverifyAvatarConnected(const std::optional<wire::VerifyAvatarResponse> &record)
{
    if (!record)
        return;
    editing_.SetAvatar(record->Avatar);
    menu_.AvatarPanelAvatarItem->SetPlayerData(profile_.myPlayerData());
}
