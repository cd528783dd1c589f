import QtQuick
import Felt

// The profile panel: the player's avatar in its frame, the name and the customize button;
// level and experience, chips and VIP tier; the profile photo with its edit button; the
// add-friend button and its caption when it shows another player.
Item {
    id: root
    required property MenuScreenManager manager
    required property ShopManager shop
    readonly property AvatarItem avatar: manager.AvatarPanelAvatarItem
    readonly property AvatarPanelManager figures: shop.avatarPanelManager
    readonly property ProfilePhoto photo: shop.profilePhoto
    visible: manager.avaratPanel.effectiveShown

    ModalVeil {}
    ArtPanel {
        id: card
        objectName: "profilePanel"
        title: "Profile"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 20
        width: 900
        // Room for the add-friend row only when it shows.
        height: root.manager.addfriendBtnObj.shown ? 500 : 450

        IconButton {
            objectName: "profileClose"
            control: root.manager.profileCloseBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 14
            y: -14
        }

        // ---- The look: avatar, name, customize
        AvatarView {
            item: root.avatar
            x: 84
            y: 88
            width: 170
            height: 170
        }
        Text {
            textFormat: Text.PlainText
            objectName: "profileName"
            x: 40
            y: 292
            width: 258
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            visible: root.avatar.AvatarName.shown
            text: root.avatar.AvatarName.text
            color: Theme.text
            font: Theme.nameFont
        }
        ArtButton {
            objectName: "profileCustomize"
            control: root.manager.avatarEditBtn
            kind: "blue"
            x: 49
            y: 348
            width: 240
            height: 66
        }

        // ---- The figures
        Column {
            x: 338
            y: 76
            width: 280
            spacing: 10

            Text {
                textFormat: Text.PlainText
                text: "Level"
                color: Theme.textMuted
                font: Theme.smallBoldFont
            }
            Row {
                spacing: 14
                Rectangle {
                    width: Math.max(height, levelText.implicitWidth + 28)
                    height: 40
                    radius: 20
                    gradient: Theme.goldRibbon
                    Text {
                        textFormat: Text.PlainText
                        id: levelText
                        objectName: "profileLevel"
                        anchors.centerIn: parent
                        text: root.figures.avatarLevelTxt.text
                        color: Theme.textOnGold
                        font: Theme.captionFont
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.manager.mainXPTxt.text + " XP"
                    color: Theme.textSoft
                    font: Theme.bodyFont
                }
            }
            ProgressBarView {
                control: root.manager.mainXPSlider
                width: parent.width
            }
            Item { width: 1; height: 4 }
            Text {
                textFormat: Text.PlainText
                text: "Chips"
                color: Theme.textMuted
                font: Theme.smallBoldFont
            }
            Row {
                spacing: 12
                DrawnCoin {
                    width: 40
                    height: 40
                    markFont: Theme.coinMarkFont
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "profileBalance"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.figures.avatarBalanceTxt.text
                    color: Theme.balanceText
                    font: Theme.balanceFont
                }
            }
            Item { width: 1; height: 4 }
            Text {
                textFormat: Text.PlainText
                text: "VIP"
                color: Theme.textMuted
                font: Theme.smallBoldFont
            }
            Row {
                spacing: 12
                Image {
                    width: 40
                    height: 40
                    source: Theme.art + "icons/crown.svg"
                    sourceSize.width: width * Theme.artScale
                    sourceSize.height: height * Theme.artScale
                    opacity: vipText.hasTier ? 1.0 : 0.45
                    Accessible.ignored: true
                }
                Text {
                    textFormat: Text.PlainText
                    id: vipText
                    objectName: "profileVip"
                    readonly property bool hasTier: root.figures.vipAvatarTxt.text.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: hasTier ? root.figures.vipAvatarTxt.text : "No tier yet"
                    color: hasTier ? Theme.gold : Theme.textMuted
                    font: hasTier ? Theme.captionFont : Theme.bodyFont
                }
            }
        }

        // ---- The profile photo
        Text {
            textFormat: Text.PlainText
            x: 652
            y: 76
            text: "Photo"
            color: Theme.textMuted
            font: Theme.smallBoldFont
        }
        PhotoWell {
            objectName: "profilePhoto"
            picture: root.photo.displayRawImage
            x: 652
            y: 106
            width: 200
            height: 200
        }
        ArtButton {
            objectName: "profileEditPhoto"
            control: root.photo.editPhotoBtn
            kind: "gold"
            x: 652
            y: 322
            width: 200
            height: 62
            font: Theme.tileFont
        }

        // ---- Another player's profile: the add-friend button and its caption
        Row {
            x: 338
            y: 410
            spacing: 16
            ArtButton {
                control: root.manager.addfriendBtnObj
                width: 240
                height: 64
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                visible: root.manager.invitationSentTxt.shown
                text: root.manager.invitationSentTxt.text
                color: Theme.textSoft
                font: Theme.bodyFont
            }
        }
    }
}
