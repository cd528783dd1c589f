import QtQuick
import Felt

// Another player's profile, read only: the avatar in its frame, the name, the bot badge, the
// chips in short form, and the friend request with its caption once sent. On the player's
// turn at the table its veil ends above the action panel's buttons, which stay pressable.
Item {
    id: root
    required property PlayerProfilePanel panel
    required property YouPanelManager turn
    visible: panel.effectiveShown

    ModalVeil {
        objectName: "playerProfileVeil"
        anchors.fill: undefined
        width: parent.width
        height: root.turn.effectiveShown ? World.height - 16 - Theme.actionButtonHeight - 14 : parent.height
    }
    ArtPanel {
        objectName: "playerProfilePanel"
        title: "Player"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 20
        width: 760
        height: 380

        IconButton {
            objectName: "playerProfileClose"
            control: root.panel.profileCloseBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 14
            y: -14
        }
        AvatarView {
            item: root.panel.profileAvatar
            x: 84
            y: 100
            width: 180
            height: 180
        }
        Rectangle { // the bot badge, pinned to the avatar's foot
            objectName: "playerProfileBotBadge"
            x: 84 + (180 - width) / 2
            y: 100 + 180 - height / 2 + 8
            width: 96
            height: 36
            radius: height / 2
            visible: root.panel.profileBotBadge.shown
            gradient: Theme.goldRibbon
            border.width: 2
            border.color: Theme.goldDark
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "BOT"
                color: Theme.textOnGold
                font: Theme.smallBoldFont
            }
            Accessible.role: Accessible.StaticText
            Accessible.name: "Bot"
        }
        Column {
            x: 340
            y: 96
            width: parent.width - x - 56
            spacing: 18

            Text {
                textFormat: Text.PlainText
                objectName: "playerProfileName"
                width: parent.width
                elide: Text.ElideRight
                visible: root.panel.profileNameTxt.shown
                text: root.panel.profileNameTxt.text
                color: Theme.text
                font: Theme.titleFont
                style: Text.Raised
                styleColor: Theme.captionShadow
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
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
                    objectName: "playerProfileChips"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.panel.profileChipsTxt.shown
                    text: root.panel.profileChipsTxt.text
                    color: Theme.balanceText
                    font: Theme.balanceFont
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Chips " + text
                }
            }
            Item {
                width: parent.width
                height: Theme.buttonHeight
                ArtButton {
                    objectName: "playerProfileAddFriend"
                    control: root.panel.addfriendBtnObj
                    kind: "gold"
                    width: 260
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    visible: root.panel.invitationSentTxt.shown
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        height: 36
                        source: Theme.art + "icons/check.svg"
                        sourceSize.width: width * Theme.artScale
                        sourceSize.height: height * Theme.artScale
                        Accessible.ignored: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "playerProfileInvitationSent"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.panel.invitationSentTxt.text
                        color: Theme.textSoft
                        font: Theme.bodyFont
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
    }
}
