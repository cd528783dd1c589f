pragma ComponentBehavior: Bound
import QtQuick
import Felt

// A Sit & Go's sheets over the table: everything about the tournament (opened from its board),
// and the result once the local player's place is final. Drawn above the table's other views,
// so that their veils cover the corner row; on the player's turn the veils end above the action
// panel's buttons, which stay bright and pressable.
Item {
    id: root
    required property SitAndGoPanel panel
    required property YouPanelManager turn
    // The top of the action panel's row of buttons, less a gap, while it shows.
    readonly property real turnTop: World.height - 16 - Theme.actionButtonHeight - 14

    visible: panel.effectiveShown

    // The sheet: everything about the tournament at once.
    Item {
        anchors.fill: parent
        visible: root.panel.InfoPanel.effectiveShown
        ModalVeil {
            objectName: "sitAndGoVeil"
            anchors.fill: undefined
            width: parent.width
            height: root.turn.effectiveShown ? root.turnTop : parent.height
        }
        ArtPanel {
            objectName: "sitAndGoInfoSheet"
            title: "Sit & Go"
            anchors.centerIn: parent
            width: 560
            height: 440
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 66
                width: parent.width - 60
                spacing: 8
                Repeater {
                    model: [root.panel.LevelTxt, root.panel.NextLevelTxt, root.panel.PrizesTxt, root.panel.StatusTxt]
                    delegate: Text {
                        required property var modelData
                        textFormat: Text.PlainText
                        objectName: "sitAndGoInfoLine"
                        visible: text.length > 0
                        width: parent ? parent.width : 0
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: modelData.exactText.length > 0 ? modelData.exactText : modelData.text
                        color: Theme.text
                        font: Theme.noticeFont
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "sitAndGoInfoPlaces"
                    visible: text.length > 0
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.panel.PlacesTxt.text
                    color: Theme.textSoft
                    font: Theme.smallFont
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.panel.PlacesTxt.exactText.length > 0 ? root.panel.PlacesTxt.exactText : text
                }
            }
            ArtButton {
                objectName: "sitAndGoInfoCloseButton"
                control: root.panel.InfoCloseBtn
                kind: "grey"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 28
                width: 220
                height: 64
            }
        }
    }

    // The result: the local player's place and prize, and every place so far, until closed.
    Item {
        anchors.fill: parent
        visible: root.panel.ResultPanel.effectiveShown
        ModalVeil {
            objectName: "sitAndGoVeil"
            anchors.fill: undefined
            width: parent.width
            height: root.turn.effectiveShown ? root.turnTop : parent.height
        }
        ArtPanel {
            objectName: "sitAndGoResult"
            title: "Sit & Go"
            anchors.centerIn: parent
            width: 560
            height: 380
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 70
                width: parent.width - 60
                spacing: 10
                Text {
                    textFormat: Text.PlainText
                    objectName: "sitAndGoResultTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: root.panel.ResultTitle.text
                    color: Theme.gold
                    font: Theme.captionFont
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "sitAndGoResultBody"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: root.panel.ResultBody.text
                    color: Theme.text
                    font: Theme.noticeFont
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "sitAndGoPlaces"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.panel.PlacesTxt.text
                    color: Theme.textSoft
                    font: Theme.smallFont
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.panel.PlacesTxt.exactText.length > 0 ? root.panel.PlacesTxt.exactText : text
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 28
                spacing: 24
                ArtButton {
                    objectName: "sitAndGoWatchButton"
                    control: root.panel.ResultWatchBtn
                    kind: "grey"
                    width: 220
                    height: 64
                }
                ArtButton {
                    objectName: "sitAndGoLeaveButton"
                    control: root.panel.ResultLeaveBtn
                    kind: "red"
                    width: 220
                    height: 64
                }
            }
        }
    }
}
