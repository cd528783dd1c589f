pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The game screen's list of the room's players: its button after the table's corner buttons,
// and the sheet that slides in from the left while the "pDetails" flag is on. A row opens
// that player's profile; a press beside the open sheet closes it, as its close button does.
// Sheet and veil end above the action panel's buttons, which stay bright and pressable on
// the player's turn.
Item {
    id: root
    required property C.Node screen
    required property PlayerDetailPanel panel
    required property YouPanelManager turn
    // The animation flags as plain values: the flags are named at run time.
    readonly property var flags: panel.animator.flags
    readonly property bool open: flags.pDetails === true
    // The top of the action panel's row of buttons, less a gap.
    readonly property real turnTop: World.height - 16 - Theme.actionButtonHeight - 14
    visible: screen.shown

    IconButton {
        objectName: "playerDetailsButton"
        control: root.panel.playerDetailBtn
        icon: "friends"
        // After the table's leave, similar-table and hand-history buttons: at the right edge it
        // lay over the open raise panel's "−" button and took its presses.
        x: 20 + 3 * (Theme.tableButtonSize + 14)
        y: 16
        width: Theme.tableButtonSize
        height: Theme.tableButtonSize
        visible: control.shown && !root.open
    }
    Rectangle {
        objectName: "playerDetailsVeil"
        width: parent.width
        height: root.turn.effectiveShown ? root.turnTop : parent.height
        visible: root.open || sheet.x + sheet.width > 0
        color: Theme.veil
        opacity: root.open ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: Theme.slideMs } }
        MouseArea {
            anchors.fill: parent
            enabled: root.open
            onClicked: root.panel.playerDetailBackBtn.press()
        }
    }
    ArtPanel {
        id: sheet
        objectName: "playerDetailsSheet"
        title: "Players"
        width: 440
        // Under the corner buttons, on the left of the board.
        y: 16 + Theme.tableButtonSize + 14
        height: root.turnTop - y
        x: root.open ? 16 : -width - 16
        visible: root.panel.effectiveShown && (root.open || x + width > 0)
        Behavior on x { NumberAnimation { duration: Theme.slideMs; easing.type: Easing.OutCubic } }

        MouseArea {
            anchors.fill: parent // presses on the sheet stay on it
        }
        IconButton {
            objectName: "playerDetailsClose"
            control: root.panel.playerDetailBackBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 10
            y: -10
        }
        SocialList {
            objectName: "playerDetailsList"
            x: 26
            y: 66
            width: parent.width - 2 * x
            height: parent.height - y - 30
            rows: root.panel.playerDetailsObjects
            emptyText: "Looking for the players at this table…"
            delegate: SocialRow {
                id: playerRow
                readonly property PlayerDetailsRow entry: playerRow.row as PlayerDetailsRow
                objectName: "playerDetailsRow"
                action: entry ? entry.PlayerBtn : null
                avatar: entry ? entry.PlayerImg : null
                name: entry ? entry.PlayerName : null
                playerId: entry ? entry.chTxt : null
                Accessible.name: entry ? entry.PlayerName.text + ", " + entry.PlayerChips.text + " chips" : ""
                Row {
                    spacing: 6
                    DrawnCoin {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26
                        height: 26
                        markFont: Theme.smallBoldFont
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: playerRow.entry ? playerRow.entry.PlayerChips.text : ""
                        color: Theme.balanceText
                        font: Theme.nameFont
                    }
                }
            }
        }
    }
}
