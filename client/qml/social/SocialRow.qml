import QtQuick
import Felt
import Felt.Controls as C

// A row of the social lists on its dark card: the player's avatar, name and id on the left,
// the row's buttons (its content) on the right. Named after the player for assistive
// technology; a row the keyboard reaches is scrolled into view.
RowView {
    id: root
    required property int index
    required property C.Picture avatar
    required property C.Label name
    required property C.Label playerId
    default property alias buttons: buttonRow.data

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Theme.socialRowHeight
    Accessible.name: name ? name.text : ""
    onActiveFocusChanged: {
        if (activeFocus && ListView.view)
            ListView.view.positionViewAtIndex(index, ListView.Contain);
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.buttonRadius
        color: Theme.rowCard
        border.width: 2
        border.color: Theme.rowCardEdge
    }
    AvatarDisc {
        id: disc
        picture: root.avatar
        x: 14
        anchors.verticalCenter: parent.verticalCenter
    }
    Column {
        x: disc.x + disc.width + 18
        anchors.verticalCenter: parent.verticalCenter
        width: buttonRow.x - x - 16
        spacing: 4
        Text {
            textFormat: Text.PlainText
            objectName: "rowName"
            width: parent.width
            elide: Text.ElideRight
            text: root.name ? root.name.text : ""
            color: Theme.text
            font: Theme.nameFont
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            elide: Text.ElideRight
            visible: root.playerId !== null && root.playerId.shown && root.playerId.text.length > 0
            text: root.playerId ? "ID " + root.playerId.text : ""
            color: Theme.textMuted
            font: Theme.smallFont
            Accessible.ignored: true
        }
    }
    Row {
        id: buttonRow
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
    }
}
