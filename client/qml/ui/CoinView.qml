import QtQuick
import Felt
import Felt.Controls

// One flying coin, 40 units across: the coin picture when the layout names a file, else a
// drawn gold coin.
Item {
    id: view
    required property Picture coin
    readonly property bool hasPicture: picture.status === Image.Ready

    visible: coin.effectiveShown
    width: 40
    height: 40
    x: World.stageX(coin.position.x, width)
    y: World.stageY(coin.position.y, height)
    scale: coin.scale.x
    opacity: coin.opacity

    Image {
        id: picture
        anchors.fill: parent
        source: view.coin.source.indexOf(":") > 0 ? view.coin.source : ""
        sourceSize: Qt.size(80, 80)
        smooth: true
        visible: view.hasPicture
    }
    Rectangle {
        visible: !view.hasPicture
        anchors.fill: parent
        radius: width / 2
        border.width: 2
        border.color: "#8a5a0c"
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#fff3b0" }
            GradientStop { position: 0.45; color: "#f0bf3a" }
            GradientStop { position: 1.0; color: "#b57a14" }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 5
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: "#c08a1e"
        }
        Text {
            anchors.centerIn: parent
            text: "$"
            color: "#8a5a0c"
            font.pixelSize: 22
            font.bold: true
        }
    }
}
