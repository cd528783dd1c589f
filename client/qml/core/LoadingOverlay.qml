import QtQuick
import Felt

// The loading overlay: a dimmed veil with a progress bar and a line of text.
Item {
    id: root
    required property LoadingScreenManager overlay
    visible: overlay.shown

    Accessible.role: Accessible.Pane
    Accessible.name: overlay.loadingTxt.text
    onVisibleChanged: FocusChain.setOpen(root, visible, FocusChain.overlayLayer)

    Rectangle {
        anchors.fill: parent
        color: Theme.veil
    }
    MouseArea {
        anchors.fill: parent // the overlay takes every press while it is shown
    }
    Column {
        anchors.centerIn: parent
        spacing: 18
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.overlay.loadingTxt.text
            color: Theme.text
            font: Theme.statusFont
        }
        ProgressBarView {
            control: root.overlay.loadingSlider
        }
    }
}
