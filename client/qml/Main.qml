import QtQuick
import QtQuick.Window
import Felt
import "core"

// The window: the layout is drawn in a 1280×720 world and scaled to fit, letterboxed.
Window {
    id: window
    width: 1280
    height: 720
    minimumWidth: 640
    minimumHeight: 360
    visible: true
    title: "Felt"
    color: "#05140d"

    Stage {
        anchors.centerIn: parent
        scale: Math.min(window.width / width, window.height / height)
    }
}
