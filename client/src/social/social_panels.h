#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "controls/row_list.h"
#include "controls/tab_button.h"
#include "controls/text_input.h"
#include "shop/avatar_item.h"

#include <QList>
#include <QStringList>

struct AvatarCatalogue;

// Row templates: each member is the row's child control under its given name.

/// @brief A row of the player details list: one player of the room.
class PlayerDetailsRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *PlayerName MEMBER PlayerName CONSTANT)
    Q_PROPERTY(Label *chTxt MEMBER chTxt CONSTANT)
    Q_PROPERTY(Label *PlayerChips MEMBER PlayerChips CONSTANT)
    Q_PROPERTY(Picture *PlayerImg MEMBER PlayerImg CONSTANT)
    Q_PROPERTY(Button *PlayerBtn MEMBER PlayerBtn CONSTANT)
    Q_PROPERTY(int serverSeat MEMBER serverSeat CONSTANT)
    Q_PROPERTY(int playerId MEMBER playerId CONSTANT)

public:
    explicit PlayerDetailsRow(QObject *owner = nullptr);

    Label *PlayerName;
    /// The player's id, decimal.
    Label *chTxt;
    Label *PlayerChips;
    Picture *PlayerImg;
    /// Opens that player's profile.
    Button *PlayerBtn;
    int serverSeat = -1;
    int playerId = 0;
};

/// @brief A row of the invitations list.
class InvitationRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *NameTxt MEMBER NameTxt CONSTANT)
    Q_PROPERTY(Label *idvalue MEMBER idvalue CONSTANT)
    Q_PROPERTY(Button *AcceptBtn MEMBER AcceptBtn CONSTANT)
    Q_PROPERTY(Picture *AvatarImg MEMBER AvatarImg CONSTANT)

public:
    explicit InvitationRow(QObject *owner = nullptr);

    Label *NameTxt;
    Label *idvalue;
    Button *AcceptBtn;
    Picture *AvatarImg;
};

/// @brief A row of the friends list and of the conversations list: the chat button
/// (AcceptBtn) and the send-chips button.
class FriendRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *NameTxt MEMBER NameTxt CONSTANT)
    Q_PROPERTY(Label *idvalue MEMBER idvalue CONSTANT)
    Q_PROPERTY(Button *AcceptBtn MEMBER AcceptBtn CONSTANT)
    Q_PROPERTY(Button *SendChips MEMBER SendChips CONSTANT)
    Q_PROPERTY(Picture *AvatarImg MEMBER AvatarImg CONSTANT)

public:
    explicit FriendRow(QObject *owner = nullptr);

    Label *NameTxt;
    Label *idvalue;
    Button *AcceptBtn;
    Button *SendChips;
    Picture *AvatarImg;
};

/// @brief A line of the chat: the partner's on the left, the player's own on the right.
class ChatLineRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Node *Left MEMBER Left CONSTANT)
    Q_PROPERTY(Label *LeftText MEMBER LeftText CONSTANT)
    Q_PROPERTY(Node *Right MEMBER Right CONSTANT)
    Q_PROPERTY(Label *RightText MEMBER RightText CONSTANT)

public:
    explicit ChatLineRow(QObject *owner = nullptr);

    Node *Left;
    Label *LeftText;
    Node *Right;
    Label *RightText;
};

/// @brief A row of the transfers list: the amount, the sender and the receiver.
class TransferRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *AmountTxt MEMBER AmountTxt CONSTANT)
    Q_PROPERTY(Label *NameTxt MEMBER NameTxt CONSTANT)
    Q_PROPERTY(Label *NameTxt2 MEMBER NameTxt2 CONSTANT)
    Q_PROPERTY(Label *idvalue MEMBER idvalue CONSTANT)
    Q_PROPERTY(Picture *AvatarImg MEMBER AvatarImg CONSTANT)
    Q_PROPERTY(Picture *AvatarImg2 MEMBER AvatarImg2 CONSTANT)

public:
    explicit TransferRow(QObject *owner = nullptr);

    Label *AmountTxt;
    Label *NameTxt;
    Label *NameTxt2;
    Label *idvalue;
    Picture *AvatarImg;
    Picture *AvatarImg2;
};

// Panels

/// @brief The table's slide-in list of the room's players; the animation flag "pDetails"
/// opens it.
class PlayerDetailPanel : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *playerDetailBtn MEMBER playerDetailBtn CONSTANT)
    Q_PROPERTY(Button *playerDetailBackBtn MEMBER playerDetailBackBtn CONSTANT)
    Q_PROPERTY(Node *playerDetailsScrollContent MEMBER playerDetailsScrollContent CONSTANT)
    Q_PROPERTY(RowList *playerDetailsObjects MEMBER playerDetailsObjects CONSTANT)

public:
    /// The panel and its opening button are children of @p gameScreen.
    explicit PlayerDetailPanel(Node *gameScreen);

    /// On the game screen, beside the panel: slides it in.
    Button *playerDetailBtn;
    Button *playerDetailBackBtn;
    Node *playerDetailsScrollContent;
    RowList *playerDetailsObjects;
};

/// @brief Another player's profile, read only: name, compact chips, avatar with frame,
/// whether a bot, and the friend request.
class PlayerProfilePanel : public Node
{
    Q_OBJECT
    Q_PROPERTY(AvatarItem *profileAvatar MEMBER profileAvatar CONSTANT)
    Q_PROPERTY(Label *profileNameTxt MEMBER profileNameTxt CONSTANT)
    Q_PROPERTY(Label *profileChipsTxt MEMBER profileChipsTxt CONSTANT)
    Q_PROPERTY(Node *profileBotBadge MEMBER profileBotBadge CONSTANT)
    Q_PROPERTY(Button *addfriendBtnObj MEMBER addfriendBtnObj CONSTANT)
    Q_PROPERTY(Label *invitationSentTxt MEMBER invitationSentTxt CONSTANT)
    Q_PROPERTY(Button *profileCloseBtn MEMBER profileCloseBtn CONSTANT)

public:
    /// A child of @p canvas, so it opens over whichever screen is shown.
    PlayerProfilePanel(Node *canvas, const AvatarCatalogue &catalogue);

    AvatarItem *profileAvatar;
    Label *profileNameTxt;
    Label *profileChipsTxt;
    /// Shown for a bot.
    Node *profileBotBadge;
    Button *addfriendBtnObj;
    /// The caption shown once a friend request is sent.
    Label *invitationSentTxt;
    Button *profileCloseBtn;
};

/// @brief The friends panel: five tabs with their pages, the title, the four lists, and
/// the referral tab's code, share and redeem controls.
class FriendsPanel : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *friendsMenuBtn MEMBER friendsMenuBtn CONSTANT)
    Q_PROPERTY(Button *messagesMenuBtn MEMBER messagesMenuBtn CONSTANT)
    Q_PROPERTY(QList<Node *> friendsBtn READ friendsBtnNodes CONSTANT)
    Q_PROPERTY(QStringList friendsBtnSprite MEMBER friendsBtnSprite CONSTANT)
    Q_PROPERTY(QList<Node *> friendsTapPanel MEMBER friendsTapPanel CONSTANT)
    Q_PROPERTY(Label *friendsTitleTxt MEMBER friendsTitleTxt CONSTANT)
    Q_PROPERTY(Button *friendsBackBtn MEMBER friendsBackBtn CONSTANT)
    Q_PROPERTY(Node *friendsScrollContent MEMBER friendsScrollContent CONSTANT)
    Q_PROPERTY(RowList *friendsListObjects MEMBER friendsListObjects CONSTANT)
    Q_PROPERTY(Node *invitationScrollContent MEMBER invitationScrollContent CONSTANT)
    Q_PROPERTY(RowList *invitationObjects MEMBER invitationObjects CONSTANT)
    Q_PROPERTY(Node *messagesScrollContent MEMBER messagesScrollContent CONSTANT)
    Q_PROPERTY(RowList *messagesListObjects MEMBER messagesListObjects CONSTANT)
    Q_PROPERTY(Node *transferScrollContent MEMBER transferScrollContent CONSTANT)
    Q_PROPERTY(RowList *transferListObjects MEMBER transferListObjects CONSTANT)
    Q_PROPERTY(Label *referIdText MEMBER referIdText CONSTANT)
    Q_PROPERTY(Button *shareReferCodeBtn MEMBER shareReferCodeBtn CONSTANT)
    Q_PROPERTY(TextInput *redeemField MEMBER redeemField CONSTANT)
    Q_PROPERTY(Button *redeemBtn MEMBER redeemBtn CONSTANT)
    Q_PROPERTY(Node *redeemStatusPanel MEMBER redeemStatusPanel CONSTANT)
    Q_PROPERTY(Label *redeemStatusTxt MEMBER redeemStatusTxt CONSTANT)

public:
    static constexpr int kTabs = 5;

    /// The panel and the menu's friends and messages buttons are children of @p menuScreen.
    explicit FriendsPanel(Node *menuScreen);

    [[nodiscard]] QList<Node *> friendsBtnNodes() const { return { friendsBtn.begin(), friendsBtn.end() }; }

    /// On the menu: open the panel on FRIENDS and on MESSAGES.
    Button *friendsMenuBtn;
    Button *messagesMenuBtn;
    /// The tab buttons in tab order, named "FriendsBtn", "InvitationsBtn", "Referral",
    /// "MESSAGE", "TRANSFERS".
    QList<TabButton *> friendsBtn;
    /// The two tab looks: [0] normal, [1] selected.
    QStringList friendsBtnSprite;
    /// The tab pages, in tab order.
    QList<Node *> friendsTapPanel;
    Label *friendsTitleTxt;
    Button *friendsBackBtn;
    Node *friendsScrollContent;
    RowList *friendsListObjects;
    Node *invitationScrollContent;
    RowList *invitationObjects;
    Node *messagesScrollContent;
    RowList *messagesListObjects;
    Node *transferScrollContent;
    RowList *transferListObjects;
    Label *referIdText;
    Button *shareReferCodeBtn;
    TextInput *redeemField;
    Button *redeemBtn;
    Node *redeemStatusPanel;
    Label *redeemStatusTxt;
};

/// @brief The chat with one friend, laid out in portrait while open.
class ChatPanel : public Node
{
    Q_OBJECT
    Q_PROPERTY(Picture *chatFriendsAvatar MEMBER chatFriendsAvatar CONSTANT)
    Q_PROPERTY(TextInput *chatFriendsField MEMBER chatFriendsField CONSTANT)
    Q_PROPERTY(Node *chatFriendsScrollContent MEMBER chatFriendsScrollContent CONSTANT)
    Q_PROPERTY(RowList *chatFriendsListObjects MEMBER chatFriendsListObjects CONSTANT)
    Q_PROPERTY(Button *chatSendBtn MEMBER chatSendBtn CONSTANT)
    Q_PROPERTY(Button *chatBackBtn MEMBER chatBackBtn CONSTANT)

public:
    explicit ChatPanel(Node *menuScreen);

    Picture *chatFriendsAvatar;
    TextInput *chatFriendsField;
    Node *chatFriendsScrollContent;
    RowList *chatFriendsListObjects;
    Button *chatSendBtn;
    Button *chatBackBtn;
};

/// @brief The two-step chip transfer to a friend: step one takes the amount, step two asks
/// to confirm it.
class SendChipPanel : public Node
{
    Q_OBJECT
    Q_PROPERTY(Picture *sendChipsAvatar MEMBER sendChipsAvatar CONSTANT)
    Q_PROPERTY(Label *sendChipsBalanceTxt MEMBER sendChipsBalanceTxt CONSTANT)
    Q_PROPERTY(Label *sendChipsToTxt MEMBER sendChipsToTxt CONSTANT)
    Q_PROPERTY(TextInput *sendChipsField MEMBER sendChipsField CONSTANT)
    Q_PROPERTY(Button *firstSubmitBtnObj MEMBER firstSubmitBtnObj CONSTANT)
    Q_PROPERTY(Button *secondSubmitBtnObj MEMBER secondSubmitBtnObj CONSTANT)
    Q_PROPERTY(Button *sendChipsCancelBtn MEMBER sendChipsCancelBtn CONSTANT)
    Q_PROPERTY(Button *sendChipsBackBtn MEMBER sendChipsBackBtn CONSTANT)

public:
    explicit SendChipPanel(Node *menuScreen);

    Picture *sendChipsAvatar;
    Label *sendChipsBalanceTxt;
    Label *sendChipsToTxt;
    TextInput *sendChipsField;
    Button *firstSubmitBtnObj;
    /// The confirm button of step two; not interactable while a transfer is out.
    Button *secondSubmitBtnObj;
    Button *sendChipsCancelBtn;
    Button *sendChipsBackBtn;
};
