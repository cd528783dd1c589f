import QtQuick
import Felt
import Felt.Controls as C

// The one view of a list row: an item of the accessibility tree named after the row, which
// the keyboard reaches; a tap, Space or Enter presses the row's action when it has one.
// The row's look is the content placed inside.
Item {
    id: root
    required property C.Node row
    property C.Button action: null

    implicitHeight: Theme.rowHeight
    // A row leaves before its view does: the view may outlive it for a moment.
    visible: row !== null && row.shown
    activeFocusOnTab: true

    Accessible.role: Accessible.ListItem
    Accessible.name: action ? action.accessibleName : (row ? row.accessibleName : "")
    Accessible.focusable: true
    Accessible.onPressAction: if (FocusChain.reachable(root)) root.press()
    Keys.onTabPressed: (event) => event.accepted = FocusChain.step(root, true)
    Keys.onBacktabPressed: (event) => event.accepted = FocusChain.step(root, false)
    Keys.onSpacePressed: root.press()
    Keys.onReturnPressed: root.press()
    Keys.onEnterPressed: root.press()

    function press() {
        if (root.action)
            root.action.press();
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.action !== null && root.action.interactable
        onClicked: root.press()
    }
    FocusRing {
        target: root
    }
}
