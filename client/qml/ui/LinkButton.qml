import QtQuick
import Felt

// A button drawn as an underlined line of text, for the lesser choices of a form. Its height
// keeps a comfortable touch target whatever the text's size.
ButtonView {
    id: root
    implicitWidth: caption.implicitWidth + 24
    implicitHeight: 52

    Text {
        textFormat: Text.PlainText
        id: caption
        anchors.centerIn: parent
        text: root.control.label ? root.control.label.text : ""
        color: Theme.link
        font: Theme.linkFont
        opacity: root.down ? 0.6 : 1.0
        Accessible.ignored: true
    }
}
