import QtQuick
import Felt

// The shared dialog: a veil over the stage and a card with a header ribbon, the title, the
// description, the two buttons and, for cancelable dialogs, the close control.
Item {
    id: view
    required property DialogueController dialog
    visible: dialog.effectiveShown
    opacity: dialog.opacity

    Rectangle {
        anchors.fill: parent
        color: "#a8000000"
    }
    MouseArea {
        objectName: "dialogBackground"
        anchors.fill: parent
        onClicked: view.dialog.background.press()
    }

    Item {
        id: card
        width: 680
        height: 410
        x: World.stageX(view.dialog.position.x, width)
        y: World.stageY(view.dialog.position.y, height)
        scale: view.dialog.scale.x

        MouseArea {
            anchors.fill: parent // a press on the card is not a press on the background
        }
        Rectangle { // drop shadow
            anchors.fill: parent
            anchors.topMargin: 10
            anchors.bottomMargin: -10
            radius: 28
            color: "#70000000"
        }
        Rectangle {
            anchors.fill: parent
            radius: 28
            border.width: 5
            border.color: "#d9b04a"
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#1d6b49" }
                GradientStop { position: 1.0; color: "#0c3523" }
            }
            Rectangle { // inner hairline
                anchors.fill: parent
                anchors.margins: 10
                radius: 20
                color: "transparent"
                border.width: 2
                border.color: "#55f3d98a"
            }
        }

        Rectangle { // header ribbon over the top edge
            id: ribbon
            anchors.horizontalCenter: parent.horizontalCenter
            y: -30
            width: Math.max(340, header.implicitWidth + 80)
            height: 62
            radius: 16
            border.width: 3
            border.color: "#8a6314"
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#fff0b0" }
                GradientStop { position: 0.5; color: "#e6b84a" }
                GradientStop { position: 1.0; color: "#b9861f" }
            }
            Text {
                id: header
                anchors.centerIn: parent
                text: view.dialog.headerText.text
                color: "#4a2f05"
                font.pixelSize: 28
                font.bold: true
                font.letterSpacing: 2
            }
        }

        Text {
            id: title
            anchors.horizontalCenter: parent.horizontalCenter
            y: 66
            width: parent.width - 80
            horizontalAlignment: Text.AlignHCenter
            text: view.dialog.titleText.text
            color: "#fff4d6"
            font.pixelSize: 38
            font.bold: true
            elide: Text.ElideRight
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: title.bottom
            anchors.topMargin: 20
            anchors.bottom: buttons.top
            anchors.bottomMargin: 16
            width: parent.width - 100
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: view.dialog.shortTitleText.text
            color: "#d8ebe0"
            font.pixelSize: 26
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
        }

        Row {
            id: buttons
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 36
            spacing: 40
            DialogButton {
                objectName: "cancelButton"
                control: view.dialog.cancelButton
                topColor: "#e0675a"
                bottomColor: "#9c2a24"
                edgeColor: "#5e1612"
            }
            DialogButton {
                objectName: "confirmButton"
                control: view.dialog.confirmButton
            }
        }

        Item { // the close control, top right, over the corner
            id: close
            objectName: "closeButton"
            visible: view.dialog.closeButton.shown
            width: 58
            height: 58
            x: parent.width - width / 2 - 14
            y: -width / 2 + 14
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                scale: closeArea.pressed ? 0.92 : 1.0
                border.width: 4
                border.color: "#fff0c0"
                gradient: Gradient {
                    GradientStop { position: 0.0; color: "#e6685b" }
                    GradientStop { position: 1.0; color: "#a3231c" }
                }
                Repeater {
                    model: [45, -45]
                    Rectangle {
                        required property int modelData
                        anchors.centerIn: parent
                        width: 28
                        height: 6
                        radius: 3
                        rotation: modelData
                        color: "#ffffff"
                    }
                }
            }
            MouseArea {
                id: closeArea
                anchors.fill: parent
                onClicked: view.dialog.closeButton.press()
            }
        }
    }
}
