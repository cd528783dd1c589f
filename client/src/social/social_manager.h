#pragma once

#include "contracts/profile.h"
#include "contracts/starting_values.h"
#include "contracts/subsystem_context.h"
#include "platform/routine.h"
#include "social/social_panels.h"
#include "ui/awaited_reply.h"
#include "wire/reply_records.h"

#include <QObject>
#include <functional>
#include <optional>

struct AvatarCatalogue;
class ShareSheet;

/// @brief Friends, invitations, player details, another player's profile, messages, chip
/// transfers, the referral code and redeem codes.
///
/// Holds its panels and their state; the handlers of its received events are named after
/// the events. Requests that name a seat always name the server's seat.
class SocialManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(PlayerDetailPanel *playerDetailPanel MEMBER playerDetailPanel CONSTANT)
    Q_PROPERTY(PlayerProfilePanel *playerProfilePanel MEMBER playerProfilePanel CONSTANT)
    Q_PROPERTY(FriendsPanel *friendsPanel MEMBER friendsPanel CONSTANT)
    Q_PROPERTY(ChatPanel *chatFriendsPanel MEMBER chatFriendsPanel CONSTANT)
    Q_PROPERTY(SendChipPanel *sendChipPanel MEMBER sendChipPanel CONSTANT)

public:
    /// The longest chat line and redeem code the server takes; the inputs hold no more.
    static constexpr int kMaxMessageChars = 500;
    static constexpr int kMaxRedeemChars = 32;
    /// The bonus a redeem names; the server pays its own.
    static constexpr auto kRedeemAmount = "1000000000";

    /// What the social panels need beyond the common context.
    struct Services
    {
        ShareSheet &share;
        /// Asks the server for the player's profile again (the balance after a transfer).
        std::function<void()> refreshProfile;
        /// Chip amounts in full ("$1,000") and compact ("1Th", from decimal digits) form.
        std::function<QString(qint64)> chipsToTxt;
        std::function<QString(const QString &)> convertMillion;
    };

    /// @p profile is read for the player's own id, chips and referral code; @p table for the
    /// room the player sits in; @p avatars draws every player's own picture.
    SocialManager(const SubsystemContext &context, const Profile &profile, const StartingValues &table,
        const AvatarCatalogue &avatars, Services services, QObject *parent = nullptr);

    PlayerDetailPanel *playerDetailPanel;
    PlayerProfilePanel *playerProfilePanel;
    FriendsPanel *friendsPanel;
    ChatPanel *chatFriendsPanel;
    SendChipPanel *sendChipPanel;

    [[nodiscard]] int friendsClickValue() const { return friendsClickValue_; }
    /// The server seat of the player whose profile is open.
    [[nodiscard]] int sValue22() const { return sValue22_; }
    [[nodiscard]] qint32 chatFriendsidValue() const { return chatFriendsidValue_; }
    [[nodiscard]] const QString &sendChipsFriendsName() const { return sendChipsFriendsName_; }

    // Player details and another player's profile
    void playerDetailBtn();
    void playerDetailBtnBack();
    /// Opens the profile of the player at server seat @p serverSeat of the current room
    /// (a seat's avatar pressed at the table, or a row of the player details list).
    void ShowPlayerProfile(int serverSeat);
    void OnAddFriendBtnClick();
    void ClosePlayerProfile();

    // The friends panel
    void clickFriendsBtn();
    void clickMainMessageBtn();
    /// The handler of the five tab buttons: decides by the pressed control's name.
    void clickFriendsTab(const QString &tabName);
    void clickFriendsBtnBack();
    void buttonInvitationAccept(qint32 toValue, qint32 fromValue, qint32 idValue, Node *row);

    // Chat
    void buttonFriendsList(qint32 friendId, const QString &picture);
    void buttonMessageList(qint32 friendId, const QString &picture);
    void chatMessagesOk();
    void chatFriendMessageBack();

    // Chip transfer
    void buttonSendChips(qint32 friendId, const QString &picture, const QString &name);
    void sendChipsSubmitBtn();
    void sendChipsConfirmBtn();
    void sendChipsCancelBtn();
    void sendChipsPanelBack();

    // Referral and redeem
    void ShareReferCodeBtn();
    void ClickRedeem();

    // Handlers of the received events, named after their events.
    void OnPlayerDetailsConnected(const std::optional<wire::PlayerDetailsResponse> &record);
    void OnPlayerDetailsSingleConnected(const std::optional<wire::PlayerDetailsResponse> &record);
    void OnCheckFriendsConnected(const std::optional<wire::CheckFriendsResponse> &record);
    void OnFriendsPanelConnected(const std::optional<wire::FriendsPanelResponse> &record);
    void OnInvitationPanelConnected(const std::optional<wire::InvitationPanelResponse> &record);
    void OnMessagesPanelConnected(const std::optional<wire::MessagesPanelResponse> &record);
    void OnGetMessageConnected(const std::optional<wire::GetMessageResponse> &record);
    void OnGetTransferConnected(const std::optional<wire::GetTransferResponse> &record);
    void OnTransferChipsConnected(const std::optional<wire::TransferChipsResponse> &record);
    void OnTransferReceivedConnected(const std::optional<wire::TransferReceived> &record);
    void OnRedeemConnected(const std::optional<wire::RedeemResponse> &record);
    /// A request of ours that the server refused (the controller shows its toast): the
    /// transfer's confirm step becomes usable again, a refused chat line brings the
    /// conversation back.
    void OnRequestRefused(const wire::Refused &record);
    /// The connection dropped: a transfer's answer may never come.
    void OnConnectionLost();

private:
    void bindControls();
    /// Makes @p index the current tab: every page hidden and the four lists emptied first.
    void selectTab(int index);
    void clearTabLists();
    void openChat(qint32 friendId, const QString &picture);
    void addFriendRow(RowList *list, qint32 id, const QString &name, qint32 avatar, bool conversation);
    [[nodiscard]] QString ownId() const;
    [[nodiscard]] QString newRequestId() const;
    [[nodiscard]] QString avatarPicture(qint32 avatar) const;
    Routine shareReferCode();
    Routine redeemCodeStatus();

    SubsystemContext context_;
    const Profile &profile_;
    const StartingValues &table_;
    const AvatarCatalogue &avatars_;
    Services services_;

    int friendsClickValue_ = 0;
    int sValue22_ = -1;
    /// The id of the player whose profile is open, named in the friend request.
    qint32 profileId_ = 0;
    qint32 chatFriendsidValue_ = 0;
    QString sendChipsFriendsName_;
    /// Kept from step one to the confirm of step two.
    qint32 sendChipsFriendId_ = 0;
    qint64 sendChipsAmount_ = 0;
    /// The identifier of the transfer that step two confirms, made anew at each step one:
    /// a confirm pressed again after a lost answer repeats it, and the server moves the
    /// chips once.
    QString transferRequestId_;
    /// The last transfer whose answer was applied: a repeat's answer changes nothing more.
    QString appliedTransferId_;
    AwaitedReply transferReply_;
    RoutineOwner routines_;
};
