pragma ComponentBehavior: Bound
import QtQuick
import Felt

// The no-internet notice: it covers the stage and takes every press, with a card that shows
// a crossed-out signal, what happened and the exit button.
Item {
    id: view
    required property NoInternetPanel panel
    visible: panel.effectiveShown

    Accessible.role: Accessible.AlertMessage
    Accessible.name: panel.titleTxt.text
    Accessible.description: panel.messageTxt.text
    onVisibleChanged: FocusChain.setOpen(view, visible, FocusChain.topLayer)
    Component.onCompleted: if (visible) FocusChain.setOpen(view, true, FocusChain.topLayer)

    Rectangle {
        anchors.fill: parent
        color: Theme.veilDeep
    }
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: 600
        height: 420
        radius: Theme.cardRadius
        border.width: 4
        border.color: Theme.goldEdge
        gradient: Theme.nightCard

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
                        border.color: Theme.signal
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
                color: Theme.signal
                antialiasing: true
            }
            Rectangle {
                x: icon.base.x - width / 2
                y: icon.base.y - 44 - height / 2
                width: 180
                height: 14
                radius: 7
                rotation: 38
                color: Theme.alert
                border.width: 3
                border.color: Theme.nightEdge
                antialiasing: true
            }
        }

        Text {
            textFormat: Text.PlainText
            id: title
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: icon.bottom
            anchors.topMargin: 22
            text: view.panel.titleTxt.text
            color: Theme.text
            font: Theme.noticeTitleFont
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: title.bottom
            anchors.topMargin: 12
            width: parent.width - 90
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: view.panel.messageTxt.text
            color: Theme.textMuted
            font: Theme.noticeFont
        }
        DialogButton {
            objectName: "exitButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 30
            control: view.panel.exitButton
            face: Theme.dangerFace
            edge: Theme.dangerEdge
        }
    }
}
