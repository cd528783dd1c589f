import QtQuick
import Felt

// The name of the local player's best hand so far, in a pill over their two cards.
Item {
    id: root
    required property HandStrength label

    visible: label.effectiveShown && label.text.length > 0

    Rectangle {
        objectName: "handStrength"
        readonly property point cards: TableLayout.seat(0).cardParent
        width: text.implicitWidth + 36
        height: 36
        radius: height / 2
        x: World.stageX(cards.x, width) + 48
        y: World.stageY(cards.y, height) - 62
        color: Theme.pill
        border.color: Theme.goldEdge
        border.width: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: "Your hand: " + root.label.text
        Text {
            id: text
            objectName: "handStrengthText"
            anchors.centerIn: parent
            text: root.label.text
            color: Theme.balanceText
            font: Theme.actionAmountFont
        }
    }
}
