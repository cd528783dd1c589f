import QtQuick
import Felt
import Felt.Controls as C

// The one view of an on/off switch, drawn with the generated switch art in its state. A tap,
// Space, Enter or assistive technology flips it; the accessibility tree shows it checked.
Item {
    id: root
    required property C.Toggle control

    implicitWidth: Theme.toggleWidth
    implicitHeight: Theme.toggleHeight
    visible: control.shown
    activeFocusOnTab: true

    Accessible.role: Accessible.CheckBox
    Accessible.name: control.accessibleName
    Accessible.checkable: true
    Accessible.checked: control.isOn
    Accessible.focusable: true
    Accessible.onPressAction: if (FocusChain.reachable(root)) root.control.flip()
    Accessible.onToggleAction: if (FocusChain.reachable(root)) root.control.flip()
    Keys.onTabPressed: (event) => event.accepted = FocusChain.step(root, true)
    Keys.onBacktabPressed: (event) => event.accepted = FocusChain.step(root, false)
    Keys.onSpacePressed: root.control.flip()
    Keys.onReturnPressed: root.control.flip()
    Keys.onEnterPressed: root.control.flip()

    Image {
        anchors.fill: parent
        source: Theme.art + (root.control.isOn ? "ui/toggle_on.svg" : "ui/toggle_off.svg")
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        scale: area.pressed ? 0.95 : 1.0
        Accessible.ignored: true
    }
    MouseArea {
        id: area
        anchors.fill: parent
        anchors.leftMargin: -Theme.touchMargin(root.width)
        anchors.rightMargin: -Theme.touchMargin(root.width)
        anchors.topMargin: -Theme.touchMargin(root.height)
        anchors.bottomMargin: -Theme.touchMargin(root.height)
        onClicked: root.control.flip()
    }
    FocusRing {
        target: root
        ringRadius: root.height / 2
    }
}
