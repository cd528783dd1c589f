import QtQuick
import Felt
import Felt.Controls as C

// The one view of a panel's tab (the friends panel, the achievements and the leaderboards):
// the generated tab art, lit while its button carries the selected look, with the caption.
ButtonView {
    id: root
    // The look's name that means "selected"; any other look is the normal one.
    required property string selectedLook
    readonly property C.TabButton tab: control as C.TabButton
    readonly property bool selected: tab !== null && tab.look.source === selectedLook

    height: Theme.tabHeight
    focusRadius: Theme.buttonRadius
    Accessible.role: Accessible.PageTab
    Accessible.checkable: true
    Accessible.checked: selected

    BorderImage {
        anchors.fill: parent
        source: Theme.nineSliceArt + (root.selected ? "ui/tab_on" : "ui/tab_off")
        border { left: Theme.tabBorder; right: Theme.tabBorder; top: Theme.tabBorder; bottom: Theme.tabBorder }
        scale: root.down ? 0.96 : 1.0
        Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -2
            width: parent.width - 24
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.px(16)
            text: root.control.label ? root.control.label.text.toUpperCase() : ""
            color: root.selected ? Theme.textOnGold : Theme.textSoft
            font: Theme.tabFont
            Accessible.ignored: true
        }
    }
}
