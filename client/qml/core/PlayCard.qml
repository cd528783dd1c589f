pragma ComponentBehavior: Bound
import QtQuick
import Felt

// The menu's play card: the game, the quick seat at the recommended stake, one tile per
// stake that seats the player at once, and PLAY, which opens the lobby. The stake tiles are
// the lobby's menu tiles in the order it names them; the last of them is the recommended one.
BorderImage {
    id: card
    required property MenuScreenManager manager
    required property LobbyManager lobby
    readonly property var tiles: lobby.menuPlayTiles
    readonly property int stakeCount: tiles.length - 1

    source: Theme.nineSliceArt + "ui/panel"
    border { left: Theme.panelBorder; right: Theme.panelBorder; top: Theme.panelBorder; bottom: Theme.panelBorder }

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 28
        width: 260
        height: width * 620 / 1200
        source: Theme.art + "table/table_0.svg"
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        Accessible.ignored: true
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        y: 166
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Theme.px(26)
        text: "Texas Hold'em"
        color: Theme.gold
        font: Theme.playTitleFont
        style: Text.Raised
        styleColor: Theme.captionShadow
    }

    // The recommended table: one press seats the player.
    ButtonView {
        id: quickSeat
        objectName: "quickSeatTile"
        control: card.tiles[card.stakeCount]
        anchors.horizontalCenter: parent.horizontalCenter
        y: 232
        width: parent.width - 60
        height: 64
        focusRadius: 18
        BorderImage {
            anchors.fill: parent
            source: Theme.nineSliceArt + "ui/button_gold"
            border { left: Theme.buttonBorder; right: Theme.buttonBorder; top: Theme.buttonBorder; bottom: Theme.buttonBorder }
            scale: quickSeat.down ? 0.96 : 1.0
            Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -2
                width: parent.width - 32
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.px(16)
                text: quickSeat.control && quickSeat.control.label ? quickSeat.control.label.text : ""
                color: Theme.textOnGold
                font: Theme.tileFont
                Accessible.ignored: true
            }
        }
    }

    // A tile per stake, named by its buy-in.
    Grid {
        objectName: "stakeTiles"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 312
        columns: 3
        spacing: 12
        Repeater {
            model: card.stakeCount
            delegate: ButtonView {
                id: stake
                required property int index
                objectName: "stake" + control.objectName
                control: card.tiles[index]
                width: (card.width - 60 - 2 * 12) / 3
                height: 54
                focusRadius: 14
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    gradient: Theme.feltCard
                    border.width: Theme.edgeWidth
                    border.color: Theme.goldEdge
                    scale: stake.down ? 0.95 : 1.0
                    Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        width: parent.width - 16
                        horizontalAlignment: Text.AlignHCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Theme.px(16)
                        text: stake.control.label ? stake.control.label.text : ""
                        color: Theme.gold
                        font: Theme.tileFont
                        style: Text.Raised
                        styleColor: Theme.captionShadow
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    // PLAY opens the lobby, where every stake is explained.
    ButtonView {
        id: play
        objectName: "playTile"
        control: card.manager.playBtn
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 36
        width: 320
        height: 84
        focusRadius: 24
        BorderImage {
            anchors.fill: parent
            source: Theme.nineSliceArt + "ui/button_green"
            border { left: Theme.buttonBorder; right: Theme.buttonBorder; top: Theme.buttonBorder; bottom: Theme.buttonBorder }
            scale: play.down ? 0.96 : 1.0
            Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -2
                text: card.manager.playBtn.label ? card.manager.playBtn.label.text.toUpperCase() : ""
                color: "white"
                style: Text.Raised
                styleColor: Theme.captionShadow
                font: Theme.titleFont
                Accessible.ignored: true
            }
        }
    }
}
