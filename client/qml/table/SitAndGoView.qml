pragma ComponentBehavior: Bound
import QtQuick
import Felt

// A Sit & Go's board in the corner row, after the talk button and clear of the balance: the
// level with its blinds and the next increase (while registering, who is seated). A press
// opens the tournament's sheet (SitAndGoSheets).
Item {
    id: root
    required property SitAndGoPanel panel

    visible: panel.effectiveShown

    ButtonView {
        id: board
        objectName: "sitAndGoBoard"
        control: root.panel.InfoBtn
        x: 20 + 5 * (Theme.tableButtonSize + 14) + 230 + 14
        y: 10
        // Above the win amounts that land by the top right seat, left of the balance pill.
        width: parent.width - x - 20 - 330 - 14
        height: lines.implicitHeight + 10
        focusRadius: 14
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.pill
            border.color: Theme.goldEdge
            border.width: 2
            scale: board.down ? 0.96 : 1.0
            Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
            Column {
                id: lines
                x: 12
                y: 5
                width: parent.width - 24
                Text {
                    textFormat: Text.PlainText
                    objectName: "sitAndGoLevel"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: root.panel.LevelTxt.text
                    color: Theme.balanceText
                    font: Theme.badgeFont
                    Accessible.ignored: true
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "sitAndGoNextLevel"
                    visible: text.length > 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: root.panel.BoardNoteTxt.text
                    color: Theme.textSoft
                    font: Theme.winCaptionFont
                    Accessible.ignored: true
                }
            }
        }
    }
}
