pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// The game screen: the table with its five places, the pot, the cards, the win banner and
// labels, the balance, the leave and similar-table buttons, and the action panel. Key
// presses on it go to the action panel's shortcuts.
Item {
    id: game
    required property C.Node screen
    required property TableManager table
    required property LobbyManager lobby
    required property ProgressionManager progression
    required property TableExtras extras

    objectName: "gameScreen"
    visible: screen.shown
    focus: true
    onVisibleChanged: if (visible) game.forceActiveFocus()
    Keys.onPressed: (event) => event.accepted = game.table.youPanel.onShortcut(event.key)

    Image {
        anchors.fill: parent
        source: Theme.art + "table/bg_game.svg"
        sourceSize.width: World.width * Theme.artScale
        sourceSize.height: World.height * Theme.artScale
        Accessible.ignored: true
    }
    // The table picture the lobby chose for the room, its felt on the layout's felt.
    Image {
        objectName: "tableImage"
        readonly property size feltSize: TableLayout.feltSize
        visible: game.lobby.TableImage.effectiveShown && game.lobby.TableImage.source.length > 0
        width: feltSize.width * 1.2
        height: width * 620 / 1200
        x: World.stageX(TableLayout.feltCenter.x, width)
        y: World.stageY(TableLayout.feltCenter.y, height)
        source: game.lobby.TableImage.source
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        Accessible.ignored: true
    }

    // The pot: the chips in the middle and the amount on its board above them.
    Item {
        anchors.fill: parent
        visible: game.table.tableRoot.effectiveShown
        Image {
            objectName: "potChips"
            visible: game.table.potTextParent.effectiveShown && game.table.potText.text.length > 0
            width: 64
            height: 54
            x: World.stageX(game.table.potBoard.position.x, width)
            y: World.stageY(game.table.potBoard.position.y, height)
            source: Theme.art + "chips/stack_medium.svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            fillMode: Image.PreserveAspectFit
            Accessible.ignored: true
        }
        BorderImage {
            objectName: "pot"
            // A pot paid out to its last chip leaves the felt.
            visible: game.table.potTextParent.effectiveShown && game.table.potText.text.length > 0
            width: Math.max(170, potText.implicitWidth + 70)
            height: 46
            x: World.stageX(game.table.potTxtBoard.position.x, width)
            y: World.stageY(game.table.potTxtBoard.position.y, height)
            source: Theme.nineSliceArt + "ui/pot_plate"
            border { left: 28; right: 28; top: 20; bottom: 20 }
            Text {
                textFormat: Text.PlainText
                id: potText
                objectName: "potText"
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 14 // clear of the plate's chip
                text: "Pot " + game.table.potText.text
                color: Theme.balanceText
                font: Theme.potFont
            }
            ExactAmountTip {
                exact: game.table.potText.exactText
            }
            Accessible.role: Accessible.StaticText
            Accessible.name: potText.text
            Accessible.description: game.table.potText.exactText
        }
        // Each side pot apart, beside the board.
        Repeater {
            model: game.table.sidePotTxt
            delegate: BorderImage {
                id: sidePot
                required property C.Label modelData
                required property int index
                objectName: "sidePot" + index
                visible: modelData.effectiveShown && modelData.text.length > 0
                width: Math.max(150, sideText.implicitWidth + 66)
                height: 46
                x: World.stageX(modelData.position.x, width)
                y: World.stageY(modelData.position.y, height)
                source: Theme.nineSliceArt + "ui/pot_plate"
                border { left: 28; right: 28; top: 20; bottom: 20 }
                Text {
                    textFormat: Text.PlainText
                    id: sideText
                    anchors.centerIn: parent
                    anchors.horizontalCenterOffset: 12
                    text: "Side " + sidePot.modelData.text
                    color: Theme.balanceText
                    font: Theme.potFont
                }
                ExactAmountTip {
                    exact: sidePot.modelData.exactText
                }
                Accessible.role: Accessible.StaticText
                Accessible.name: "Side pot " + (sidePot.index + 1) + " " + sidePot.modelData.text
                Accessible.description: sidePot.modelData.exactText
            }
        }
    }

    // The winner being shown: a light round the seat's avatar, under the
    // cards and the seat.
    Rectangle {
        objectName: "winnerGlow"
        visible: game.table.winnerGlow.effectiveShown
        width: Theme.seatAvatarSize * Theme.frameOverAvatar + 22
        height: width
        radius: width / 2
        x: World.stageX(game.table.winnerGlow.position.x, width)
        y: World.stageY(game.table.winnerGlow.position.y, height)
        color: Theme.winnerGlow
        border.color: Theme.gold
        border.width: 5
        Accessible.role: Accessible.Indicator
        Accessible.name: "Winner"
    }
    // Every card on the table is a child of the pot, drawn in its sibling order, under the
    // seats; the layout places the hole cards clear of the avatars and their plates.
    Item {
        objectName: "cardLayer"
        anchors.fill: parent
        visible: game.table.potBoard.effectiveShown
        Repeater {
            model: game.table.potBoard.childModel
            delegate: Item {
                id: slot
                required property C.Node node
                anchors.fill: parent
                // The view the child names, as a repeater of one or none: Qt 6.4's Loader
                // cannot create components bound to this file's ids.
                Repeater {
                    model: slot.node.view === C.Node.PictureView ? 1 : 0
                    CardView {
                        card: slot.node as Card
                    }
                }
            }
        }
    }

    Repeater {
        model: game.table.Players
        delegate: SeatView {
            required property PlayerItem modelData
            required property int index
            anchors.fill: parent
            player: modelData
            place: index
        }
    }

    WinBanner {
        anchors.fill: parent
        node: game.table.winHandBg
        caption: game.table.winHandTxt
    }
    // Who won what with which hand, a line per share, on the felt under the board.
    Rectangle {
        objectName: "winCaption"
        readonly property C.Label label: game.table.winCaption
        visible: label.effectiveShown && label.text.length > 0
        width: captionText.width + 36
        height: captionText.implicitHeight + 12
        radius: 12
        x: World.stageX(label.position.x, width)
        y: World.stageY(label.position.y, 0)
        color: Theme.captionPlate
        border.color: Theme.goldHairline
        Text {
            textFormat: Text.PlainText
            id: captionText
            objectName: "winCaptionText"
            anchors.centerIn: parent
            // Between the side seats' cards: a longer line (a long name) is drawn smaller.
            width: Math.min(implicitWidth, Theme.winCaptionWidth)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.px(14)
            horizontalAlignment: Text.AlignHCenter
            text: parent.label.text
            color: Theme.winText
            font: Theme.winCaptionFont
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: captionText.text
    }
    // The pot's chips on their way to the winner's stack.
    Image {
        objectName: "winChips"
        visible: game.table.winChips.effectiveShown
        width: 64
        height: 54
        x: World.stageX(game.table.winChips.position.x, width)
        y: World.stageY(game.table.winChips.position.y, height)
        source: Theme.art + "chips/stack_medium.svg"
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        fillMode: Image.PreserveAspectFit
        Accessible.role: Accessible.Graphic
        Accessible.name: "Pot chips"
    }
    // The experience a hand earned rises from the local player's seat and fades.
    Text {
        textFormat: Text.PlainText
        id: xpEffect
        readonly property C.Label label: game.progression.xpAnimateTxt
        readonly property point seat: Qt.point(World.stageX(TableLayout.seat(0).anchor.x, width),
                                               World.stageY(TableLayout.seat(0).anchor.y, height) - 90)
        objectName: "xpEffect"
        visible: label.effectiveShown
        x: seat.x
        y: seat.y - rise
        property real rise: 0
        text: label.text
        color: Theme.winText
        font: Theme.winShareFont
        style: Text.Outline
        styleColor: Theme.textOnGold
        Accessible.role: Accessible.StaticText
        Accessible.name: label.text
        onVisibleChanged: if (visible) lift.restart()
        NumberAnimation {
            id: lift
            target: xpEffect
            property: "rise"
            from: 0
            to: 70
            duration: 2000
            easing.type: Easing.OutCubic
        }
        opacity: 1 - rise / 100
    }
    // The win labels fly from the pot's board to each winner's stack.
    Repeater {
        model: game.table.winShareTxt
        delegate: Text {
            textFormat: Text.PlainText
            required property C.Label modelData
            objectName: "winShare"
            visible: modelData.effectiveShown && modelData.text.length > 0
            x: World.stageX(modelData.position.x, width)
            y: World.stageY(modelData.position.y, height)
            opacity: modelData.opacity
            text: "+" + modelData.text
            color: Theme.winText
            font: Theme.winShareFont
            style: Text.Outline
            styleColor: Theme.textOnGold
            Accessible.role: Accessible.StaticText
            Accessible.name: "Won " + modelData.text
        }
    }

    // ---- The corners: leaving, a similar table, the balance
    Row {
        x: 20
        y: 16
        spacing: 14
        IconButton {
            objectName: "leaveRoomButton"
            control: game.lobby.leaveRoomBtn
            icon: "exit"
            kind: "red"
            width: Theme.tableButtonSize
            height: Theme.tableButtonSize
        }
        IconButton {
            objectName: "similarTableButton"
            control: game.lobby.similarTableBtn
            icon: "refresh"
            width: Theme.tableButtonSize
            height: Theme.tableButtonSize
        }
        IconButton {
            objectName: "handHistoryButton"
            control: game.extras.historyBtn
            icon: "clock"
            width: Theme.tableButtonSize
            height: Theme.tableButtonSize
        }
    }
    // Sitting out keeps the seat between hands without being dealt in: on the top row after
    // the table's four buttons, clear of the seats and of the odds by them.
    ArtButton {
        objectName: "sitOutButton"
        control: game.table.sitOutBtn
        kind: "blue"
        x: 20 + 4 * (Theme.tableButtonSize + 14)
        y: 16 + (Theme.tableButtonSize - height) / 2
        width: 230
        height: 50
        font: Theme.smallBoldFont
    }
    Column {
        x: parent.width - width - 20
        y: 16
        spacing: 4
        BalancePill {
            objectName: "tableBalance"
            width: 330
            height: 50
            figure: game.table.chipsTxt.text
            visible: game.table.chipsTxt.effectiveShown
            Accessible.role: Accessible.StaticText
            Accessible.name: "Chips " + game.table.chipsTxt.text
        }
        Text {
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.rightMargin: 16
            visible: game.lobby.nameTxt2.effectiveShown
            text: game.lobby.nameTxt2.text
            color: Theme.textMuted
            font: Theme.smallFont
        }
    }
    ArtButton {
        objectName: "joinRoomButton"
        control: game.lobby.joinRoomBtn
        anchors.horizontalCenter: parent.horizontalCenter
        y: World.stageY(TableLayout.potTxtBoard.y, height)
    }

    HandStrengthLabel {
        anchors.fill: parent
        label: game.extras.handStrength
    }
    OddsView {
        anchors.fill: parent
        odds: game.extras.odds
    }
    PreActionBar {
        anchors.fill: parent
        panel: game.extras.preActions
    }
    ActionPanel {
        anchors.fill: parent
        you: game.table.youPanel
    }
    SitAndGoView {
        anchors.fill: parent
        panel: game.table.sitAndGo
    }
    TableTalkView {
        anchors.fill: parent
        talk: game.extras.talk
        turn: game.table.youPanel
    }
    HandHistoryView {
        anchors.fill: parent
        panel: game.extras.historyPanel
        turn: game.table.youPanel
    }
    SitAndGoSheets {
        anchors.fill: parent
        panel: game.table.sitAndGo
        turn: game.table.youPanel
    }
}
