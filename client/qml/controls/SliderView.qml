import QtQuick
import Felt
import Felt.Controls as C

// The one view of a slider the player drags: a track, its fill and a handle at the value's
// place. Dragging writes the place to the control, which fits the value to its range; the
// arrow keys and assistive technology step it.
Item {
    id: root
    required property C.Slider control
    readonly property real value: control.value
    readonly property real minimumValue: control.minimum
    readonly property real maximumValue: control.maximum

    implicitWidth: Theme.progressWidth
    implicitHeight: Theme.switchHeight
    visible: control.shown
    activeFocusOnTab: true

    Accessible.role: Accessible.Slider
    Accessible.name: control.accessibleName
    Accessible.focusable: true
    Accessible.onIncreaseAction: root.control.stepBy(1)
    Accessible.onDecreaseAction: root.control.stepBy(-1)
    Keys.onTabPressed: (event) => event.accepted = FocusChain.step(root, true)
    Keys.onBacktabPressed: (event) => event.accepted = FocusChain.step(root, false)
    Keys.onRightPressed: root.control.stepBy(1)
    Keys.onUpPressed: root.control.stepBy(1)
    Keys.onLeftPressed: root.control.stepBy(-1)
    Keys.onDownPressed: root.control.stepBy(-1)

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        x: handle.width / 2
        width: parent.width - handle.width
        height: Theme.progressHeight
        radius: height / 2
        color: Theme.track
        border.color: Theme.goldEdge
        border.width: 2
        Rectangle {
            height: parent.height
            width: Math.max(height, parent.width * root.control.normalizedValue)
            radius: height / 2
            gradient: Theme.progressFill
        }
    }
    Rectangle {
        id: handle
        width: root.height
        height: width
        radius: width / 2
        x: track.width * root.control.normalizedValue
        border.width: 2
        border.color: Theme.coinEdge
        gradient: Theme.coinFace
        scale: area.pressed ? 1.1 : 1.0
    }
    MouseArea {
        id: area
        anchors.fill: parent
        // Across the track a fingertip needs more room than the handle is drawn with.
        anchors.topMargin: -Theme.touchMargin(root.height)
        anchors.bottomMargin: -Theme.touchMargin(root.height)
        preventStealing: true
        onPressed: (mouse) => root.control.normalizedValue = (mouse.x - track.x) / track.width
        onPositionChanged: (mouse) => root.control.normalizedValue = (mouse.x - track.x) / track.width
    }
    FocusRing {
        target: root
        ringRadius: root.height / 2
    }
}
