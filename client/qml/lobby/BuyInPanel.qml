pragma ComponentBehavior: Bound
import QtQuick
import Felt

// The buy-in list: a row per table with its buy-in, its two stakes and its button (start
// the game, or buy chips when the player cannot afford it), and the close button.
Item {
    id: root
    required property BuyInPanelManager panel

    objectName: "buyIn"
    visible: panel.effectiveShown

    ModalVeil {}
    ArtPanel {
        objectName: "buyInPanel"
        title: "Choose a Table"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 60
        width: 820
        height: 640

        IconButton {
            objectName: "buyInCloseButton"
            control: root.panel.closeBtn
            icon: "close"
            kind: "red"
            width: Theme.closeSize
            height: Theme.closeSize
            x: parent.width - width - 18
            y: 18
        }
        Row { // the column heads
            x: 70
            y: 66
            Text { textFormat: Text.PlainText; width: 200; text: "BUY-IN"; color: Theme.textMuted; font: Theme.smallBoldFont }
            Text { textFormat: Text.PlainText; width: 260; text: "BLINDS"; color: Theme.textMuted; font: Theme.smallBoldFont }
        }
        Column {
            id: rows
            x: 40
            y: 98
            width: parent.width - 80
            // A row stays a fingertip high on a small screen; the gaps give way to it.
            readonly property real rowHeight: Math.max(74, Theme.minimumTouchTarget / Theme.stageScale)
            spacing: Math.max(0, (6 * 82 - 6 * rowHeight) / 5)
            Repeater {
                model: root.panel.buyInItems
                delegate: RowView {
                    id: line
                    required property int index
                    // The row the model gives RowView, as the buy-in row it is.
                    readonly property BuyInItem entry: row as BuyInItem
                    objectName: "buyInRow" + index
                    action: entry.BuyInButton
                    width: parent ? parent.width : 0
                    height: rows.rowHeight
                    Rectangle {
                        anchors.fill: parent
                        radius: 16
                        color: line.index % 2 === 0 ? Theme.nightEdge : "transparent"
                        border.width: 1
                        border.color: Theme.divider
                    }
                    Row {
                        x: 30
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 10
                        DrawnCoin {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 34
                            height: 34
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "buyInText"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 146
                            text: line.entry.BuyInText.text
                            color: Theme.gold
                            font: Theme.captionFont
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "Buy-in " + text
                            Accessible.description: line.entry.BuyInText.exactText
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "stakeText"
                        x: 230
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.entry.StackText.text
                        color: Theme.text
                        font: Theme.bodyFont
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Blinds " + text
                        Accessible.description: line.entry.StackText.exactText
                    }
                    ArtButton {
                        objectName: "buyInButton" + line.index
                        control: line.entry.BuyInButton
                        kind: line.entry.ButtonText.text === "BUY CHIPS" ? "gold" : "green"
                        activeFocusOnTab: false // the row is the keyboard's stop
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 240
                        height: 60
                        font: Theme.tileFont
                    }
                }
            }
        }
    }
}
