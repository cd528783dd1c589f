/*
 * Builds the node trees behind the social screens: rows for the lists, and the panels that hold
 * those lists. The code here is construction only: it creates named children, gives fixed captions
 * and placeholders, and sets what is hidden at the start. Names, amounts, pictures and press
 * handlers are left to the code that uses the public members. Member initialisers run in the order
 * the header declares the members, so a container has to be declared before the label or RowList
 * built on it.
 */
#include "social/social_panels.h"

#include "shop/avatar_catalogue.h"

namespace {

/// Makes the row's own picture: the avatar of the player it shows, set by the handler.
Picture *makePicture(Node *parent, QAnyStringView name)
{
    auto *picture = parent->make<Picture>(name);
    // Keeps an avatar's proportions when its image and the picture area differ in shape.
    picture->setPreserveAspect(true);
    return picture;
}

} // namespace

// The header's initialisers leave serverSeat at -1 and playerId at 0, so whoever adds the row has
// to set both before they identify a player.
PlayerDetailsRow::PlayerDetailsRow(QObject *owner)
    : Node(owner)
    , PlayerName(make<Label>("PlayerName"))
    , chTxt(make<Label>("chTxt"))
    , PlayerChips(make<Label>("PlayerChips"))
    , PlayerImg(makePicture(this, "PlayerImg"))
    , PlayerBtn(make<Button>("PlayerBtn"))
{
    captioned(PlayerBtn, QStringLiteral("Profile"));
}

InvitationRow::InvitationRow(QObject *owner)
    : Node(owner)
    , NameTxt(make<Label>("NameTxt"))
    , idvalue(make<Label>("idvalue"))
    , AcceptBtn(make<Button>("AcceptBtn"))
    , AvatarImg(makePicture(this, "AvatarImg"))
{
    captioned(AcceptBtn, QStringLiteral("Accept"));
}

FriendRow::FriendRow(QObject *owner)
    : Node(owner)
    , NameTxt(make<Label>("NameTxt"))
    , idvalue(make<Label>("idvalue"))
    , AcceptBtn(make<Button>("AcceptBtn"))
    , SendChips(make<Button>("SendChips"))
    , AvatarImg(makePicture(this, "AvatarImg"))
{
    // AcceptBtn opens the chat in this row, while the control of the same name in InvitationRow
    // accepts an invitation.
    captioned(AcceptBtn, QStringLiteral("Chat"));
    captioned(SendChips, QStringLiteral("Send Chips"));
}

// Each label is made under its side node, so Left and Right must stay declared before LeftText and
// RightText; otherwise make would be called through an uninitialised pointer.
ChatLineRow::ChatLineRow(QObject *owner)
    : Node(owner)
    , Left(make<Node>("Left"))
    , LeftText(Left->make<Label>("LeftText"))
    , Right(make<Node>("Right"))
    , RightText(Right->make<Label>("RightText"))
{
    // Both sides start hidden, so the code that fills the row has to show the side the line
    // belongs to.
    Left->setShown(false);
    Right->setShown(false);
}

TransferRow::TransferRow(QObject *owner)
    : Node(owner)
    , AmountTxt(make<Label>("AmountTxt"))
    , NameTxt(make<Label>("NameTxt"))
    , NameTxt2(make<Label>("NameTxt2"))
    , idvalue(make<Label>("idvalue"))
    , AvatarImg(makePicture(this, "AvatarImg"))
    , AvatarImg2(makePicture(this, "AvatarImg2"))
{ }

// The opening button is made on the game screen rather than inside the panel, so it does not move
// with the panel. Unlike the other panels here, this one is not hidden at the end of its
// constructor, since an animation flag brings it in.
PlayerDetailPanel::PlayerDetailPanel(Node *gameScreen)
    : Node(gameScreen)
    , playerDetailBtn(gameScreen->make<Button>("playerDetailBtn"))
    , playerDetailBackBtn(make<Button>("playerDetailBackBtn"))
    , playerDetailsScrollContent(make<Node>("playerDetailsScrollContent"))
    , playerDetailsObjects(new RowList(playerDetailsScrollContent))
{
    setObjectName(QStringLiteral("playerDetailPanel"));
    captioned(playerDetailBtn, QStringLiteral("Players"));
    captioned(playerDetailBackBtn, QStringLiteral("Close"));
    setParentNode(gameScreen, Placement::KeepLocal);
}

PlayerProfilePanel::PlayerProfilePanel(Node *canvas, const AvatarCatalogue &catalogue)
    : Node(canvas)
    , profileAvatar(new AvatarItem(catalogue, this))
    , profileNameTxt(make<Label>("profileNameTxt"))
    , profileChipsTxt(make<Label>("profileChipsTxt"))
    , profileBotBadge(make<Node>("profileBotBadge"))
    , addfriendBtnObj(make<Button>("addfriendBtnObj"))
    , invitationSentTxt(make<Label>("invitationSentTxt"))
    , profileCloseBtn(make<Button>("profileCloseBtn"))
{
    setObjectName(QStringLiteral("playerProfilePanel"));
    // The avatar is created with new because it needs the catalogue, so its name and parent node
    // are set by hand.
    profileAvatar->setObjectName(QStringLiteral("profileAvatar"));
    profileAvatar->setParentNode(this, Placement::KeepLocal);
    // The labels and buttons were made in the initialiser list, before the avatar got its parent
    // node; index 0 puts it ahead of them in sibling order.
    profileAvatar->setSiblingIndex(0);
    captioned(addfriendBtnObj, QStringLiteral("Add Friend"));
    captioned(profileCloseBtn, QStringLiteral("Close"));
    // The text is fixed here, so reporting a sent request only takes showing the label.
    invitationSentTxt->setText(QStringLiteral("Friend request sent"));
    invitationSentTxt->setShown(false);
    profileBotBadge->setShown(false);
    setParentNode(canvas, Placement::KeepLocal);
    setShown(false);
}

FriendsPanel::FriendsPanel(Node *menuScreen)
    : Node(menuScreen)
    , friendsMenuBtn(menuScreen->make<Button>("friendsMenuBtn"))
    , messagesMenuBtn(menuScreen->make<Button>("messagesMenuBtn"))
    , friendsBtnSprite { QStringLiteral("tab_normal"), QStringLiteral("tab_selected") }
    , friendsTitleTxt(make<Label>("friendsTitleTxt"))
    , friendsBackBtn(make<Button>("friendsBackBtn"))
{
    setObjectName(QStringLiteral("friendsPanel"));
    // This array, pageNames and captions share one index, so a tab must be moved in all three
    // together. SocialManager::clickFriendsTab decides by these button names, which makes their
    // exact spelling matter.
    const char *const tabNames[kTabs]
        = { "FriendsBtn", "InvitationsBtn", "Referral", "MESSAGE", "TRANSFERS" };
    const char *const pageNames[kTabs]
        = { "FriendsPage", "InvitationsPage", "ReferralPage", "MessagesPage", "TransfersPage" };
    const char16_t *const captions[kTabs]
        = { u"Friends", u"Invitations", u"Referral", u"Messages", u"Transfers" };
    captioned(friendsMenuBtn, QStringLiteral("Friends"));
    captioned(messagesMenuBtn, QStringLiteral("Messages"));
    captioned(friendsBackBtn, QStringLiteral("Close"));
    for (int i = 0; i < kTabs; ++i) {
        friendsBtn.append(make<TabButton>(tabNames[i]));
        captioned(friendsBtn.last(), QString::fromUtf16(captions[i]));
        // The first tab starts with the selected look: i = 0 takes sprite 1, "tab_selected", and i
        // = 3 takes sprite 0, "tab_normal".
        friendsBtn.last()->look->setSource(friendsBtnSprite[i == 0 ? 1 : 0]);
        friendsTapPanel.append(make<Node>(pageNames[i]));
        // Every page starts hidden, including the one whose button looks selected, so a tab still
        // has to be selected before any content shows.
        friendsTapPanel.last()->setShown(false);
    }
    // The pages are reached by tab index, so this must come after the loop that fills
    // friendsTapPanel. Pages 0, 1, 3 and 4 each get a scroll node with a RowList; page 2 holds the
    // referral controls instead, hence four lists for five tabs.
    friendsScrollContent = friendsTapPanel[0]->make<Node>("friendsScrollContent");
    friendsListObjects = new RowList(friendsScrollContent);
    invitationScrollContent = friendsTapPanel[1]->make<Node>("invitationScrollContent");
    invitationObjects = new RowList(invitationScrollContent);
    Node *referral = friendsTapPanel[2];
    referIdText = referral->make<Label>("referIdText");
    shareReferCodeBtn = referral->make<Button>("shareReferCodeBtn");
    redeemField = referral->make<TextInput>("redeemField");
    redeemBtn = referral->make<Button>("redeemBtn");
    redeemStatusPanel = referral->make<Node>("redeemStatusPanel");
    // The status label lives inside redeemStatusPanel, so showing or hiding that node is enough
    // for both.
    redeemStatusTxt = redeemStatusPanel->make<Label>("redeemStatusTxt");
    redeemStatusPanel->setShown(false);
    captioned(shareReferCodeBtn, QStringLiteral("Share"));
    captioned(redeemBtn, QStringLiteral("Redeem"));
    redeemField->setPlaceholder(QStringLiteral("Enter a code"));
    messagesScrollContent = friendsTapPanel[3]->make<Node>("messagesScrollContent");
    messagesListObjects = new RowList(messagesScrollContent);
    transferScrollContent = friendsTapPanel[4]->make<Node>("transferScrollContent");
    transferListObjects = new RowList(transferScrollContent);
    setParentNode(menuScreen, Placement::KeepLocal);
    setShown(false);
}

ChatPanel::ChatPanel(Node *menuScreen)
    : Node(menuScreen)
    , chatFriendsAvatar(makePicture(this, "chatFriendsAvatar"))
    , chatFriendsField(make<TextInput>("chatFriendsField"))
    , chatFriendsScrollContent(make<Node>("chatFriendsScrollContent"))
    , chatFriendsListObjects(new RowList(chatFriendsScrollContent))
    , chatSendBtn(make<Button>("chatSendBtn"))
    , chatBackBtn(make<Button>("chatBackBtn"))
{
    // The object name follows SocialManager's chatFriendsPanel member, not the class name.
    setObjectName(QStringLiteral("chatFriendsPanel"));
    captioned(chatSendBtn, QStringLiteral("Send"));
    captioned(chatBackBtn, QStringLiteral("Back"));
    chatFriendsField->setPlaceholder(QStringLiteral("Type a message"));
    setParentNode(menuScreen, Placement::KeepLocal);
    setShown(false);
}

SendChipPanel::SendChipPanel(Node *menuScreen)
    : Node(menuScreen)
    , sendChipsAvatar(makePicture(this, "sendChipsAvatar"))
    , sendChipsBalanceTxt(make<Label>("sendChipsBalanceTxt"))
    , sendChipsToTxt(make<Label>("sendChipsToTxt"))
    , sendChipsField(make<TextInput>("sendChipsField"))
    , firstSubmitBtnObj(make<Button>("firstSubmitBtnObj"))
    , secondSubmitBtnObj(make<Button>("secondSubmitBtnObj"))
    , sendChipsCancelBtn(make<Button>("sendChipsCancelBtn"))
    , sendChipsBackBtn(make<Button>("sendChipsBackBtn"))
{
    setObjectName(QStringLiteral("sendChipPanel"));
    captioned(firstSubmitBtnObj, QStringLiteral("Send"));
    captioned(secondSubmitBtnObj, QStringLiteral("Confirm"));
    captioned(sendChipsCancelBtn, QStringLiteral("Cancel"));
    captioned(sendChipsBackBtn, QStringLiteral("Back"));
    sendChipsField->setPlaceholder(QStringLiteral("Amount"));
    // The panel starts at step one, where the amount is entered, so the confirm button of step two
    // is hidden while Send stays in view.
    secondSubmitBtnObj->setShown(false);
    setParentNode(menuScreen, Placement::KeepLocal);
    setShown(false);
}
