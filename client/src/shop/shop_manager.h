#pragma once

#include "contracts/subsystem_context.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "platform/routine.h"
#include "shop/customization.h"
#include "shop/profile_photo.h"
#include "shop/shop_item.h"
#include "shop/shop_menu.h"
#include "shop/shop_panel_manager.h"
#include "ui/awaited_reply.h"
#include "wire/reply_records.h"

#include <QObject>
#include <optional>

class CameraCapture;
class GalleryPicker;
class Profile;
class ProfileEditing;

/// @brief The shop, the customization of avatar, frame and name, and the profile photo.
///
/// A confirmed purchase is sent and the shop's tiles wait for the server's answer: its
/// success toast (and for chips the coin flight) comes only with the answer that the goods
/// were credited; a refusal is told by the "Refused" push. The profile is refreshed after an
/// answered purchase, so the customization lists show what the player really owns.
class ShopManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Node *inAppPanel MEMBER inAppPanel CONSTANT)
    Q_PROPERTY(Node *inAppAnimPanel MEMBER inAppAnimPanel CONSTANT)
    Q_PROPERTY(Label *inAppChipsTxt MEMBER inAppChipsTxt CONSTANT)
    Q_PROPERTY(Button *shopBackBtn MEMBER shopBackBtn CONSTANT)
    Q_PROPERTY(ShopPanelManager *shopPanelManager MEMBER shopPanelManager CONSTANT)
    Q_PROPERTY(AvatarPanelManager *avatarPanelManager MEMBER avatarPanelManager CONSTANT)
    Q_PROPERTY(AvatarCustomizationPanelManager *avatarCustomizationPanelManager MEMBER
            avatarCustomizationPanelManager CONSTANT)
    Q_PROPERTY(ProfilePhoto *profilePhoto MEMBER profilePhoto CONSTANT)

public:
    /// @p items is the shop's catalogue (ShopCatalogue::builtIn() in the app).
    ShopManager(const SubsystemContext &context, const Profile &profile, ProfileEditing &editing,
        ShopMenu menu, GalleryPicker &gallery, CameraCapture &camera, const QList<ShopItemData> &items,
        QObject *parent = nullptr);

    /// Opens the shop on the chip tab with the player's balance, closing the settings panel.
    Q_INVOKABLE void ClickShopBtn();
    Q_INVOKABLE void ClickShopBackBtn();
    /// The in-app panel's slide: the animation flag "InAppAnim".
    void inAppAnim(bool wChe);

    void OnShopCoinItemPurchased(const ShopItemData &data);
    void OnShopFrameItemPurchased(const ShopItemData &data);
    void OnShopAvatarItemPurchased(const ShopItemData &data);

    // Handlers of the received events, named after their events.
    void OnverifyAvatarConnected(const std::optional<wire::VerifyAvatarResponse> &record);
    void OnPurchaseChipsConnected(const std::optional<wire::PurchaseChipsResponse> &record);
    void OnPurchaseFrameConnected(const std::optional<wire::PurchaseFrameResponse> &record);
    void OnPurchaseAvatarConnected(const std::optional<wire::PurchaseAvatarResponse> &record);
    void OnUpdateFrameConnected(const std::optional<wire::UpdateFrameResponse> &record);
    void OnUpdateNameConnected(const std::optional<wire::UpdateNameResponse> &record);
    /// A "Refused" push: releases the purchase or name change it answers.
    void OnRequestRefused(const wire::Refused &record);
    /// Answers in flight may be lost with the connection.
    void OnConnectionLost();
    [[nodiscard]] bool purchaseWaiting() const { return purchaseReply_.waiting(); }

    [[nodiscard]] RoutineOwner *routines() { return &routines_; }

    Node *inAppPanel;
    Node *inAppAnimPanel;
    Label *inAppChipsTxt;
    Button *shopBackBtn;
    ShopPanelManager *shopPanelManager = nullptr;
    AvatarPanelManager *avatarPanelManager = nullptr;
    AvatarCustomizationPanelManager *avatarCustomizationPanelManager = nullptr;
    ProfilePhoto *profilePhoto = nullptr;

private:
    void showBalance();
    void purchaseAnswered(const QString &toast);

    SubsystemContext context_;
    const Profile &profile_;
    ProfileEditing &editing_;
    ShopMenu menu_;
    qint32 signedInId_ = 0;
    RoutineOwner routines_;
    AwaitedReply purchaseReply_;
};
