pragma ComponentBehavior: Bound
import QtQuick
import Felt

// The chat with a friend, on a portrait card: the friend's avatar and the back button on
// top, the lines (the friend's on the left, the player's own on the right), and the input
// with its send button.
Item {
    id: root
    required property ChatPanel panel
    visible: panel.effectiveShown

    ModalVeil {}
    BorderImage {
        id: card
        objectName: "chatPanel"
        anchors.centerIn: parent
        width: 600
        height: 690
        source: Theme.nineSliceArt + "ui/panel"
        border { left: Theme.panelBorder; right: Theme.panelBorder; top: Theme.panelBorder; bottom: Theme.panelBorder }
        Accessible.role: Accessible.Dialog
        Accessible.name: "Chat"

        IconButton {
            objectName: "chatBack"
            control: root.panel.chatBackBtn
            icon: "back"
            kind: "grey"
            x: 26
            y: 26
        }
        AvatarDisc {
            id: partner
            picture: root.panel.chatFriendsAvatar
            anchors.horizontalCenter: parent.horizontalCenter
            y: 18
            width: 84
            height: 84
        }
        Rectangle {
            x: 30
            y: partner.y + partner.height + 14
            width: parent.width - 60
            height: 2
            color: Theme.divider
        }
        ListView {
            id: lines
            objectName: "chatLines"
            x: 30
            y: partner.y + partner.height + 28
            width: parent.width - 60
            height: compose.y - y - 16
            clip: true
            spacing: 10
            boundsBehavior: Flickable.StopAtBounds
            model: root.panel.chatFriendsListObjects
            Accessible.role: Accessible.List
            Accessible.name: "Messages"
            // The newest line is the last: keep it in sight as the lines arrive.
            onCountChanged: positionViewAtEnd()
            delegate: RowView {
                id: line
                readonly property ChatLineRow entry: line.row as ChatLineRow
                readonly property bool mine: entry !== null && entry.Right.shown
                readonly property string said: entry ? (mine ? entry.RightText.text : entry.LeftText.text) : ""
                width: ListView.view.width
                height: bubble.height
                visible: entry !== null && (entry.Right.shown || entry.Left.shown)
                Accessible.role: Accessible.StaticText
                Accessible.name: (mine ? "You: " : "Friend: ") + said

                Rectangle {
                    id: bubble
                    readonly property real widest: line.width * 0.78
                    x: line.mine ? line.width - width : 0
                    width: Math.min(lineText.implicitWidth, widest - 36) + 36
                    height: lineText.height + 24
                    radius: 20
                    gradient: line.mine ? Theme.ownBubble : Theme.otherBubble
                    border.width: 1
                    border.color: Theme.goldHairline
                    Text {
                        textFormat: Text.PlainText
                        id: lineText
                        objectName: line.mine ? "chatLineRight" : "chatLineLeft"
                        x: 18
                        y: 12
                        width: Math.min(implicitWidth, bubble.widest - 36)
                        wrapMode: Text.Wrap
                        text: line.said
                        color: Theme.text
                        font: Theme.chatFont
                        Accessible.ignored: true
                    }
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: lines
            width: lines.width - 60
            visible: lines.count === 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Say hello!"
            color: Theme.textMuted
            font: Theme.noticeFont
        }
        Row {
            id: compose
            x: 30
            y: parent.height - height - 30
            spacing: 12
            TextInputView {
                objectName: "chatField"
                control: root.panel.chatFriendsField
                width: card.width - 60 - 12 - send.width
            }
            ArtButton {
                id: send
                objectName: "chatSend"
                control: root.panel.chatSendBtn
                width: 140
                height: Theme.fieldHeight
            }
        }
    }
}
