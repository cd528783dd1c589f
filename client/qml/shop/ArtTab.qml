import QtQuick
import Felt
import Felt.Controls as C

// One tab of a tabbed panel: the tab picture its look names (the selected or the plain
// sprite), an icon and the control's caption. The whole tab is the press target.
ButtonView {
    id: tab
    required property C.Picture look
    required property string selectedSource
    required property string icon
    readonly property bool selected: look.source === selectedSource

    width: 220
    height: 64
    focusRadius: 16
    Accessible.checkable: true
    Accessible.checked: selected

    Image {
        anchors.fill: parent
        source: tab.look.source
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        scale: tab.down ? 0.96 : 1.0
        transformOrigin: Item.Bottom
        Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
        Accessible.ignored: true

        Row {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 3
            spacing: 10
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 30
                source: Theme.art + "icons/" + tab.icon + ".svg"
                sourceSize.width: width * Theme.artScale
                sourceSize.height: height * Theme.artScale
                opacity: tab.selected ? 1.0 : 0.75
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: tab.control.label ? tab.control.label.text : ""
                color: tab.selected ? Theme.textOnGold : Theme.textSoft
                font: Theme.tileFont
                Accessible.ignored: true
            }
        }
    }
}
