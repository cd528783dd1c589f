import QtQuick
import Felt

// The dimmed backdrop of a window or panel: it takes every press meant for what lies below.
Rectangle {
    anchors.fill: parent
    color: Theme.veil
    MouseArea {
        anchors.fill: parent
    }
}
