/*
 * Runs the social part of the client: the friends panel with its tabs, the chat, chip transfers,
 * other players' profiles, and referral and redeem codes. bindControls ties the buttons to methods
 * that send requests, and the On…Connected handlers put the answers on the panels. Lists arrive
 * one record at a time, each adding at most one row, so a list has to be emptied before it is
 * asked for again. A transfer goes through three steps (open, submit, confirm) that share the
 * friend, the amount and an identifier; the identifier keeps a repeated or late answer from being
 * applied to the wrong transfer.
 */
#include "social/social_manager.h"

#include "contracts/loading_overlay.h"
#include "contracts/request_sender.h"
#include "contracts/screens.h"
#include "platform/device.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/share_sheet.h"
#include "shop/avatar_catalogue.h"
#include "ui/ui_manager.h"

namespace {

// The status of a record that carries something to show. List records with another status add no
// row.
const QString kYes = QStringLiteral("yes");
const QString kDetailsFlag = QStringLiteral("pDetails");

// The values index kTabInfo and the panel's arrays of buttons, tab panels and sprites, so a new
// tab has to take the same position in all of them.
enum Tab { FriendsTab, InvitationsTab, ReferralTab, MessagesTab, TransfersTab };

struct TabInfo
{
    // The object name of the tab's button, by which clickFriendsTab finds the tab.
    const char16_t *control;
    const char16_t *title;
};
// Rows stand in the order of Tab: "MESSAGE" is at position 3, the value of MessagesTab. The names
// are matched exactly, including their uneven capitals.
constexpr TabInfo kTabInfo[FriendsPanel::kTabs] = {
    { u"FriendsBtn", u"FRIENDS" },
    { u"InvitationsBtn", u"INVITATIONS" },
    { u"Referral", u"REFERRAL" },
    { u"MESSAGE", u"MESSAGES" },
    { u"TRANSFERS", u"TRANSFERS" },
};

// An absent status counts as no, and the comparison is case-sensitive, so "Yes" is a no as well.
bool isYes(const wire::Text &status)
{
    return status && *status == kYes;
}

QString textOf(const wire::Text &text)
{
    return text.value_or(QString());
}

} // namespace

// The callback of transferReply_ disables the confirm button while a transfer waits for its
// answer. It reaches through sendChipPanel, which therefore has to exist before any wait begins.
SocialManager::SocialManager(const SubsystemContext &context, const Profile &profile,
    const StartingValues &table, const AvatarCatalogue &avatars, Services services, QObject *parent)
    : QObject(parent)
    , playerDetailPanel(new PlayerDetailPanel(context.screens.GameScreen))
    , playerProfilePanel(new PlayerProfilePanel(context.screens.Canvas, avatars))
    , friendsPanel(new FriendsPanel(context.screens.MenuScreen))
    , chatFriendsPanel(new ChatPanel(context.screens.MenuScreen))
    , sendChipPanel(new SendChipPanel(context.screens.MenuScreen))
    , context_(context)
    , profile_(profile)
    , table_(table)
    , avatars_(avatars)
    , services_(std::move(services))
    , transferReply_(context.services.loop, context.presentation.uiManager,
          [this](bool waiting) { sendChipPanel->secondSubmitBtnObj->setInteractable(!waiting); })
{
    chatFriendsPanel->chatFriendsField->setMaxLength(kMaxMessageChars);
    friendsPanel->redeemField->setMaxLength(kMaxRedeemChars);
    bindControls();
}

// Run once by the constructor, after the panels are made. The handlers capture this, and several
// controls share a method, so a change to such a method changes all of its triggers.
void SocialManager::bindControls()
{
    playerDetailPanel->playerDetailBtn->onPress([this] { playerDetailBtn(); });
    playerDetailPanel->playerDetailBackBtn->onPress([this] { playerDetailBtnBack(); });
    playerProfilePanel->addfriendBtnObj->onPress([this] { OnAddFriendBtnClick(); });
    playerProfilePanel->profileCloseBtn->onPress([this] { ClosePlayerProfile(); });

    FriendsPanel &friends = *friendsPanel;
    friends.friendsMenuBtn->onPress([this] { clickFriendsBtn(); });
    friends.messagesMenuBtn->onPress([this] { clickMainMessageBtn(); });
    // One handler serves all the tabs. It passes the button's object name, and a name missing from
    // kTabInfo makes the press do nothing.
    for (TabButton *tab : std::as_const(friends.friendsBtn))
        tab->onPress([this, tab] { clickFriendsTab(tab->objectName()); });
    friends.friendsBackBtn->onPress([this] { clickFriendsBtnBack(); });
    friends.shareReferCodeBtn->onPress([this] { ShareReferCodeBtn(); });
    friends.redeemBtn->onPress([this] { ClickRedeem(); });

    chatFriendsPanel->chatSendBtn->onPress([this] { chatMessagesOk(); });
    // Enter in a field does what the button beside it does.
    chatFriendsPanel->chatFriendsField->onSubmit([this](const QString &) { chatMessagesOk(); });
    friends.redeemField->onSubmit([this](const QString &) { ClickRedeem(); });
    sendChipPanel->sendChipsField->onSubmit([this](const QString &) { sendChipsSubmitBtn(); });
    chatFriendsPanel->chatBackBtn->onPress([this] { chatFriendMessageBack(); });

    sendChipPanel->firstSubmitBtnObj->onPress([this] { sendChipsSubmitBtn(); });
    sendChipPanel->secondSubmitBtnObj->onPress([this] { sendChipsConfirmBtn(); });
    sendChipPanel->sendChipsCancelBtn->onPress([this] { sendChipsCancelBtn(); });
    sendChipPanel->sendChipsBackBtn->onPress([this] { sendChipsPanelBack(); });
}

// The requests carry player IDs as text. It is read from the profile at each call, so a request
// names whoever is signed in at that moment.
QString SocialManager::ownId() const
{
    return QString::number(profile_.myPlayerData().ID);
}

QString SocialManager::avatarPicture(qint32 avatar) const
{
    return avatars_.GetAvatarSprite(avatar);
}

// ---- Player details and another player's profile

void SocialManager::playerDetailBtn()
{
    // The rows come later through OnPlayerDetailsConnected. The list is not emptied here but in
    // playerDetailBtnBack, so each opening that follows a close starts without old rows.
    playerDetailPanel->animator()->setFlag(kDetailsFlag, true);
    context_.sender.sendEmptyText(wire::RequestEvent::PlayerDetails);
}

void SocialManager::playerDetailBtnBack()
{
    playerDetailPanel->animator()->setFlag(kDetailsFlag, false);
    playerDetailPanel->playerDetailsObjects->clear();
}

// Adds the row of one player. A record without "yes" is dropped without a trace.
void SocialManager::OnPlayerDetailsConnected(const std::optional<wire::PlayerDetailsResponse> &record)
{
    if (!record || !isYes(record->Status))
        return;
    auto *row = playerDetailPanel->playerDetailsObjects->add<PlayerDetailsRow>();
    row->PlayerName->setText(textOf(record->Name));
    row->chTxt->setText(QString::number(record->Id));
    row->PlayerChips->setText(services_.convertMillion(QString::number(record->Chips)));
    row->PlayerImg->setSource(avatarPicture(record->Avatar));
    row->serverSeat = record->Seat;
    row->playerId = record->Id;
    // Copied, because the record is gone when the button is pressed.
    const int seat = record->Seat;
    row->PlayerBtn->onPress([this, seat] { ShowPlayerProfile(seat); });
}

// Asks for one player's details. The profile panel is not opened here but in
// OnPlayerDetailsSingleConnected, once there is something to show.
void SocialManager::ShowPlayerProfile(int serverSeat)
{
    sValue22_ = serverSeat;
    // Forgets the player looked at before. A friend request made before the answer comes then
    // carries the seat alone and not the previous player's ID.
    profileId_ = 0;
    wire::PlayerDetailsSingleData request;
    request.Seat = QString::number(serverSeat);
    request.Room = QString::number(table_.room);
    context_.sender.send(request);
}

void SocialManager::OnPlayerDetailsSingleConnected(const std::optional<wire::PlayerDetailsResponse> &record)
{
    if (!record || !isYes(record->Status))
        return;
    PlayerProfilePanel &panel = *playerProfilePanel;
    // Seat and ID are taken from the answer, so that a friend request goes to the player on
    // screen.
    sValue22_ = record->Seat;
    profileId_ = record->Id;
    // Only the fields needed to draw the avatar are filled in; the others keep their defaults.
    wire::PlayerData look;
    look.Name = record->Name;
    look.Avatar = record->Avatar;
    look.Frame = record->Frame;
    panel.profileAvatar->SetPlayerData(look);
    panel.profileNameTxt->setText(textOf(record->Name));
    panel.profileChipsTxt->setText(services_.convertMillion(QString::number(record->Chips)));
    panel.profileBotBadge->setShown(record->Bot != 0);
    // "CheckFriends" follows and decides whether a request can be made.
    panel.addfriendBtnObj->setShown(false);
    // Removes the note left by a request to the player shown before.
    panel.invitationSentTxt->setShown(false);
    panel.setShown(true);
}

void SocialManager::OnCheckFriendsConnected(const std::optional<wire::CheckFriendsResponse> &record)
{
    if (!record)
        return;
    // Any status but "yes", an absent one included, offers the button.
    playerProfilePanel->addfriendBtnObj->setShown(!isYes(record->Status));
}

void SocialManager::OnAddFriendBtnClick()
{
    wire::AddFriendData request;
    request.Seat = QString::number(sValue22_);
    // 0 means the ID is not known yet; the field is then left unset and the seat alone names the
    // player.
    if (profileId_ > 0)
        request.FriendId = QString::number(profileId_);
    context_.sender.send(request);
    // The button gives way to the note at once, without waiting for an answer, so a second press
    // cannot repeat the request.
    playerProfilePanel->addfriendBtnObj->setShown(false);
    playerProfilePanel->invitationSentTxt->setShown(true);
}

void SocialManager::ClosePlayerProfile()
{
    playerProfilePanel->setShown(false);
}

// ---- The friends panel

void SocialManager::clearTabLists()
{
    // Four lists for five tabs: the referral tab has none.
    friendsPanel->invitationObjects->clear();
    friendsPanel->friendsListObjects->clear();
    friendsPanel->messagesListObjects->clear();
    friendsPanel->transferListObjects->clear();
}

// Makes one tab current and empties the lists, but sends nothing; the caller asks for the rows
// afterwards. The index is not checked here and must be from 0 to kTabs - 1, which the callers
// ensure by passing a Tab value or an index found in kTabInfo.
void SocialManager::selectTab(int index)
{
    FriendsPanel &panel = *friendsPanel;
    for (int i = 0; i < FriendsPanel::kTabs; ++i) {
        // Sprite 1 is the selected look and 0 the plain one: for index 2 the third button gets
        // sprite 1 and the other four get sprite 0.
        panel.friendsBtn[i]->look->setSource(panel.friendsBtnSprite[i == index ? 1 : 0]);
        panel.friendsTapPanel[i]->setShown(i == index);
    }
    clearTabLists();
    // Remembered for OnTransferReceivedConnected, which needs to know whether the transfers are on
    // view.
    friendsClickValue_ = index;
    panel.friendsTitleTxt->setText(QString::fromUtf16(kTabInfo[index].title));
}

void SocialManager::clickFriendsBtn()
{
    selectTab(FriendsTab);
    friendsPanel->setShown(true);
    wire::FriendsPanelData request;
    request.Id = ownId();
    context_.sender.send(request);
    // Taken down again by OnFriendsPanelConnected when a record arrives.
    context_.presentation.loadingScreenManager.ShowLoading();
}

void SocialManager::clickMainMessageBtn()
{
    friendsPanel->setShown(true);
    // Goes by the control's name to share the whole path of a tab press, request and overlay
    // included.
    clickFriendsTab(QString::fromUtf16(kTabInfo[MessagesTab].control));
}

void SocialManager::clickFriendsTab(const QString &tabName)
{
    // Stays -1 when no control has this name, and the current tab and its rows are then left
    // alone.
    int index = -1;
    for (int i = 0; i < FriendsPanel::kTabs; ++i)
        if (tabName == QString::fromUtf16(kTabInfo[i].control))
            index = i;
    if (index < 0)
        return;
    // Has to come before the request, since it empties the list that the answers will fill.
    selectTab(index);
    LoadingOverlay &loading = context_.presentation.loadingScreenManager;
    switch (index) {
    case FriendsTab: {
        wire::FriendsPanelData request;
        request.Id = ownId();
        context_.sender.send(request);
        loading.ShowLoading();
        break;
    }
    case InvitationsTab: {
        wire::InvitationPanelData request;
        request.Id = ownId();
        context_.sender.send(request);
        loading.ShowLoading();
        break;
    }
    case ReferralTab:
        // The code comes from the profile already at hand, so this tab sends no request and shows
        // no overlay.
        friendsPanel->referIdText->setText(textOf(profile_.myPlayerData().Referral_code));
        friendsPanel->redeemField->setText(QString());
        break;
    case MessagesTab: {
        wire::MessagesPanelData request;
        request.Id = ownId();
        context_.sender.send(request);
        loading.ShowLoading();
        break;
    }
    case TransfersTab: {
        wire::GetTransferData request;
        request.Id = ownId();
        context_.sender.send(request);
        loading.ShowLoading();
        break;
    }
    default:
        break;
    }
}

// Closes the panel and lights the Friends button for the next opening. friendsClickValue_ keeps
// the last tab, so its value means something only together with a check that the panel is shown.
void SocialManager::clickFriendsBtnBack()
{
    FriendsPanel &panel = *friendsPanel;
    panel.setShown(false);
    clearTabLists();
    for (int i = 0; i < FriendsPanel::kTabs; ++i) {
        panel.friendsBtn[i]->look->setSource(panel.friendsBtnSprite[i == FriendsTab ? 1 : 0]);
        panel.friendsTapPanel[i]->setShown(false);
    }
}

// Handles one invitation. A record without "yes" adds no row but still ends the loading, which is
// how an empty list finishes.
void SocialManager::OnInvitationPanelConnected(const std::optional<wire::InvitationPanelResponse> &record)
{
    if (!record)
        return;
    if (isYes(record->Status)) {
        auto *row = friendsPanel->invitationObjects->add<InvitationRow>();
        row->NameTxt->setText(textOf(record->Name));
        row->idvalue->setText(QString::number(record->Id));
        row->AvatarImg->setSource(avatarPicture(record->Avatar));
        // Copied for the press, which happens long after the record is gone.
        const qint32 to = record->ToValue;
        const qint32 from = record->FromValue;
        const qint32 id = record->IdValue;
        row->AcceptBtn->onPress([this, to, from, id, row] { buttonInvitationAccept(to, from, id, row); });
    }
    context_.presentation.loadingScreenManager.HideLoading();
}

void SocialManager::buttonInvitationAccept(qint32 toValue, qint32 fromValue, qint32 idValue, Node *row)
{
    wire::AcceptInvitationData request;
    request.Id = QString::number(idValue);
    request.To = QString::number(toValue);
    request.From = QString::number(fromValue);
    context_.sender.send(request);
    // The row goes as soon as the request is sent, so the same invitation cannot be accepted from
    // it twice.
    friendsPanel->invitationObjects->remove(row);
}

// Builds a row for both the friends list and the messages list. The conversation flag picks the
// method behind the row's main button; at present both methods end in openChat.
void SocialManager::addFriendRow(
    RowList *list, qint32 id, const QString &name, qint32 avatar, bool conversation)
{
    auto *row = list->add<FriendRow>();
    row->NameTxt->setText(name);
    row->idvalue->setText(QString::number(id));
    row->AvatarImg->setSource(avatarPicture(avatar));
    // The handlers ask this picture for its source when pressed, so the chat and the transfer
    // panel show what the row shows at that moment.
    Picture *picture = row->AvatarImg;
    row->AcceptBtn->onPress([this, id, picture, conversation] {
        if (conversation)
            buttonMessageList(id, picture->source());
        else
            buttonFriendsList(id, picture->source());
    });
    row->SendChips->onPress([this, id, picture, name] { buttonSendChips(id, picture->source(), name); });
}

void SocialManager::OnFriendsPanelConnected(const std::optional<wire::FriendsPanelResponse> &record)
{
    if (!record)
        return;
    if (isYes(record->Status))
        addFriendRow(
            friendsPanel->friendsListObjects, record->Id, textOf(record->Name), record->Avatar, false);
    // Reached with or without a row, so a record that is not "yes" does not leave the overlay up.
    context_.presentation.loadingScreenManager.HideLoading();
}

void SocialManager::OnMessagesPanelConnected(const std::optional<wire::MessagesPanelResponse> &record)
{
    if (!record)
        return;
    // The same row as in the friends list, with the flag set for a conversation.
    if (isYes(record->Status))
        addFriendRow(
            friendsPanel->messagesListObjects, record->Id, textOf(record->Name), record->Avatar, true);
    context_.presentation.loadingScreenManager.HideLoading();
}

// ---- Chat

void SocialManager::buttonFriendsList(qint32 friendId, const QString &picture)
{
    openChat(friendId, picture);
}

void SocialManager::buttonMessageList(qint32 friendId, const QString &picture)
{
    openChat(friendId, picture);
}

// Opens the conversation with one friend. The friend's ID is kept, because chatMessagesOk and the
// reload after a refused message address their requests with it.
void SocialManager::openChat(qint32 friendId, const QString &picture)
{
    chatFriendsidValue_ = friendId;
    // The lines arrive one record at a time and are appended, so those of the previous
    // conversation must go first.
    chatFriendsPanel->chatFriendsListObjects->clear();
    chatFriendsPanel->setShown(true);
    // Brings the chat in front of its siblings on the menu screen, the friends panel among them.
    chatFriendsPanel->setAsLastSibling();
    chatFriendsPanel->chatFriendsAvatar->setSource(picture);
    wire::GetMessageData request;
    request.IdValue = ownId();
    request.IdValue2 = QString::number(friendId);
    context_.sender.send(request);
    // The chat is used upright; chatFriendMessageBack turns the device back to landscape.
    context_.services.device.setOrientation(Orientation::Portrait);
}

void SocialManager::OnGetMessageConnected(const std::optional<wire::GetMessageResponse> &record)
{
    if (!record)
        return;
    auto *line = chatFriendsPanel->chatFriendsListObjects->add<ChatLineRow>();
    // Both sides are hidden first and one is then shown. A side other than "right", or none at
    // all, puts the line on the left.
    line->Right->setShown(false);
    line->Left->setShown(false);
    if (record->Side && *record->Side == QStringLiteral("right")) {
        line->RightText->setText(textOf(record->Message));
        line->Right->setShown(true);
    } else {
        line->LeftText->setText(textOf(record->Message));
        line->Left->setShown(true);
    }
}

void SocialManager::chatMessagesOk()
{
    wire::WriteMessageData request;
    // The text is read into the request before the field is cleared below.
    request.IdValue = ownId();
    request.IdValue2 = QString::number(chatFriendsidValue_);
    request.Message = chatFriendsPanel->chatFriendsField->text();
    context_.sender.send(request);
    chatFriendsPanel->chatFriendsField->setText(QString());
    // Lines that arrive after the send then start an empty list instead of following the old ones.
    // If the message is refused, OnRequestRefused asks for the conversation again.
    chatFriendsPanel->chatFriendsListObjects->clear();
}

void SocialManager::chatFriendMessageBack()
{
    chatFriendsPanel->setShown(false);
    context_.services.device.setOrientation(Orientation::Landscape);
}

// ---- Chip transfer

void SocialManager::buttonSendChips(qint32 friendId, const QString &picture, const QString &name)
{
    SendChipPanel &panel = *sendChipPanel;
    // Puts the panel back to its first step for this friend. With amount 0 and no identifier,
    // sendChipsConfirmBtn sends nothing until sendChipsSubmitBtn has accepted an amount.
    sendChipsFriendsName_ = name;
    sendChipsFriendId_ = friendId;
    sendChipsAmount_ = 0;
    panel.sendChipsAvatar->setSource(picture);
    panel.setShown(true);
    panel.setAsLastSibling();
    panel.firstSubmitBtnObj->setShown(true);
    panel.secondSubmitBtnObj->setShown(false);
    // A confirm still waiting for its answer comes back with the panel; the transfer it
    // sent is not forgotten (its answer is applied when it comes).
    transferReply_.giveUp();
    transferRequestId_.clear();
    panel.sendChipsBalanceTxt->setText(services_.chipsToTxt(profile_.myPlayerData().Chips));
    panel.sendChipsToTxt->setText(QStringLiteral("Send Chips to ") + name);
}

void SocialManager::sendChipsSubmitBtn()
{
    SendChipPanel &panel = *sendChipPanel;
    const QString typed = panel.sendChipsField->text();
    if (typed.isEmpty())
        return;
    bool whole = false;
    // The flag turns false for text that is not a whole decimal number or does not fit 64 bits,
    // and the value alone would not tell that from a typed 0.
    const qint64 amount = typed.trimmed().toLongLong(&whole, 10);
    const qint64 chips = profile_.myPlayerData().Chips;
    // Letters, fractions, overflow, zero and negatives do nothing, like a balance too small.
    if (!whole || amount < 1 || chips < amount)
        return;
    // Amount and identifier are fixed here, and the confirm sends these and not the field, so the
    // transfer matches the question on screen. With 1000 chips, "250" is accepted and shows 750
    // left, "1000" is accepted too, and "1001", "2.5" and "-5" have already returned above.
    sendChipsAmount_ = amount;
    transferRequestId_ = newRequestId();
    panel.firstSubmitBtnObj->setShown(false);
    panel.secondSubmitBtnObj->setShown(true);
    // A preview of the balance after the transfer; the profile itself is not changed.
    panel.sendChipsBalanceTxt->setText(services_.chipsToTxt(chips - amount));
    panel.sendChipsToTxt->setText(QStringLiteral("Are you sure to send ") + services_.chipsToTxt(amount)
        + QStringLiteral(" to ") + sendChipsFriendsName_ + QStringLiteral("...?"));
}

void SocialManager::sendChipsConfirmBtn()
{
    // A second press during the wait sends nothing. After a lost connection the wait is over but
    // the identifier is still there, so confirming again repeats the same transfer under the same
    // identifier, and OnTransferChipsConnected applies its answer once.
    if (transferReply_.waiting() || sendChipsAmount_ < 1 || sendChipsFriendId_ <= 0
        || transferRequestId_.isEmpty())
        return;
    wire::TransferChipsData request;
    request.Id = ownId();
    request.To = QString::number(sendChipsFriendId_);
    request.Amount = QString::number(sendChipsAmount_);
    request.RequestId = transferRequestId_;
    context_.sender.send(request);
    transferReply_.begin();
}

QString SocialManager::newRequestId() const
{
    // Random, not counted: identifiers must not repeat across runs of the client, or a new
    // transfer would be taken for an old one.
    Random &random = context_.services.random;
    // Each of the four parts is below 2^31, which takes at most six digits in base 36, and is
    // padded with zeros to six: 35 becomes "00000z". The identifier is therefore 24 characters
    // long, and the parts cannot run into each other.
    QString id;
    for (int i = 0; i < 4; ++i)
        id += QString::number(random.range(0, 0x7fffffff), 36).rightJustified(6, u'0');
    return id;
}

void SocialManager::sendChipsCancelBtn()
{
    // Just hides the panel. The amount, the identifier and a running wait stay until
    // buttonSendChips resets them, so an answer still finds its transfer.
    sendChipPanel->setShown(false);
}

void SocialManager::sendChipsPanelBack()
{
    sendChipPanel->setShown(false);
}

void SocialManager::OnTransferChipsConnected(const std::optional<wire::TransferChipsResponse> &record)
{
    // A server that does not echo the identifier answers the transfer in hand.
    const QString id = record && record->RequestId ? *record->RequestId : transferRequestId_;
    // A repeated answer stops here, before it could reload the list and the profile again. An
    // empty identifier says nothing about which transfer is meant and is not taken for a repeat.
    if (!id.isEmpty() && id == appliedTransferId_)
        return;
    // Say A has been sent and the panel now prepares B: the answer to A is recorded and the list
    // reloaded, but B keeps its panel and identifier. The answer to B then matches and closes the
    // panel.
    appliedTransferId_ = id;
    // The answer to an earlier transfer, come late, leaves a newer one on the panel alone.
    if (id == transferRequestId_) {
        transferReply_.answered();
        transferRequestId_.clear();
        sendChipPanel->setShown(false);
    }
    // Empties the transfers list before it is requested anew, and makes that tab current even if
    // another was chosen meanwhile.
    selectTab(TransfersTab);
    wire::GetTransferData request;
    request.Id = ownId();
    context_.sender.send(request);
    if (services_.refreshProfile)
        services_.refreshProfile();
}

void SocialManager::OnTransferReceivedConnected(const std::optional<wire::TransferReceived> &record)
{
    if (!record)
        return;
    // The toast and the profile refresh do not depend on which panel is open.
    context_.presentation.uiManager.ShowToast(
        textOf(record->From) + QStringLiteral(" sent you ") + services_.chipsToTxt(record->Amount));
    if (services_.refreshProfile)
        services_.refreshProfile();
    // An open transfers list shows the new row at once.
    if (friendsPanel->effectiveShown() && friendsClickValue_ == TransfersTab) {
        // Emptied first because the answers are appended as new rows. With another tab open
        // nothing is needed, as choosing the transfers tab requests the list anyway.
        friendsPanel->transferListObjects->clear();
        wire::GetTransferData request;
        request.Id = ownId();
        context_.sender.send(request);
    }
}

void SocialManager::OnGetTransferConnected(const std::optional<wire::GetTransferResponse> &record)
{
    if (!record)
        return;
    if (isYes(record->Status)) {
        auto *row = friendsPanel->transferListObjects->add<TransferRow>();
        // The amount arrives as text and is shown as received, unlike the balances, which go
        // through a formatter. The row names two players, each with an avatar.
        row->AmountTxt->setText(textOf(record->Amount));
        row->NameTxt->setText(textOf(record->Name));
        row->NameTxt2->setText(textOf(record->Name2));
        row->idvalue->setText(QString::number(record->Id));
        row->AvatarImg->setSource(avatarPicture(record->Avatar));
        row->AvatarImg2->setSource(avatarPicture(record->AvatarStr2));
    }
    context_.presentation.loadingScreenManager.HideLoading();
}

void SocialManager::OnRequestRefused(const wire::Refused &record)
{
    const QString event = textOf(record.Event);
    if (event == QStringLiteral("TransferChips")) {
        // Ends the wait, while the panel, the amount and the identifier stay as they are, so the
        // player can confirm again or leave.
        transferReply_.answered();
    } else if (event == QStringLiteral("WriteMessage") && chatFriendsPanel->shown()) {
        // The send emptied the chat; the lines come back without the refused one.
        chatFriendsPanel->chatFriendsListObjects->clear();
        wire::GetMessageData request;
        request.IdValue = ownId();
        request.IdValue2 = QString::number(chatFriendsidValue_);
        context_.sender.send(request);
    }
}

void SocialManager::OnConnectionLost()
{
    // The identifier is kept, so an answer that still arrives is matched to its transfer.
    transferReply_.giveUp();
}

// ---- Referral and redeem

void SocialManager::ShareReferCodeBtn()
{
    // Started under routines_, the owner shared with the redeem note's timer.
    context_.services.loop.start(shareReferCode(), &routines_);
}

Routine SocialManager::shareReferCode()
{
    co_await nextFrame();
    // The code is taken from the label on the referral tab, which clickFriendsTab fills from the
    // profile, and it is read after the one-frame wait.
    const QString text
        = QStringLiteral("Come and play Texas HoldEm Poker with me! Download the app, enter my "
                         "reference code ")
        + friendsPanel->referIdText->text() + QStringLiteral(" and win the bonus!");
    // The callback captures nothing and just logs, so it does not matter to it whether this
    // manager still exists when the share ends.
    services_.share.share(QString(), text, [](const ShareResult &result) {
        Log::info(QStringLiteral("Share result: ") + result.result + QStringLiteral(", selected app: ")
            + result.target);
    });
}

void SocialManager::ClickRedeem()
{
    TextInput &field = *friendsPanel->redeemField;
    if (field.text().isEmpty())
        return;
    wire::RedeemData request;
    request.Id = ownId();
    request.Redeem = field.text();
    // The amount is a constant of the client and not something the player enters; the code is the
    // one typed part.
    request.RedeemAmt = QString::fromLatin1(kRedeemAmount);
    context_.sender.send(request);
    // Emptied after the text has been copied into the request, so another press without new input
    // sends nothing.
    field.setText(QString());
}

void SocialManager::OnRedeemConnected(const std::optional<wire::RedeemResponse> &record)
{
    if (!record)
        return;
    friendsPanel->redeemStatusPanel->setShown(true);
    const QString status = textOf(record->Status);
    Label &text = *friendsPanel->redeemStatusTxt;
    if (status == kYes)
        text.setText(QStringLiteral("Redeem is Successful"));
    else if (status == QStringLiteral("no"))
        text.setText(QStringLiteral("Redeem code invalid"));
    else if (status == QStringLiteral("already"))
        text.setText(QStringLiteral("This Device id is already added."));
    // Hides the status panel again after a short time, without a press.
    context_.services.loop.start(redeemCodeStatus(), &routines_);
}

Routine SocialManager::redeemCodeStatus()
{
    // The counter grows by 1.5 per second, with deltaTime() in seconds, so the note stays for 2 /
    // 1.5, about 1.33 seconds. At 60 frames per second each frame adds 0.025, which makes about 80
    // frames; a slower frame rate takes fewer frames but the same time.
    double counter = 0;
    while (counter < 2) {
        // The wait comes before the addition, so the time added is that of a frame during which
        // the panel was already up.
        co_await nextFrame();
        counter += 1.5 * context_.services.loop.deltaTime();
    }
    friendsPanel->redeemStatusPanel->setShown(false);
}
