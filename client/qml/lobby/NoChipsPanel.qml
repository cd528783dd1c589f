import QtQuick
import Felt

// Shown when the table the player chose asks more chips than the player has: what it asks
// and what the player has, the way on to the shop, and the close button.
Item {
    id: root
    required property LobbyManager lobby

    objectName: "noChips"
    visible: lobby.noChipsPanel.effectiveShown

    ModalVeil {}
    ArtPanel {
        objectName: "noChipsPanel"
        title: "Not Enough Chips"
        anchors.centerIn: parent
        width: 700
        height: 400

        IconButton {
            objectName: "noChipsCloseButton"
            control: root.lobby.noChipsCloseBtn
            icon: "close"
            kind: "red"
            width: Theme.closeSize
            height: Theme.closeSize
            x: parent.width - width - 18
            y: 18
        }
        DrawnCoin {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 70
            width: 72
            height: 72
        }
        Text {
            textFormat: Text.PlainText
            objectName: "noChipsText"
            x: 60
            y: 160
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.lobby.noChipsTxt.text
            color: Theme.text
            font: Theme.bodyFont
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ArtButton {
            objectName: "noChipsShopButton"
            control: root.lobby.noChipsShopBtn
            kind: "gold"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 36
            width: 300
            height: 72
            font: Theme.tileFont
        }
    }
}
