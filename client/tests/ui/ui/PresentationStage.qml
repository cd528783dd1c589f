import QtQuick
import QtQuick.Window
import Felt

// A 1280×720 stage for the presentation overlays: a felt backdrop with a menu bar and the
// player's balance, and the overlay layer bound to the canvas the test builds.
Window {
    id: root
    required property QtObject canvas
    required property string balance

    width: 1280
    height: 720
    visible: true
    color: "#06140e"

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#0f5a3c" }
            GradientStop { position: 1.0; color: "#06281a" }
        }
    }
    Rectangle { // the table, for something to look at under the veils
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 40
        width: 1000
        height: 470
        radius: height / 2
        color: "#5a3414"
        border.width: 6
        border.color: "#2e1907"
        Rectangle {
            anchors.fill: parent
            anchors.margins: 26
            radius: height / 2
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#1f8a58" }
                GradientStop { position: 1.0; color: "#11603c" }
            }
        }
    }
    Rectangle { // the menu bar with the balance display at world (420, 310)
        width: parent.width
        height: 100
        color: "#cc07140e"
        Rectangle {
            x: 1060 - width / 2
            y: 50 - height / 2
            width: 280
            height: 58
            radius: height / 2
            color: "#e6141c18"
            border.width: 3
            border.color: "#e0b64a"
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                text: root.balance
                color: "#ffe08a"
                font.pixelSize: 30
                font.bold: true
            }
        }
        Text {
            x: 40
            anchors.verticalCenter: parent.verticalCenter
            text: "FELT"
            color: "#f2d27a"
            font.pixelSize: 44
            font.bold: true
            font.letterSpacing: 6
        }
    }

    UiLayer {
        anchors.fill: parent
        canvas: root.canvas
    }
}
