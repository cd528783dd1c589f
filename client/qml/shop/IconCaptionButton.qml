import QtQuick
import Felt

// A wide button of the generated art with an icon before its control's caption.
ButtonView {
    id: root
    required property string icon
    property string kind: "green"

    width: 240
    height: Theme.buttonHeight

    BorderImage {
        anchors.fill: parent
        source: Theme.nineSliceArt + "ui/button_" + root.kind
        border { left: Theme.buttonBorder; right: Theme.buttonBorder; top: Theme.buttonBorder; bottom: Theme.buttonBorder }
        scale: root.down ? 0.95 : 1.0
        opacity: root.enabled ? 1.0 : 0.5
        Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }

        Row {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -2 // the art's face sits above its drop edge
            spacing: 12
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: 34
                source: Theme.art + "icons/" + root.icon + ".svg"
                sourceSize.width: width * Theme.artScale
                sourceSize.height: height * Theme.artScale
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: root.control.label ? root.control.label.text : ""
                color: "white"
                style: Text.Raised
                styleColor: Theme.captionShadow
                font: Theme.captionFont
                Accessible.ignored: true
            }
        }
    }
}
