import QtQuick
import Felt
import Felt.Controls as C

// The profile panel: the player's avatar in its frame and name, level and experience, and
// chips; the add-friend button and its caption when it shows another player.
Item {
    id: root
    required property MenuScreenManager manager
    required property C.Label chips
    readonly property AvatarItem avatar: manager.AvatarPanelAvatarItem
    visible: manager.avaratPanel.effectiveShown

    ModalVeil {}
    ArtPanel {
        id: card
        objectName: "profilePanel"
        title: "Profile"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 20
        width: 780
        height: 440

        IconButton {
            objectName: "profileClose"
            control: root.manager.profileCloseBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 14
            y: -14
        }
        AvatarView {
            item: root.avatar
            x: 80
            y: 96
            width: 180
            height: 180
        }
        Text {
            objectName: "profileName"
            x: 40
            y: 316
            width: 260
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            visible: root.avatar.AvatarName.shown
            text: root.avatar.AvatarName.text
            color: Theme.text
            font: Theme.nameFont
        }
        Column {
            x: 340
            y: 84
            width: parent.width - x - 56
            spacing: 18

            Text {
                text: "Level"
                color: Theme.textMuted
                font: Theme.smallBoldFont
            }
            Row {
                spacing: 16
                Rectangle {
                    width: levelText.implicitWidth + 28
                    height: 40
                    radius: 20
                    gradient: Theme.goldRibbon
                    Text {
                        id: levelText
                        anchors.centerIn: parent
                        text: root.manager.mainLevelTxt.text
                        color: Theme.textOnGold
                        font: Theme.captionFont
                    }
                }
                Text {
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
            Text {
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
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.chips.text
                    color: Theme.balanceText
                    font: Theme.balanceFont
                }
            }
            Row {
                spacing: 16
                ArtButton {
                    control: root.manager.addfriendBtnObj
                    width: 240
                    height: 64
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.manager.invitationSentTxt.shown
                    text: root.manager.invitationSentTxt.text
                    color: Theme.textSoft
                    font: Theme.bodyFont
                }
            }
        }
    }
}
