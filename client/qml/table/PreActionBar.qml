pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The pre-actions in a row in the bottom right corner, where the action panel's buttons
// show on the player's own turn and of their size: "Check/Fold", "Check" and "Call any",
// each a switch under its caption, one at a time. They show while another player acts in a
// hand the player was dealt into.
Item {
    id: bar
    required property PreActionPanel panel

    objectName: "preActionBar"
    visible: panel.effectiveShown

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 10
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
                width: Theme.actionButtonWidth
                height: Theme.actionButtonHeight
                radius: 18
                color: Theme.pill
                border.color: toggle.isOn ? Theme.gold : Theme.goldHairline
                border.width: toggle.isOn ? 3 : 2
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 6
                    width: parent.width - 16
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Theme.px(14)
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
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    width: 58
                    height: 30
                }
            }
        }
    }
}
