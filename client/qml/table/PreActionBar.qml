pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The pre-actions stacked in the bottom right corner, where the action panel shows on the
// player's own turn: "Check/Fold", "Check" and "Call any", each a switch with its caption,
// one at a time. They show while another player acts in a hand the player was dealt into.
Item {
    id: bar
    required property PreActionPanel panel

    objectName: "preActionBar"
    visible: panel.effectiveShown

    Column {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 8
        Repeater {
            model: [
                { caption: "Check/Fold", toggle: bar.panel.CheckFoldToggle },
                { caption: "Check", toggle: bar.panel.CheckToggle },
                { caption: "Call Any", toggle: bar.panel.CallAnyToggle }
            ]
            delegate: Rectangle {
                id: choice
                required property var modelData
                readonly property C.Toggle toggle: modelData.toggle
                objectName: "preAction"
                width: 236
                height: 50
                radius: height / 2
                color: Theme.pill
                border.color: toggle.isOn ? Theme.gold : Theme.goldHairline
                border.width: toggle.isOn ? 3 : 2
                Text {
                    x: 20
                    anchors.verticalCenter: parent.verticalCenter
                    text: choice.modelData.caption
                    color: choice.toggle.isOn ? Theme.balanceText : Theme.text
                    font: Theme.actionFont
                }
                // A press anywhere on the pill flips its switch, as on the switch itself.
                MouseArea {
                    anchors.fill: parent
                    onClicked: choice.toggle.flip()
                }
                ToggleView {
                    objectName: "preActionToggle"
                    control: choice.toggle
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 58
                    height: 30
                }
            }
        }
    }
}
