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
        id: stage
        anchors.centerIn: parent
        scale: Math.min(window.width / width, window.height / height)
    }
    // The theme keeps text legible at the size the stage is shown.
    Binding {
        target: Theme
        property: "stageScale"
        value: stage.scale
    }
    Binding {
        target: Theme
        property: "pixelRatio"
        value: stage.Screen.devicePixelRatio
    }
}
