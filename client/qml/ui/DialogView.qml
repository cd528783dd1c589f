import QtQuick
import Felt

// The shared dialog: a veil over the stage and a card with a header ribbon, the title, the
// description, the two buttons and, for cancelable dialogs, the close control.
Item {
    id: view
    required property DialogueController dialog
    visible: dialog.effectiveShown
    opacity: dialog.opacity

    Accessible.role: Accessible.Dialog
    Accessible.name: dialog.headerText.text
    onVisibleChanged: FocusChain.setOpen(view, visible, FocusChain.topLayer)

    Rectangle {
        anchors.fill: parent
        color: Theme.veil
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
            radius: Theme.cardRadius
            color: Theme.shadow
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.cardRadius
            border.width: 5
            border.color: Theme.gold
            gradient: Theme.feltCard
            Rectangle { // inner hairline
                anchors.fill: parent
                anchors.margins: 10
                radius: Theme.cardRadius - 8
                color: "transparent"
                border.width: 2
                border.color: Theme.goldHairline
            }
        }

        Rectangle { // header ribbon over the top edge
            id: ribbon
            anchors.horizontalCenter: parent.horizontalCenter
            y: -30
            width: Math.max(340, header.implicitWidth + 80)
            height: 62
            radius: 16
            border.width: Theme.edgeWidth
            border.color: Theme.goldDark
            gradient: Theme.goldRibbon
            Text {
                textFormat: Text.PlainText
                id: header
                anchors.centerIn: parent
                text: view.dialog.headerText.text
                color: Theme.textOnGold
                font: Theme.headerFont
            }
        }

        Text {
            textFormat: Text.PlainText
            id: title
            anchors.horizontalCenter: parent.horizontalCenter
            y: 66
            width: parent.width - 80
            horizontalAlignment: Text.AlignHCenter
            text: view.dialog.titleText.text
            color: Theme.text
            font: Theme.titleFont
            elide: Text.ElideRight
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: title.bottom
            anchors.topMargin: 20
            anchors.bottom: buttons.top
            anchors.bottomMargin: 16
            width: parent.width - 100
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: view.dialog.shortTitleText.text
            color: Theme.textSoft
            font: Theme.bodyFont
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
                face: Theme.dangerFace
                edge: Theme.dangerEdge
            }
            DialogButton {
                objectName: "confirmButton"
                control: view.dialog.confirmButton
            }
        }

        ButtonView { // the close control, top right, over the corner
            id: close
            objectName: "closeButton"
            control: view.dialog.closeButton
            focusRadius: width / 2
            width: Theme.closeSize
            height: Theme.closeSize
            x: parent.width - width / 2 - 14
            y: -width / 2 + 14
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                scale: close.down ? 0.92 : 1.0
                border.width: 4
                border.color: Theme.closeEdge
                gradient: Theme.closeFace
                Repeater {
                    model: [45, -45]
                    Rectangle {
                        required property int modelData
                        anchors.centerIn: parent
                        width: 28
                        height: 6
                        radius: 3
                        rotation: modelData
                        color: "white"
                    }
                }
            }
        }
    }
}
