import QtQuick
import Felt

// A dialog button: a glossy rounded face with its caption, over the shared button view.
ButtonView {
    id: root
    property Gradient face: Theme.confirmFace
    property color edge: Theme.confirmEdge

    width: Theme.buttonWidth
    height: Theme.buttonHeight

    Rectangle {
        anchors.fill: parent
        radius: Theme.buttonRadius
        scale: root.down ? 0.95 : 1.0
        border.width: Theme.edgeWidth
        border.color: root.edge
        gradient: root.face
        Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }

        Rectangle { // the gloss on the upper half
            x: 6
            y: 4
            width: parent.width - 12
            height: parent.height * 0.42
            radius: Theme.buttonRadius - 6
            color: Theme.gloss
        }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            // A stacked dialog's controls may go before their view does.
            text: root.control && root.control.label ? root.control.label.text : ""
            color: "white"
            style: Text.Raised
            styleColor: Theme.captionShadow
            font: Theme.captionFont
            Accessible.ignored: true
        }
    }
}
