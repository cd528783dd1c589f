import QtQuick
import Felt

// The stand-in for the balance display while coins land on it: a chip pill with a coin and
// the figure, which shakes and counts up.
Item {
    id: view
    required property BalanceCopy copy

    visible: copy.effectiveShown
    width: 280
    height: 58
    x: World.stageX(copy.position.x, width)
    y: World.stageY(copy.position.y, height)
    scale: copy.scale.x
    rotation: -copy.rotation

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "#e6141c18"
        border.width: 3
        border.color: "#e0b64a"
    }
    Rectangle { // the coin at the left end
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 46
        height: 46
        radius: 23
        border.width: 2
        border.color: "#8a5a0c"
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#fff3b0" }
            GradientStop { position: 0.45; color: "#f0bf3a" }
            GradientStop { position: 1.0; color: "#b57a14" }
        }
        Text {
            anchors.centerIn: parent
            text: "$"
            color: "#8a5a0c"
            font.pixelSize: 24
            font.bold: true
        }
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        text: view.copy.balanceText.text
        color: "#ffe08a"
        font.pixelSize: 30
        font.bold: true
    }
}
