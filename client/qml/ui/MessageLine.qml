import QtQuick
import Felt
import Felt.Controls as C

// A form's message line: the label's text in the alert colour, announced as it changes;
// it keeps its height while empty so the form does not jump.
Text {
    textFormat: Text.PlainText
    required property C.Label line
    visible: line.shown
    height: Math.max(implicitHeight, 30)
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
    text: line.text
    color: Theme.message
    style: Text.Outline
    styleColor: Theme.captionShadow
    font: Theme.messageFont
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text
}
