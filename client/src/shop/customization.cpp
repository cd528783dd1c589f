/*
 * Shows the player's look and figures on the profile panel and lets the player change avatar,
 * frame and name on the customization panel. Both managers redraw when their menu panel becomes
 * shown. A press on a list row sends a request, edits the profile, redraws the two menu avatar
 * views and schedules the closing. A name is only sent by its press; nameReply_ then marks the
 * wait until an answer, a lost connection or a reopening ends it. The profile is read through
 * profile_ and written through editing_, so both must stand for the same player data, and a redraw
 * must follow its edit.
 */
#include "shop/customization.h"

#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "shop/avatar_catalogue.h"

#include <array>

namespace {

// An absent list counts as owning nothing, the same as an empty one, so callers need no check of
// their own.
bool listHolds(const std::optional<QList<qint32>> &list, qint32 index)
{
    return list && list->contains(index);
}

} // namespace

// ---- Profile panel figures

AvatarPanelManager::AvatarPanelManager(const ShopMenu &menu, const Profile &profile)
    : Node(menu.avaratPanel)
    , avatarLevelTxt(make<Label>("avatarLevelTxt"))
    , avatarBalanceTxt(make<Label>("avatarBalanceTxt"))
    , vipAvatarTxt(make<Label>("vipAvatarTxt"))
    , menu_(menu)
    , profile_(profile)
{
    setObjectName(QStringLiteral("avatarPanelManager"));
    setParentNode(menu.avaratPanel, Placement::KeepLocal);
    // shownChanged reports hiding as well as showing, hence the test inside. Passing this as the
    // context drops the connection when the manager is destroyed.
    connect(menu.avaratPanel, &Node::shownChanged, this, [this] {
        if (menu_.avaratPanel->shown())
            OnShown();
    });
}

// Reads the profile afresh on each showing; the labels are not bound to it, so a change made while
// the panel is open shows here only at the next opening.
void AvatarPanelManager::OnShown()
{
    const wire::PlayerData &player = profile_.myPlayerData();
    menu_.AvatarPanelAvatarItem->SetPlayerData(player);
    avatarLevelTxt->setText(QString::number(player.Level));
    vipAvatarTxt->setText(player.Vip.value_or(QString()));
    // formatChips is optional. Without it the balance is written as plain digits, so 1500 chips
    // read "1500".
    avatarBalanceTxt->setText(
        menu_.formatChips ? menu_.formatChips(player.Chips) : QString::number(player.Chips));
}

// ---- Customization panel

AvatarCustomizationPanelManager::AvatarCustomizationPanelManager(const ShopMenu &menu, const Profile &profile,
    ProfileEditing &editing, RequestSender &sender, FrameLoop &loop, UIManager &ui)
    : Node(menu.avatarCustomizationPanel)
    , AvatarListPanel(make<Node>("AvatarListPanel"))
    , AvatarFrameListPanel(make<Node>("AvatarFrameListPanel"))
    , AvatarInfoEditPanel(make<Node>("AvatarInfoEditPanel"))
    , AvatarTabButton(make<Button>("AvatarTabButton"))
    , AvatarFrameTabButton(make<Button>("AvatarFrameTabButton"))
    , AvatarInfoTabButton(make<Button>("AvatarInfoTabButton"))
    , avatarScrollContent(AvatarListPanel->make<Node>("avatarScrollContent"))
    , avatarFrameScrollContent(AvatarFrameListPanel->make<Node>("avatarFrameScrollContent"))
    , avatarList(new RowList(avatarScrollContent))
    , avatarFrameList(new RowList(avatarFrameScrollContent))
    , newNameInputField(AvatarInfoEditPanel->make<TextInput>("newNameInputField"))
    , nameChangeBtn(AvatarInfoEditPanel->make<Button>("nameChangeBtn"))
    , statusText(AvatarInfoEditPanel->make<Label>("statusText"))
    , closeBtn(make<Button>("closeBtn"))
    , menu_(menu)
    , profile_(profile)
    , editing_(editing)
    , sender_(sender)
    , loop_(loop)
    , nameReply_(loop, ui, [this](bool waiting) { nameChangeBtn->setInteractable(!waiting); })
{
    setObjectName(QStringLiteral("avatarCustomizationPanelManager"));
    setParentNode(menu.avatarCustomizationPanel, Placement::KeepLocal);
    // The tab pictures are made here and not in the initializer list because the header declares
    // them before the buttons that hold them. Members are initialized in declaration order, so the
    // button pointers would not be set yet.
    AvatarTabButtonImage = AvatarTabButton->make<Picture>("AvatarTabButtonImage");
    AvatarFrameTabButtonImage = AvatarFrameTabButton->make<Picture>("AvatarFrameTabButtonImage");
    AvatarInfoTabButtonImage = AvatarInfoTabButton->make<Picture>("AvatarInfoTabButtonImage");
    captioned(AvatarTabButton, QStringLiteral("Avatar"));
    captioned(AvatarFrameTabButton, QStringLiteral("Frame"));
    captioned(AvatarInfoTabButton, QStringLiteral("Name"));
    captioned(nameChangeBtn, QStringLiteral("Change Name"));
    captioned(closeBtn, QStringLiteral("Close"));
    newNameInputField->setPlaceholder(QStringLiteral("New name"));
    AvatarTabButton->onPress([this] { OnAvatarImageListTabBtnClick(); });
    AvatarFrameTabButton->onPress([this] { OnAvatarFrameListTabBtnClick(); });
    AvatarInfoTabButton->onPress([this] { OnAvatarInfoTabBtnClick(); });
    nameChangeBtn->onPress([this] { OnAvatarNameChangeBtnClick(); });
    closeBtn->onPress([this] { menu_.avatarCustomizationPanel->setShown(false); });
    connect(menu.avatarCustomizationPanel, &Node::shownChanged, this, [this] {
        if (menu_.avatarCustomizationPanel->shown()) {
            // Opened again: a name change still unanswered no longer holds the button.
            nameReply_.giveUp();
            // Each opening starts on the avatar tab, whichever tab was left open, and its list is
            // rebuilt from what the player owns now.
            OnAvatarImageListTabBtnClick();
        }
    });
}

void AvatarCustomizationPanelManager::SelectAvatarTab(int index)
{
    const std::array<Picture *, 3> images { AvatarTabButtonImage, AvatarFrameTabButtonImage,
        AvatarInfoTabButtonImage };
    const std::array<Node *, 3> pages { AvatarListPanel, AvatarFrameListPanel, AvatarInfoEditPanel };
    // Everything is reset before one tab is picked out, so at most one page is visible. For index
    // 1 all three pages are hidden first, then the frame page alone is shown with the selected
    // picture on its tab.
    for (std::size_t i = 0; i < images.size(); ++i) {
        images[i]->setSource(UnselectedSprite);
        pages[i]->setShown(false);
    }
    // The range is checked before the casts to size_t, which would turn -1 into a huge array
    // index.
    if (index < 0 || index >= int(images.size()))
        return;
    images[std::size_t(index)]->setSource(SelectedSprite);
    if (index == 2)
        statusText->setText(QString());
    pages[std::size_t(index)]->setShown(true);
}

void AvatarCustomizationPanelManager::OnAvatarImageListTabBtnClick()
{
    SelectAvatarTab(0);
    BuildAvatarList();
}

void AvatarCustomizationPanelManager::OnAvatarFrameListTabBtnClick()
{
    SelectAvatarTab(1);
    BuildFrameList();
}

void AvatarCustomizationPanelManager::OnAvatarInfoTabBtnClick()
{
    SelectAvatarTab(2);
}

// Answers from the owned list alone. Number 0 can give false here although BuildAvatarList offers
// it to everyone.
bool AvatarCustomizationPanelManager::DoIOwnTheAvatar(qint32 index) const
{
    return listHolds(profile_.myPlayerData().OwnAvatars, index);
}

bool AvatarCustomizationPanelManager::DoIOwnTheFrame(qint32 index) const
{
    return listHolds(profile_.myPlayerData().OwnFrames, index);
}

// Empties the list and makes a row for avatar 0 and for each owned avatar in the catalogue. With
// four sprites and only number 2 owned, the rows are 0 and 2; an owned number beyond the catalogue
// gets no row.
void AvatarCustomizationPanelManager::BuildAvatarList()
{
    avatarList->clear();
    const wire::PlayerData &player = profile_.myPlayerData();
    const auto count = qint32(menu_.catalogue->AvatarSprites.size());
    for (qint32 i = 0; i < count; ++i) {
        if (i != 0 && !DoIOwnTheAvatar(i))
            continue;
        auto *row = avatarList->add<CustomizationRow>();
        row->setCatalogue(*menu_.catalogue);
        // The row keeps the catalogue number, not its place in the list: in a list of avatars 0
        // and 2, the second row carries 2.
        row->number = i;
        // The preview is a separate record, so trying a look on a row leaves the profile
        // untouched. Only the avatar differs from the current look; the frame is the player's own.
        wire::PlayerData preview;
        preview.Name = QString();
        preview.Avatar = i;
        preview.Frame = player.Frame;
        row->SetPlayerData(preview);
        captioned(row->AvatarButton, QStringLiteral("Avatar ") + QString::number(i));
        row->AvatarButton->onPress([this, i] { AvatarCallBack(i); });
    }
}

// The counterpart of BuildAvatarList: here the frame varies from row to row and the player's
// current avatar stays the same. Frame 0 needs no ownership.
void AvatarCustomizationPanelManager::BuildFrameList()
{
    avatarFrameList->clear();
    const wire::PlayerData &player = profile_.myPlayerData();
    const auto count = qint32(menu_.catalogue->AvatarFrames.size());
    for (qint32 i = 0; i < count; ++i) {
        if (i != 0 && !DoIOwnTheFrame(i))
            continue;
        auto *row = avatarFrameList->add<CustomizationRow>();
        row->setCatalogue(*menu_.catalogue);
        row->number = i;
        wire::PlayerData preview;
        preview.Name = QString();
        preview.Avatar = player.Avatar;
        preview.Frame = i;
        row->SetPlayerData(preview);
        captioned(row->AvatarButton, QStringLiteral("Frame ") + QString::number(i));
        row->AvatarButton->clearPress();
        row->AvatarButton->onPress([this, i] { AvatarFrameItemChoosen(i); });
    }
}

void AvatarCustomizationPanelManager::redraw(AvatarItem *first, AvatarItem *second)
{
    const wire::PlayerData &player = profile_.myPlayerData();
    first->SetPlayerData(player);
    second->SetPlayerData(player);
}

// Applies the choice without waiting for an answer. The request carries both numbers as text, so
// avatar 3 goes out as "3".
void AvatarCustomizationPanelManager::AvatarCallBack(qint32 avatarSelected)
{
    wire::UpdateAvatarData request;
    request.Id = QString::number(profile_.myPlayerData().ID);
    request.Avatar = QString::number(avatarSelected);
    sender_.send(request);
    editing_.SetAvatar(avatarSelected);
    // redraw reads the profile again, so it has to come after SetAvatar; before it, both views
    // would show the old avatar.
    redraw(menu_.AvatarPanelAvatarItem, menu_.MenuTopAvatarItem);
    startClosing();
}

// Works like AvatarCallBack, but its choice can be replaced later, when OnFrameHeld brings the
// frame the server holds.
void AvatarCustomizationPanelManager::AvatarFrameItemChoosen(qint32 frameSelected)
{
    wire::UpdateFrameData request;
    request.Id = QString::number(profile_.myPlayerData().ID);
    request.Frame = QString::number(frameSelected);
    sender_.send(request);
    editing_.SetFrame(frameSelected);
    redraw(menu_.MenuTopAvatarItem, menu_.AvatarPanelAvatarItem);
    startClosing();
}

void AvatarCustomizationPanelManager::OnAvatarNameChangeBtnClick()
{
    const QString name = newNameInputField->text();
    QString message;
    // The length is counted in UTF-16 units, as QString does: 120 units pass and 121 are refused,
    // and an emoji outside the basic plane takes two. A refused name is not sent, and the message
    // stays in the status line.
    if (name.isEmpty())
        message = QStringLiteral("Name cannot be empty");
    else if (name.size() > kMaxNameLength)
        message = QStringLiteral("Name cannot be longer than 120 characters");
    if (!message.isEmpty()) {
        Log::info(message);
        statusText->setText(message);
        return;
    }
    // Allows one name request at a time. This guards the invokable method itself, which can be
    // called without going through the disabled button.
    if (nameReply_.waiting())
        return;
    statusText->setText(QString());
    wire::UpdateNameData request;
    request.Email = profile_.myPlayerData().Email.value_or(QString());
    request.Name = name;
    sender_.send(request);
    nameReply_.begin();
}

// The first point at which the new name reaches the profile. The avatar views are redrawn from the
// profile, while the name at the top of the menu is a separate label and must be set by hand.
void AvatarCustomizationPanelManager::OnNameUpdated(const QString &name)
{
    nameReply_.answered();
    editing_.SetName(name);
    redraw(menu_.MenuTopAvatarItem, menu_.AvatarPanelAvatarItem);
    menu_.topPlayerName->setText(name);
    statusText->setText(QStringLiteral("Name updated successfully"));
    startClosing();
}

// Leaves the profile, the typed text and the panel as they are, so the player can correct the name
// and send it again. An empty reason gets a general sentence so that the status line is not blank.
void AvatarCustomizationPanelManager::OnNameRefused(const QString &message)
{
    nameReply_.answered();
    statusText->setText(message.isEmpty() ? QStringLiteral("The name was not accepted") : message);
}

void AvatarCustomizationPanelManager::OnFrameHeld(qint32 frame)
{
    // An accepted choice is already in the profile, so nothing is left to do. If the player chose
    // 4 and the server still holds 2, the profile goes back to 2 and both views are redrawn. No
    // request is sent from here.
    if (profile_.myPlayerData().Frame == frame)
        return;
    editing_.SetFrame(frame);
    redraw(menu_.MenuTopAvatarItem, menu_.AvatarPanelAvatarItem);
}

void AvatarCustomizationPanelManager::OnConnectionLost()
{
    // Without this the wait would go on for an answer to a request sent over the lost connection.
    // The profile needs no undoing, since a name is not applied before its answer.
    nameReply_.giveUp();
}

void AvatarCustomizationPanelManager::startClosing()
{
    // The routine uses this object after it resumes, so it is registered with closing_, a member,
    // and does not run on past the panel.
    loop_.start(closeNextFrame(), &closing_);
}

Routine AvatarCustomizationPanelManager::closeNextFrame()
{
    co_await nextFrame();
    menu_.avatarCustomizationPanel->setShown(false);
}
