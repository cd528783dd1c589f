/*
 * Builds the in-app shop panel under the menu screen and carries purchases between its tiles and
 * the server. A confirmed tile comes back from ShopPanelManager to one of the OnShop…ItemPurchased
 * handlers, which sends a request and begins purchaseReply_, the single wait shared by chips,
 * frames and avatars. While it runs, its callback disables the tiles through setBuying; the
 * matching answer, a refusal, a new opening of the shop or a lost connection ends it. Chips and
 * possessions are not changed locally: the balance on screen is read from the shared profile.
 * Answers about the avatar, frame and name are passed on to the customization panels and the
 * profile.
 */
#include "shop/shop_manager.h"

#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "platform/frame_loop.h"
#include "ui/ui_manager.h"

// The callback given to purchaseReply_ dereferences shopPanelManager, which stays null until the
// body creates it, so no wait may begin or end before that point.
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
    , purchaseReply_(context.services.loop, context.presentation.uiManager,
          [this](bool waiting) { shopPanelManager->setBuying(waiting); })
{
    inAppPanel->setShown(false);
    // Whoever shows the panel (the menu's button, or the lobby's "BUY CHIPS") gets the shop
    // at rest with the current balance.
    connect(inAppPanel, &Node::shownChanged, this, [this] {
        // Hiding the panel raises the same signal and must not touch the wait or the flag.
        if (inAppPanel->shown()) {
            // Opened again: a purchase still unanswered no longer holds the tiles.
            purchaseReply_.giveUp();
            showBalance();
            inAppAnim(true);
        }
    });
    captioned(shopBackBtn, QStringLiteral("Back"));
    shopBackBtn->onPress([this] { ClickShopBackBtn(); });
    // The menu's Shop tile opens the shop instead of its coming-soon note.
    if (auto *tile = menu_.menuScreen->findChild<Button>(u"shopBtn")) {
        // The tile's own handler is removed first, otherwise its note would appear together with
        // the shop. Without such a tile the shop still opens for whoever shows inAppPanel.
        tile->clearPress();
        tile->onPress([this] { ClickShopBtn(); });
    }
    // The catalogue pointer is dereferenced here, so the menu must supply one. It is read from
    // menu_ because the parameter has been moved from by now.
    shopPanelManager
        = new ShopPanelManager(inAppAnimPanel, items, *menu_.catalogue, context_.presentation.uiManager,
            ShopPanelManager::Purchases { [this](const ShopItemData &item) { OnShopCoinItemPurchased(item); },
                [this](const ShopItemData &item) { OnShopFrameItemPurchased(item); },
                [this](const ShopItemData &item) { OnShopAvatarItemPurchased(item); } },
            menu_.formatChips);
    avatarPanelManager = new AvatarPanelManager(menu_, profile_);
    avatarCustomizationPanelManager = new AvatarCustomizationPanelManager(
        menu_, profile_, editing_, context_.sender, context_.services.loop, context_.presentation.uiManager);
    profilePhoto = new ProfilePhoto(menu_,
        ProfilePhoto::Services { gallery, camera, context_.services.prefs, context_.presentation.uiManager },
        this);
    connect(&profile_, &Profile::changed, this, [this] {
        // A refresh while the shop is open shows the server's balance there too.
        if (inAppPanel->shown())
            showBalance();
        // Another sign-in shows that player's kept photo, not the one on screen.
        if (profile_.myPlayerData().ID != signedInId_) {
            // signedInId_ starts at 0, so the first profile with another ID counts as a sign-in
            // too. It is stored before the photo is shown, so a change raised meanwhile would not
            // enter this branch again.
            signedInId_ = profile_.myPlayerData().ID;
            profilePhoto->ShowKeptPhoto();
        }
    });
}

void ShopManager::ClickShopBtn()
{
    // Showing a hidden panel already runs the shownChanged handler. The balance and the flag are
    // set again below, which also covers a press while the panel is up.
    inAppPanel->setShown(true);
    if (menu_.closeSettings)
        menu_.closeSettings();
    showBalance();
    inAppAnim(true);
}

void ShopManager::ClickShopBackBtn()
{
    // Closing does not end a purchase wait: an answer that comes with the shop closed still gives
    // its toast and refresh.
    inAppPanel->setShown(false);
    inAppAnim(false);
}

void ShopManager::inAppAnim(bool wChe)
{
    inAppAnimPanel->animator()->setFlag(QStringLiteral("InAppAnim"), wChe);
}

void ShopManager::showBalance()
{
    const qint64 chips = profile_.myPlayerData().Chips;
    // Without a formatter the balance is written as bare digits, 1500 as "1500".
    inAppChipsTxt->setText(menu_.formatChips ? menu_.formatChips(chips) : QString::number(chips));
}

// Sends the player's ID and the pack's chip count, not its price. Nothing is credited here; that
// waits for OnPurchaseChipsConnected.
void ShopManager::OnShopCoinItemPurchased(const ShopItemData &data)
{
    wire::PurchaseChipsData request;
    request.Id = QString::number(profile_.myPlayerData().ID);
    request.Amount = data.coinReward;
    context_.sender.send(request);
    purchaseReply_.begin();
}

void ShopManager::OnShopFrameItemPurchased(const ShopItemData &data)
{
    wire::PurchaseFrameData request;
    request.Id = QString::number(profile_.myPlayerData().ID);
    // For a frame item coinReward holds the frame's number, the same value that picked the tile's
    // picture, and not an amount of chips.
    request.Frame = qint32(data.coinReward);
    context_.sender.send(request);
    purchaseReply_.begin();
}

void ShopManager::OnShopAvatarItemPurchased(const ShopItemData &data)
{
    wire::PurchaseAvatarData request;
    request.Id = QString::number(profile_.myPlayerData().ID);
    // As with frames, coinReward is the avatar's number here.
    request.Avatar = qint32(data.coinReward);
    context_.sender.send(request);
    purchaseReply_.begin();
}

void ShopManager::OnPurchaseChipsConnected(const std::optional<wire::PurchaseChipsResponse> &record)
{
    // Ended before the record is checked, so an answer without a record also frees the tiles, just
    // without toast or flight.
    purchaseReply_.answered();
    if (!record)
        return;
    // The flight shows the amount from the server's answer, not the one on the pressed tile.
    UIManager &ui = context_.presentation.uiManager;
    ui.ShowToast(QStringLiteral("Purchase successful! Coins added to your account."));
    // The flight asks for the fresh profile when it ends.
    ui.ShowCoinAnimation(QPointF(0, 0), record->Amount);
}

void ShopManager::OnPurchaseFrameConnected(const std::optional<wire::PurchaseFrameResponse> &record)
{
    // Both branches end the wait, since purchaseAnswered does so itself.
    if (record)
        purchaseAnswered(QStringLiteral("Purchase successful! Frame added to your account."));
    else
        purchaseReply_.answered();
}

void ShopManager::OnPurchaseAvatarConnected(const std::optional<wire::PurchaseAvatarResponse> &record)
{
    if (record)
        purchaseAnswered(QStringLiteral("Purchase successful! Avatar added to your account."));
    else
        purchaseReply_.answered();
}

// The shared end of an answered frame or avatar purchase. Chips do not pass here because their
// coin flight asks for the profile.
void ShopManager::purchaseAnswered(const QString &toast)
{
    purchaseReply_.answered();
    context_.presentation.uiManager.ShowToast(toast);
    // The customization lists are built from the profile's possessions.
    if (menu_.refreshProfile)
        menu_.refreshProfile();
}

void ShopManager::OnUpdateFrameConnected(const std::optional<wire::UpdateFrameResponse> &record)
{
    if (record)
        avatarCustomizationPanelManager->OnFrameHeld(record->Frame);
}

void ShopManager::OnUpdateNameConnected(const std::optional<wire::UpdateNameResponse> &record)
{
    // A record without a name still reaches the panel, as an empty string.
    if (record)
        avatarCustomizationPanelManager->OnNameUpdated(record->Name.value_or(QString()));
}

void ShopManager::OnRequestRefused(const wire::Refused &record)
{
    // An absent event becomes an empty string, which matches none of the names below, so such a
    // refusal changes nothing here.
    const QString event = record.Event.value_or(QString());
    // The toast with the server's sentence is the controller's, for every refusal.
    if (event == QLatin1String("PurchaseChips") || event == QLatin1String("PurchaseFrame")
        || event == QLatin1String("PurchaseAvatar"))
        purchaseReply_.answered();
    else if (event == QLatin1String("Update_Name"))
        avatarCustomizationPanelManager->OnNameRefused(record.Message.value_or(QString()));
}

// Gives the wait up instead of marking it answered, then lets the customization panel drop what it
// was waiting for.
void ShopManager::OnConnectionLost()
{
    purchaseReply_.giveUp();
    avatarCustomizationPanelManager->OnConnectionLost();
}

void ShopManager::OnverifyAvatarConnected(const std::optional<wire::VerifyAvatarResponse> &record)
{
    if (!record)
        return;
    // The edit comes before the redraw, which reads the player data anew from profile_.
    editing_.SetAvatar(record->Avatar);
    menu_.AvatarPanelAvatarItem->SetPlayerData(profile_.myPlayerData());
}
