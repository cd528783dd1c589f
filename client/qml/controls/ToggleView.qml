import QtQuick
import Felt
import Felt.Controls as C

// The one view of an on/off switch: a track with a knob that slides to the "on" end. A tap,
// Space, Enter or assistive technology flips it; the accessibility tree shows it checked.
Item {
    id: root
    required property C.Toggle control

    implicitWidth: Theme.switchWidth
    implicitHeight: Theme.switchHeight
    visible: control.shown
    activeFocusOnTab: true

    Accessible.role: Accessible.CheckBox
    Accessible.name: control.accessibleName
    Accessible.checkable: true
    Accessible.checked: control.isOn
    Accessible.focusable: true
    Accessible.onPressAction: root.control.flip()
    Accessible.onToggleAction: root.control.flip()
    Keys.onSpacePressed: root.control.flip()
    Keys.onReturnPressed: root.control.flip()
    Keys.onEnterPressed: root.control.flip()

    Rectangle {
        id: track
        anchors.fill: parent
        radius: height / 2
        color: root.control.isOn ? Theme.confirmEdge : Theme.track
        border.width: Theme.edgeWidth
        border.color: Theme.goldEdge
        Behavior on color { ColorAnimation { duration: Theme.pressFeedbackMs } }
    }
    Rectangle {
        readonly property real inset: Theme.edgeWidth + 3
        width: track.height - 2 * inset
        height: width
        radius: width / 2
        y: inset
        x: root.control.isOn ? track.width - width - inset : inset
        scale: area.pressed ? 0.9 : 1.0
        gradient: Theme.coinFace
        Behavior on x { NumberAnimation { duration: Theme.pressFeedbackMs * 2 } }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: root.control.flip()
    }
    FocusRing {
        target: root
        ringRadius: root.height / 2
    }
}
