import QtQuick
import Felt.Controls

// A dialog button: a glossy rounded face with its caption; the press goes to the control.
Item {
    id: root
    required property Button control
    property color topColor: "#5fcf6a"
    property color bottomColor: "#23813a"
    property color edgeColor: "#145224"

    width: 230
    height: 70
    visible: control.shown

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 18
        scale: area.pressed ? 0.95 : 1.0
        border.width: 3
        border.color: root.edgeColor
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.lighter(root.topColor, area.containsMouse ? 1.12 : 1.0) }
            GradientStop { position: 1.0; color: root.bottomColor }
        }
        Behavior on scale { NumberAnimation { duration: 80 } }

        Rectangle { // the gloss on the upper half
            x: 6
            y: 4
            width: parent.width - 12
            height: parent.height * 0.42
            radius: 12
            color: "#40ffffff"
        }
        Text {
            anchors.centerIn: parent
            text: root.control.label ? root.control.label.text : ""
            color: "#ffffff"
            style: Text.Raised
            styleColor: "#60000000"
            font.pixelSize: 28
            font.bold: true
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.control.interactable
        onClicked: root.control.press()
    }
}
