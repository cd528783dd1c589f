import QtQuick
import Felt
import Felt.Controls as C

// One of the jackpot information panels: a title, a large icon, what the jackpot counts
// and where it ranks the player, and the close button.
Item {
    id: root
    required property C.Node panel
    required property C.Button closeButton
    required property string title
    required property string icon
    required property string text
    visible: panel.effectiveShown

    ModalVeil {}
    ArtPanel {
        objectName: root.objectName + "Card"
        title: root.title
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 22
        width: 760
        height: 460

        IconButton {
            objectName: root.objectName + "Close"
            control: root.closeButton
            icon: "close"
            kind: "red"
            x: parent.width - width + 14
            y: -14
        }
        Rectangle {
            id: glow
            anchors.horizontalCenter: parent.horizontalCenter
            y: 70
            width: 170
            height: width
            radius: width / 2
            color: Theme.tileGlow
            Image {
                anchors.centerIn: parent
                width: 130
                height: width
                source: Theme.art + "icons/" + root.icon + ".svg"
                sourceSize.width: width * Theme.artScale
                sourceSize.height: height * Theme.artScale
                Accessible.ignored: true
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            y: glow.y + glow.height + 30
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.text
            color: Theme.textSoft
            font: Theme.bodyFont
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
