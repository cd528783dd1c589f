#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "controls/row_list.h"
#include "controls/text_input.h"
#include "platform/routine.h"
#include "shop/avatar_item.h"
#include "shop/shop_menu.h"
#include "ui/awaited_reply.h"

class FrameLoop;
class UIManager;
class Profile;
class ProfileEditing;
class RequestSender;

/// @brief The profile panel's figures: level, chip balance and VIP tier, drawn with the
/// panel's avatar view each time the panel is shown.
class AvatarPanelManager : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *avatarLevelTxt MEMBER avatarLevelTxt CONSTANT)
    Q_PROPERTY(Label *avatarBalanceTxt MEMBER avatarBalanceTxt CONSTANT)
    Q_PROPERTY(Label *vipAvatarTxt MEMBER vipAvatarTxt CONSTANT)

public:
    /// The figures are made under the menu's profile panel.
    AvatarPanelManager(const ShopMenu &menu, const Profile &profile);

    /// Draws the player's look and figures.
    void OnShown();

    Label *avatarLevelTxt;
    Label *avatarBalanceTxt;
    Label *vipAvatarTxt;

private:
    const ShopMenu &menu_;
    const Profile &profile_;
};

/// @brief A row of the customization lists: one avatar view that previews a choice.
class CustomizationRow : public AvatarItem
{
    Q_OBJECT

public:
    using AvatarItem::AvatarItem;
    /// The avatar or frame number this row chooses.
    qint32 number = 0;
};

/// @brief The customization panel: the avatar and frame lists of what the player owns,
/// each previewed with the other half of the current look, and the name tab.
///
/// An avatar or frame choice is applied to the profile and the menu at once and sent to the
/// server, and the panel closes one frame later; the server's answer (the look it holds)
/// takes back a choice it refused. A new name waits for the server: it is taken, said to be
/// updated and the panel closed only when the server answers that it kept it; a refusal
/// shows the server's reason in the status line.
class AvatarCustomizationPanelManager : public Node
{
    Q_OBJECT
    Q_PROPERTY(Node *AvatarListPanel MEMBER AvatarListPanel CONSTANT)
    Q_PROPERTY(Node *AvatarFrameListPanel MEMBER AvatarFrameListPanel CONSTANT)
    Q_PROPERTY(Node *AvatarInfoEditPanel MEMBER AvatarInfoEditPanel CONSTANT)
    Q_PROPERTY(Picture *AvatarTabButtonImage MEMBER AvatarTabButtonImage CONSTANT)
    Q_PROPERTY(Picture *AvatarFrameTabButtonImage MEMBER AvatarFrameTabButtonImage CONSTANT)
    Q_PROPERTY(Picture *AvatarInfoTabButtonImage MEMBER AvatarInfoTabButtonImage CONSTANT)
    Q_PROPERTY(Button *AvatarTabButton MEMBER AvatarTabButton CONSTANT)
    Q_PROPERTY(Button *AvatarFrameTabButton MEMBER AvatarFrameTabButton CONSTANT)
    Q_PROPERTY(Button *AvatarInfoTabButton MEMBER AvatarInfoTabButton CONSTANT)
    Q_PROPERTY(QString SelectedSprite MEMBER SelectedSprite CONSTANT)
    Q_PROPERTY(QString UnselectedSprite MEMBER UnselectedSprite CONSTANT)
    Q_PROPERTY(Node *avatarScrollContent MEMBER avatarScrollContent CONSTANT)
    Q_PROPERTY(Node *avatarFrameScrollContent MEMBER avatarFrameScrollContent CONSTANT)
    Q_PROPERTY(RowList *avatarList MEMBER avatarList CONSTANT)
    Q_PROPERTY(RowList *avatarFrameList MEMBER avatarFrameList CONSTANT)
    Q_PROPERTY(TextInput *newNameInputField MEMBER newNameInputField CONSTANT)
    Q_PROPERTY(Button *nameChangeBtn MEMBER nameChangeBtn CONSTANT)
    Q_PROPERTY(Label *statusText MEMBER statusText CONSTANT)
    Q_PROPERTY(Button *closeBtn MEMBER closeBtn CONSTANT)

public:
    static constexpr qsizetype kMaxNameLength = 120;

    /// The panel is made under the menu's customization panel.
    AvatarCustomizationPanelManager(const ShopMenu &menu, const Profile &profile, ProfileEditing &editing,
        RequestSender &sender, FrameLoop &loop, UIManager &ui);

    Q_INVOKABLE void OnAvatarImageListTabBtnClick();
    Q_INVOKABLE void OnAvatarFrameListTabBtnClick();
    Q_INVOKABLE void OnAvatarInfoTabBtnClick();
    Q_INVOKABLE void OnAvatarNameChangeBtnClick();
    /// Tab 0 avatars, 1 frames, 2 name (which also clears the message); any other index
    /// leaves every tab unselected and every page hidden.
    void SelectAvatarTab(int index);
    void AvatarCallBack(qint32 avatarSelected);
    void AvatarFrameItemChoosen(qint32 frameSelected);
    [[nodiscard]] bool DoIOwnTheAvatar(qint32 index) const;
    [[nodiscard]] bool DoIOwnTheFrame(qint32 index) const;
    /// The server's answer to a frame choice: the frame it holds.
    void OnFrameHeld(qint32 frame);
    /// The server kept the new name @p name.
    void OnNameUpdated(const QString &name);
    /// The server refused the new name, saying @p message.
    void OnNameRefused(const QString &message);
    void OnConnectionLost();

    Node *AvatarListPanel;
    Node *AvatarFrameListPanel;
    Node *AvatarInfoEditPanel;
    Picture *AvatarTabButtonImage;
    Picture *AvatarFrameTabButtonImage;
    Picture *AvatarInfoTabButtonImage;
    Button *AvatarTabButton;
    Button *AvatarFrameTabButton;
    Button *AvatarInfoTabButton;
    QString SelectedSprite = QStringLiteral("qrc:/assets/ui/tab_on.svg");
    QString UnselectedSprite = QStringLiteral("qrc:/assets/ui/tab_off.svg");
    Node *avatarScrollContent;
    Node *avatarFrameScrollContent;
    RowList *avatarList;
    RowList *avatarFrameList;
    TextInput *newNameInputField;
    Button *nameChangeBtn;
    Label *statusText;
    Button *closeBtn;

private:
    void BuildAvatarList();
    void BuildFrameList();
    void redraw(AvatarItem *first, AvatarItem *second);
    void startClosing();
    Routine closeNextFrame();

    const ShopMenu &menu_;
    const Profile &profile_;
    ProfileEditing &editing_;
    RequestSender &sender_;
    FrameLoop &loop_;
    RoutineOwner closing_; ///< the closing outlives nothing but this panel
    AwaitedReply nameReply_;
};
