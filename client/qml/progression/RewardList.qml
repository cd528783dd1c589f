import QtQuick
import Felt
import Felt.Controls as C

// A scrolled list of the reward panels' rows, with a bar that shows where the page stands
// and a note while the list is empty.
Item {
    id: root
    required property C.RowList rows
    property string emptyText: ""
    property alias delegate: view.delegate

    ListView {
        id: view
        anchors.fill: parent
        anchors.rightMargin: 16
        model: root.rows
        clip: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.List
    }
    Rectangle { // where the page stands, as the list scrolls
        visible: view.contentHeight > view.height
        x: parent.width - width
        y: view.visibleArea.yPosition * view.height
        width: 8
        height: view.visibleArea.heightRatio * view.height
        radius: 4
        color: Theme.goldEdge
    }
    Text {
        textFormat: Text.PlainText
        objectName: "emptyNote"
        anchors.centerIn: parent
        width: parent.width - 120
        visible: view.count === 0 && root.emptyText.length > 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.emptyText
        color: Theme.textMuted
        font: Theme.noticeFont
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
