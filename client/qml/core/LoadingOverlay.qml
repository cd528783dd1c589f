import QtQuick
import Felt

// The loading overlay: a dimmed veil with a progress bar and a line of text.
Item {
    id: root
    required property LoadingScreenManager overlay
    visible: overlay.shown

    Rectangle {
        anchors.fill: parent
        color: "#b3000000"
    }
    MouseArea {
        anchors.fill: parent // the overlay takes every press while it is shown
    }
    Column {
        anchors.centerIn: parent
        spacing: 18
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.overlay.loadingTxt.text
            color: "#f5efe0"
            font.pixelSize: 30
        }
        Rectangle {
            id: track
            width: 520
            height: 22
            radius: height / 2
            color: "#3a2f1c"
            border.color: "#c9a44c"
            border.width: 2
            Rectangle {
                readonly property var slider: root.overlay.loadingSlider
                x: 3
                y: 3
                height: parent.height - 6
                radius: height / 2
                width: (parent.width - 6) * Math.max(0, Math.min(1,
                        (slider.value - slider.minimum) / Math.max(1, slider.maximum - slider.minimum)))
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#e0b64a" }
                    GradientStop { position: 1.0; color: "#fff0b0" }
                }
            }
        }
    }
}
