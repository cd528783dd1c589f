import QtQuick
import Felt

// The name of the local player's best hand so far, in a pill beside their name plate, on
// the side their cards leave free.
Item {
    id: root
    required property HandStrength label

    visible: label.effectiveShown && label.text.length > 0

    Rectangle {
        objectName: "handStrength"
        readonly property point plate: TableLayout.seat(0).chipText
        width: text.implicitWidth + 36
        height: 36
        radius: height / 2
        x: World.stageX(plate.x, Theme.seatPlateShownWidth) - 12 - width
        y: World.stageY(plate.y, height)
        color: Theme.pill
        border.color: Theme.goldEdge
        border.width: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: "Your hand: " + root.label.text
        Text {
            textFormat: Text.PlainText
            id: text
            objectName: "handStrengthText"
            anchors.centerIn: parent
            text: root.label.text
            color: Theme.balanceText
            font: Theme.actionAmountFont
        }
    }
}
