import QtQuick
import Felt

// The no-internet notice: it covers the stage and takes every press, with a card that shows
// a crossed-out signal, what happened and the exit button.
Item {
    id: view
    required property NoInternetPanel panel
    visible: panel.effectiveShown

    Rectangle {
        anchors.fill: parent
        color: "#d9060d0a"
    }
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: 600
        height: 420
        radius: 28
        border.width: 4
        border.color: "#c9a44c"
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#1a2b26" }
            GradientStop { position: 1.0; color: "#0b1512" }
        }

        Item { // the signal: three arcs over a dot, struck through
            id: icon
            readonly property real stroke: 14
            readonly property point base: Qt.point(width / 2, height - 14)
            anchors.horizontalCenter: parent.horizontalCenter
            y: 44
            width: 190
            height: 110

            Repeater {
                // Each arc is the top third of a ring: cut level with the middle of its radius.
                model: [30, 58, 86]
                Item {
                    id: arc
                    required property int modelData
                    x: icon.base.x - modelData
                    y: icon.base.y - modelData
                    width: 2 * modelData
                    height: modelData / 2
                    clip: true
                    Rectangle {
                        width: 2 * arc.modelData
                        height: width
                        radius: arc.modelData
                        color: "transparent"
                        border.width: icon.stroke
                        border.color: "#e8d9a8"
                        antialiasing: true
                    }
                }
            }
            Rectangle {
                x: icon.base.x - width / 2
                y: icon.base.y - height / 2
                width: 22
                height: 22
                radius: 11
                color: "#e8d9a8"
                antialiasing: true
            }
            Rectangle {
                x: icon.base.x - width / 2
                y: icon.base.y - 44 - height / 2
                width: 180
                height: 14
                radius: 7
                rotation: 38
                color: "#e0564a"
                border.width: 3
                border.color: "#1a2b26"
                antialiasing: true
            }
        }

        Text {
            id: title
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: icon.bottom
            anchors.topMargin: 22
            text: view.panel.titleTxt.text
            color: "#fff4d6"
            font.pixelSize: 36
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: title.bottom
            anchors.topMargin: 12
            width: parent.width - 90
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: view.panel.messageTxt.text
            color: "#b8c9c1"
            font.pixelSize: 24
        }
        DialogButton {
            objectName: "exitButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            control: view.panel.exitButton
            topColor: "#e0675a"
            bottomColor: "#9c2a24"
            edgeColor: "#5e1612"
        }
    }
}
