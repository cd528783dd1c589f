import QtQuick
import Felt

// The keyboard focus mark around a control's view: drawn while the view has active focus.
Rectangle {
    required property Item target
    property real ringRadius: 12

    anchors.fill: target
    anchors.margins: -2 * Theme.focusWidth
    visible: target.activeFocus
    radius: ringRadius + 2 * Theme.focusWidth
    color: "transparent"
    border.width: Theme.focusWidth
    border.color: Theme.focusRing
}
