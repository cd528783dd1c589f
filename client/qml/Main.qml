import QtQuick
import QtQuick.Window
import Felt

// The window: the layout is drawn in the world's stage and scaled to fit, letterboxed.
Window {
    id: window
    width: World.width
    height: World.height
    minimumWidth: World.width / 2
    minimumHeight: World.height / 2
    visible: true
    title: "Felt"
    color: Theme.window

    Stage {
        anchors.centerIn: parent
        scale: Math.min(window.width / width, window.height / height)
    }
}
