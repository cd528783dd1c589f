pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The lobby: one tile per table category, named by its buy-in, and the back button. A
// tile leads on to the buy-in list.
Item {
    id: root
    required property LobbyManager lobby
    // The chip art grows with the stake.
    readonly property var stacks: ["small", "small", "medium", "large", "huge", "huge"]

    objectName: "lobby"
    visible: lobby.lobbiesPanel.effectiveShown

    ModalVeil {}
    ArtPanel {
        objectName: "lobbyPanel"
        title: "Lobby"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 60
        width: 1000
        height: 650

        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            y: 62
            text: "Pick the stakes you want to play."
            color: Theme.textSoft
            font: Theme.noticeFont
        }
        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 108
            columns: 3
            spacing: 22
            Repeater {
                model: root.lobby.lobbyCategoryTiles
                delegate: ButtonView {
                    id: tile
                    required property C.Button modelData
                    required property int index
                    objectName: "category" + modelData.objectName
                    control: modelData
                    width: 290
                    height: 190
                    focusRadius: 24
                    Rectangle {
                        anchors.fill: parent
                        radius: 24
                        gradient: Theme.feltCard
                        border.width: Theme.edgeWidth
                        border.color: Theme.goldEdge
                        scale: tile.down ? 0.96 : 1.0
                        Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 18
                            width: 92
                            height: 78
                            fillMode: Image.PreserveAspectFit
                            source: Theme.art + "chips/stack_" + root.stacks[tile.index] + ".svg"
                            sourceSize.width: width * Theme.artScale
                            sourceSize.height: height * Theme.artScale
                            Accessible.ignored: true
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 100
                            text: tile.modelData.label ? tile.modelData.label.text : ""
                            color: Theme.gold
                            font: Theme.stakeFont
                            style: Text.Raised
                            styleColor: Theme.captionShadow
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 148
                            text: "buy-in"
                            color: Theme.textSoft
                            font: Theme.smallFont
                        }
                    }
                }
            }
        }
        // The Sit & Go, when the server offers one: beside the back button, what it is above.
        Text {
            textFormat: Text.PlainText
            objectName: "sitAndGoInfo"
            visible: root.lobby.sitAndGoInfoTxt.effectiveShown
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 98
            width: parent.width - 80
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.lobby.sitAndGoInfoTxt.text
            color: Theme.textSoft
            font: Theme.smallFont
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 28
            spacing: 24
            ArtButton {
                objectName: "lobbyBackButton"
                control: root.lobby.lobbiesBackBtn
                kind: "grey"
                width: 200
                height: 64
            }
            ArtButton {
                objectName: "sitAndGoButton"
                visible: root.lobby.sitAndGoBtn.effectiveShown
                control: root.lobby.sitAndGoBtn
                kind: "gold"
                width: 280
                height: 64
            }
        }
    }
}
