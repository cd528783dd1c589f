pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Felt
import Felt.Controls as C

// The hand history over the game screen: the last hands the player took part in, newest
// first, each with its time, the player's cards, the winner and the player's result; a
// row's button replays that hand one street at a time. On the player's turn the sheet and
// its veil end above the action panel's buttons, which stay bright and pressable. The kept
// hands, or the one on show, go to a file the player picks in the Open Hand History format:
// the picker is the desktop's own where it has one, else Qt's, drawn in the window.
Item {
    id: root
    required property HandHistoryPanel panel
    required property YouPanelManager turn
    // The top of the action panel's row of buttons, less a gap, while it shows.
    readonly property real turnTop: World.height - 16 - Theme.actionButtonHeight - 14

    objectName: "handHistory"
    visible: panel.effectiveShown

    ModalVeil {
        objectName: "handHistoryVeil"
        anchors.fill: undefined
        width: parent.width
        height: root.turn.effectiveShown ? root.turnTop : parent.height
    }

    ArtPanel {
        id: sheet
        objectName: "handHistorySheet"
        title: root.panel.TitleTxt.text
        width: Math.min(parent.width - 80, 980)
        // Under the corner buttons on the player's turn, else in the middle.
        height: root.turn.effectiveShown ? root.turnTop - y : Math.min(parent.height - 90, 600)
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.turn.effectiveShown ? 16 + Theme.tableButtonSize + 14 : (parent.height - 600) / 2 + 20

        ArtButton {
            objectName: "handHistoryExportAll"
            control: root.panel.ExportAllBtn
            kind: "gold"
            font: Theme.actionFont
            x: 24
            y: 12
            width: 190
            height: 50
        }
        Text {
            objectName: "handHistoryExportStatus"
            visible: root.panel.ExportStatusTxt.effectiveShown
            x: 34
            y: parent.height - 33
            width: parent.width - 2 * x
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            text: root.panel.ExportStatusTxt.text
            color: Theme.balanceText
            font: Theme.smallBoldFont
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        IconButton {
            objectName: "handHistoryClose"
            control: root.panel.CloseBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 10
            y: -10
        }

        // ---- The list
        SocialList {
            objectName: "handHistoryList"
            x: 34
            y: 70
            width: parent.width - 2 * x
            height: parent.height - y - 34
            visible: root.panel.HandList.content.effectiveShown
            rows: root.panel.HandList
            emptyText: root.panel.EmptyTxt.text
            delegate: RowView {
                id: handRow
                readonly property HandRow entry: handRow.row as HandRow
                objectName: "handHistoryRow"
                width: ListView.view ? ListView.view.width : 0
                height: Theme.rowHeight
                action: entry ? entry.ReplayBtn : null
                Accessible.name: entry ? entry.TimeTxt.text + ", " + entry.CardsTxt.text + ", "
                                         + entry.WinnerTxt.text + ", " + entry.ResultTxt.text : ""
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: Theme.rowCard
                    border.color: Theme.rowCardEdge
                    border.width: 2
                }
                Text {
                    textFormat: Text.PlainText
                    x: 22
                    width: 80
                    anchors.verticalCenter: parent.verticalCenter
                    text: handRow.entry ? handRow.entry.TimeTxt.text : ""
                    color: Theme.textMuted
                    font: Theme.smallBoldFont
                }
                Text {
                    textFormat: Text.PlainText
                    x: 100
                    width: 110
                    anchors.verticalCenter: parent.verticalCenter
                    text: handRow.entry ? handRow.entry.CardsTxt.text : ""
                    color: Theme.text
                    font: Theme.nameFont
                }
                Text {
                    textFormat: Text.PlainText
                    x: 220
                    width: parent.width - x - 370
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: handRow.entry ? handRow.entry.WinnerTxt.text : ""
                    color: Theme.textSoft
                    font: Theme.smallFont
                }
                Text {
                    textFormat: Text.PlainText
                    x: parent.width - 350
                    width: 180
                    horizontalAlignment: Text.AlignRight
                    anchors.verticalCenter: parent.verticalCenter
                    text: handRow.entry ? handRow.entry.ResultTxt.text : ""
                    color: handRow.entry && handRow.entry.won ? Theme.chipAmount : Theme.message
                    font: Theme.nameFont
                }
                ArtButton {
                    objectName: "handHistoryReplay"
                    control: handRow.entry ? handRow.entry.ReplayBtn : null
                    kind: "blue"
                    font: Theme.actionFont
                    width: 140
                    height: 52
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        // ---- The replay of one hand
        Item {
            objectName: "handReplay"
            x: 34
            y: 66
            width: parent.width - 2 * x
            height: parent.height - y - 30
            visible: root.panel.ReplayView.effectiveShown

            Text {
                textFormat: Text.PlainText
                objectName: "replayStreet"
                text: root.panel.StreetTxt.text
                color: Theme.balanceText
                font: Theme.headerFont
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                textFormat: Text.PlainText
                objectName: "replayPot"
                anchors.right: parent.right
                text: root.panel.PotTxt.text
                color: Theme.text
                font: Theme.captionFont
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Row {
                id: cards
                y: 48
                spacing: 10
                Column {
                    spacing: 6
                    Text {
                        textFormat: Text.PlainText
                        text: "Your cards"
                        color: Theme.textMuted
                        font: Theme.smallBoldFont
                    }
                    Row {
                        spacing: 6
                        Repeater {
                            model: root.panel.OwnCards
                            delegate: Image {
                                required property C.Picture modelData
                                width: 72
                                height: 100
                                visible: modelData.effectiveShown
                                source: modelData.source
                                sourceSize.width: width * Theme.artScale
                                sourceSize.height: height * Theme.artScale
                                fillMode: Image.PreserveAspectFit
                                Accessible.ignored: true
                            }
                        }
                    }
                }
                Item {
                    width: 40
                    height: 1
                }
                Column {
                    spacing: 6
                    Text {
                        textFormat: Text.PlainText
                        text: "Board"
                        color: Theme.textMuted
                        font: Theme.smallBoldFont
                    }
                    Row {
                        spacing: 6
                        Repeater {
                            model: root.panel.BoardCards
                            delegate: Item {
                                id: boardSlot
                                required property C.Picture modelData
                                width: 72
                                height: 100
                                Rectangle { // an empty place while the street has not opened it
                                    anchors.fill: parent
                                    radius: 8
                                    color: "transparent"
                                    border.color: Theme.goldHairline
                                    border.width: 2
                                    visible: !boardSlot.modelData.effectiveShown
                                }
                                Image {
                                    anchors.fill: parent
                                    visible: boardSlot.modelData.effectiveShown
                                    source: boardSlot.modelData.source
                                    sourceSize.width: width * Theme.artScale
                                    sourceSize.height: height * Theme.artScale
                                    fillMode: Image.PreserveAspectFit
                                    Accessible.ignored: true
                                }
                            }
                        }
                    }
                }
            }
            SocialList {
                objectName: "replayLines"
                y: cards.y + cards.height + 18
                width: parent.width
                height: parent.height - y - 76
                spacing: 4
                rows: root.panel.ReplayLines
                delegate: Text {
                    textFormat: Text.PlainText
                    id: line
                    required property C.Node row
                    readonly property ReplayLineRow entry: line.row as ReplayLineRow
                    objectName: "replayLine"
                    width: ListView.view ? ListView.view.width : 0
                    text: entry ? entry.LineTxt.text : ""
                    color: Theme.text
                    font: Theme.bodyFont
                    elide: Text.ElideRight
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Text {
                textFormat: Text.PlainText
                objectName: "replayResult"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                text: root.panel.ResultTxt.text
                color: Theme.balanceText
                font: Theme.nameFont
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            Row {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                spacing: 10
                ArtButton {
                    objectName: "replayExport"
                    control: root.panel.ExportHandBtn
                    kind: "gold"
                    font: Theme.actionFont
                    width: 196
                    height: 60
                }
                ArtButton {
                    objectName: "replayBack"
                    control: root.panel.BackBtn
                    kind: "grey"
                    font: Theme.actionFont
                    width: 186
                    height: 60
                }
                ArtButton {
                    objectName: "replayPrev"
                    control: root.panel.PrevStreetBtn
                    kind: "blue"
                    font: Theme.actionFont
                    width: 176
                    height: 60
                }
                ArtButton {
                    objectName: "replayNext"
                    control: root.panel.NextStreetBtn
                    kind: "green"
                    font: Theme.actionFont
                    width: 150
                    height: 60
                }
            }
        }
    }

    FileDialog {
        id: exportDialog
        objectName: "handHistoryExportDialog"
        title: "Export hands"
        fileMode: FileDialog.SaveFile
        acceptLabel: "Save"
        defaultSuffix: "ohh"
        nameFilters: ["Open Hand History (*.ohh *.json)", "All files (*)"]
        currentFolder: root.panel.exportFolder
        selectedFile: root.panel.exportFile
        onAccepted: root.panel.exportTo(exportDialog.selectedFile)
        onRejected: root.panel.cancelExport()
    }
    Connections {
        target: root.panel.ExportPicker
        function onEffectiveShownChanged() {
            if (root.panel.ExportPicker.effectiveShown)
                exportDialog.open();
        }
    }
}
