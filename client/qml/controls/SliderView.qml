import QtQuick
import Felt
import Felt.Controls as C

// The one view of a slider the player drags: a track, its fill and a handle at the value's
// place. Dragging writes the place to the control, which fits the value to its range; the
// arrow keys and assistive technology step it. A vertical slider runs from the bottom (the
// minimum) up; it is laid out standing rather than turned, so that the item's rectangle,
// which assistive technology reports, is the one it is drawn in.
Item {
    id: root
    required property C.Slider control
    property bool vertical: false
    readonly property real value: control.value
    readonly property real minimumValue: control.minimum
    readonly property real maximumValue: control.maximum
    // Across the track: the handle's size; along it: the length the handle's centre travels.
    readonly property real thickness: vertical ? width : height
    readonly property real travel: (vertical ? height : width) - thickness

    // The value's place for a press at (x, y): the handle's centre goes there.
    function placeAt(x: real, y: real): real {
        return vertical ? 1 - (y - thickness / 2) / travel : (x - thickness / 2) / travel
    }

    implicitWidth: vertical ? Theme.switchHeight : Theme.progressWidth
    implicitHeight: vertical ? Theme.progressWidth : Theme.switchHeight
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
        x: root.vertical ? (root.width - width) / 2 : root.thickness / 2
        y: root.vertical ? root.thickness / 2 : (root.height - height) / 2
        width: root.vertical ? Theme.progressHeight : root.travel
        height: root.vertical ? root.travel : Theme.progressHeight
        radius: Theme.progressHeight / 2
        color: Theme.track
        border.color: Theme.goldEdge
        border.width: 2
        Rectangle { // the fill, from the minimum's end
            readonly property real length: Math.max(Theme.progressHeight, root.travel * root.control.normalizedValue)
            y: root.vertical ? parent.height - height : 0
            width: root.vertical ? parent.width : length
            height: root.vertical ? length : parent.height
            radius: Theme.progressHeight / 2
            gradient: Theme.progressFill
        }
    }
    Rectangle {
        id: handle
        width: root.thickness
        height: width
        radius: width / 2
        x: root.vertical ? 0 : root.travel * root.control.normalizedValue
        y: root.vertical ? root.travel * (1 - root.control.normalizedValue) : 0
        border.width: 2
        border.color: Theme.coinEdge
        gradient: Theme.coinFace
        scale: area.pressed ? 1.1 : 1.0
    }
    MouseArea {
        id: area
        anchors.fill: parent
        // Across the track a fingertip needs more room than the handle is drawn with.
        anchors.topMargin: root.vertical ? 0 : -Theme.touchMargin(root.thickness)
        anchors.bottomMargin: root.vertical ? 0 : -Theme.touchMargin(root.thickness)
        anchors.leftMargin: root.vertical ? -Theme.touchMargin(root.thickness) : 0
        anchors.rightMargin: root.vertical ? -Theme.touchMargin(root.thickness) : 0
        preventStealing: true
        onPressed: (mouse) => root.control.normalizedValue = root.placeAt(mouse.x, mouse.y)
        onPositionChanged: (mouse) => root.control.normalizedValue = root.placeAt(mouse.x, mouse.y)
    }
    FocusRing {
        target: root
        ringRadius: root.thickness / 2
    }
}
