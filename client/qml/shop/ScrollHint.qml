import QtQuick
import Felt

// A thin bar under a list that scrolls sideways: where the visible part sits in the whole.
// It shows only when the list is longer than its view.
Item {
    id: hint
    required property Flickable list
    height: 6
    visible: list.visibleArea.widthRatio < 1.0
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.track
    }
    Rectangle {
        x: Math.max(0, hint.list.visibleArea.xPosition) * hint.width
        width: Math.min(1.0, hint.list.visibleArea.widthRatio) * hint.width
        height: parent.height
        radius: height / 2
        gradient: Theme.progressFill
    }
}
