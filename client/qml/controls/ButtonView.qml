import QtQuick
import Felt
import Felt.Controls as C

// The one view of a button: a press by touch, mouse, Space, Enter or assistive technology
// goes to the control, which is named in the accessibility tree. The look is the content
// placed inside; `down` is true while a press is held.
Item {
    id: root
    required property C.Button control
    property real focusRadius: Theme.buttonRadius
    readonly property bool down: area.pressed
    // The stage's item, for a button whose press starts something from where it is drawn
    // (the coins of a claimed prize): a press first tells the control its world position.
    property Item stage: null

    function press() {
        if (root.stage) {
            const centre = root.stage.mapFromItem(root, root.width / 2, root.height / 2);
            root.control.position = Qt.point(centre.x - World.width / 2, World.height / 2 - centre.y);
        }
        root.control.press();
    }

    // A list row's button may outlive its control for a moment as the row leaves.
    visible: control !== null && control.shown
    enabled: control !== null && control.interactable
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: control ? control.accessibleName : ""
    Accessible.focusable: true
    Accessible.onPressAction: if (FocusChain.reachable(root)) root.press()
    Keys.onTabPressed: (event) => event.accepted = FocusChain.step(root, true)
    Keys.onBacktabPressed: (event) => event.accepted = FocusChain.step(root, false)
    Keys.onSpacePressed: root.press()
    Keys.onReturnPressed: root.press()
    Keys.onEnterPressed: root.press()

    MouseArea {
        id: area
        anchors.fill: parent
        // A view drawn smaller than a fingertip still takes the presses around it.
        anchors.leftMargin: -Theme.touchMargin(root.width)
        anchors.rightMargin: -Theme.touchMargin(root.width)
        anchors.topMargin: -Theme.touchMargin(root.height)
        anchors.bottomMargin: -Theme.touchMargin(root.height)
        onClicked: root.press()
    }
    FocusRing {
        target: root
        ringRadius: root.focusRadius
    }
}
