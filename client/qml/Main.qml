import QtQuick
import QtQuick.Window

Window {
    id: root
    width: 1280
    height: 720
    minimumWidth: 640
    minimumHeight: 360
    visible: true
    title: "Felt"
    color: "#0b3d2a"

    Text {
        anchors.centerIn: parent
        text: "Felt"
        color: "#f2d27a"
        font.pixelSize: 72
        font.bold: true
    }
}
