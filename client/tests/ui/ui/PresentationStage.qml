import QtQuick
import QtQuick.Window
import Felt
import Felt.Controls as C

// The stage for the presentation overlays: a felt backdrop with a menu bar and the player's
// balance, and the overlay layer bound to the canvas the test builds. The balance label is
// drawn where its node is in the world, as the menu draws it.
Window {
    id: root
    required property C.Node canvas
    required property C.Label balance

    width: World.width
    height: World.height
    visible: true
    color: Theme.window

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#0f5a3c" }
            GradientStop { position: 1.0; color: "#06281a" }
        }
    }
    Rectangle { // the table, for something to look at under the veils
        objectName: "felt"
        width: TableLayout.feltSize.width
        height: TableLayout.feltSize.height
        x: World.stageX(TableLayout.feltCenter.x, width)
        y: World.stageY(TableLayout.feltCenter.y, height)
        radius: height / 2
        color: "#5a3414"
        border.width: 6
        border.color: "#2e1907"
        Rectangle {
            anchors.fill: parent
            anchors.margins: 26
            radius: height / 2
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#1f8a58" }
                GradientStop { position: 1.0; color: "#11603c" }
            }
        }
    }
    Rectangle { // the menu bar
        width: parent.width
        height: 100
        color: "#cc07140e"
        Text {
            x: 40
            anchors.verticalCenter: parent.verticalCenter
            text: "FELT"
            color: Theme.gold
            font.pixelSize: 44
            font.bold: true
            font.letterSpacing: 6
        }
    }
    Repeater { // the seats' places and the board's cards, faintly
        model: TableLayout.seatCount
        Rectangle {
            required property int index
            readonly property point place: TableLayout.seat(index).anchor
            objectName: "seat"
            width: 96
            height: 96
            radius: width / 2
            x: World.stageX(place.x, width)
            y: World.stageY(place.y, height)
            color: "#30000000"
            border.width: 2
            border.color: "#40f2d27a"
        }
    }
    Repeater {
        model: TableLayout.boardCardCount
        Rectangle {
            required property int index
            readonly property point place: TableLayout.boardCard(index)
            width: TableLayout.boardCardSize.width
            height: TableLayout.boardCardSize.height
            radius: 6
            x: World.stageX(place.x, width)
            y: World.stageY(place.y, height)
            color: "transparent"
            border.width: 2
            border.color: "#30ffffff"
        }
    }
    BalancePill {
        objectName: "chipsDisplay"
        figure: root.balance.text
        figureItem.objectName: "chipsTxt"
        x: World.stageX(root.balance.position.x, width)
        y: World.stageY(root.balance.position.y, height)
    }

    UiLayer {
        anchors.fill: parent
        canvas: root.canvas
    }
}
