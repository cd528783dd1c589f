import QtQuick
import Felt

// A round button showing one of the generated icons; its name comes from the control.
ButtonView {
    id: root
    required property string icon
    property string kind: "blue"

    width: Theme.iconButtonSize
    height: Theme.iconButtonSize
    focusRadius: width / 2

    BorderImage {
        anchors.fill: parent
        source: Theme.nineSliceArt + "ui/button_" + root.kind
        border { left: Theme.buttonBorder; right: Theme.buttonBorder; top: Theme.buttonBorder; bottom: Theme.buttonBorder }
        scale: root.down ? 0.92 : 1.0
        Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
        Image {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -2
            width: parent.width * 0.62
            height: width
            source: Theme.art + "icons/" + root.icon + ".svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            Accessible.ignored: true
        }
    }
}
