import QtQuick
import Felt
import Felt.Controls as C

// The one view of a text field: what the player types goes to the control, Enter submits it;
// the placeholder shows while it is empty. Masked for passwords.
Rectangle {
    id: root
    required property C.TextInput control
    // What the touch keyboard offers (digits for an amount).
    property alias inputHints: field.inputMethodHints

    implicitWidth: Theme.progressWidth
    implicitHeight: Theme.fieldHeight
    visible: control.shown
    radius: height / 4
    color: Theme.pill
    border.width: 2
    border.color: field.activeFocus ? Theme.focusRing : Theme.goldEdge

    // Qt keeps a password field's own name from assistive technology, so the box around it
    // carries the name.
    Accessible.role: Accessible.Grouping
    Accessible.name: root.control.accessibleName
    Accessible.ignored: !root.control.password

    // A press on the box, or beside a box drawn lower than a fingertip, goes to the field.
    MouseArea {
        anchors.fill: parent
        anchors.topMargin: -Theme.touchMargin(root.height)
        anchors.bottomMargin: -Theme.touchMargin(root.height)
        onPressed: field.forceActiveFocus()
    }
    TextInput {
        id: field
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        verticalAlignment: TextInput.AlignVCenter
        activeFocusOnTab: true
        clip: true
        text: root.control.text
        echoMode: root.control.password ? TextInput.Password : TextInput.Normal
        maximumLength: root.control.maxLength > 0 ? root.control.maxLength : 32767
        color: Theme.text
        selectionColor: Theme.goldEdge
        font: Theme.bodyFont
        onTextEdited: root.control.text = text
        Keys.onTabPressed: (event) => event.accepted = FocusChain.step(field, true)
        Keys.onBacktabPressed: (event) => event.accepted = FocusChain.step(field, false)
        onAccepted: root.control.submit()

        Accessible.role: Accessible.EditableText
        Accessible.name: root.control.accessibleName
        Accessible.description: root.control.placeholder
        Accessible.ignored: root.control.password
    }
    // Qt 6.4 gives a password field's typed text to assistive technology as its value, so
    // the field stays out of the tree and this stand-in presents it with the masked text,
    // focused while the field takes the typing.
    Item {
        readonly property string text: field.displayText
        anchors.fill: field
        visible: root.control.password
        Accessible.role: Accessible.EditableText
        Accessible.name: root.control.accessibleName
        Accessible.description: root.control.placeholder
        Accessible.passwordEdit: true
        Accessible.editable: true
        Accessible.focusable: true
        Accessible.focused: field.activeFocus
    }
    Text {
        textFormat: Text.PlainText
        anchors.fill: field
        verticalAlignment: Text.AlignVCenter
        visible: field.text.length === 0
        text: root.control.placeholder
        color: Theme.textMuted
        font: Theme.bodyFont
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
