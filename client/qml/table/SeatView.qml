pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// One place round the table, drawn at the layout's anchors: the avatar in its frame inside
// the turn-timer ring, the name and chip stack on a plate, the dealer button and the
// action badge with its amount. It covers the stage; each part places itself.
Item {
    id: seat
    required property PlayerItem player
    required property int place
    // The seat's centre on the stage.
    readonly property point anchor: Qt.point(World.stageX(player.position.x, 0), World.stageY(player.position.y, 0))
    readonly property TableSeat layout: TableLayout.seat(place)

    objectName: "seat" + place
    // Drawn while the seat shows a player, and between hands while it lingers until the
    // next hand's joins fill it again; a player who leaves fades out.
    visible: player.effectiveShown || player.lingering
    opacity: player.opacity

    TimerRing {
        timer: seat.player.TimerImg
        width: Theme.seatAvatarSize * Theme.frameOverAvatar
        height: width
        x: seat.anchor.x - width / 2
        y: seat.anchor.y - height / 2
    }
    TimerRing {
        objectName: "timeBankRing"
        timer: seat.player.TimeBankImg
        timeBank: true
        width: Theme.seatAvatarSize * Theme.frameOverAvatar
        height: width
        x: seat.anchor.x - width / 2
        y: seat.anchor.y - height / 2
    }
    ButtonView {
        id: avatar
        objectName: "avatar" + seat.place
        control: seat.player.AvatarButton
        width: Theme.seatAvatarSize
        height: width
        x: seat.anchor.x - width / 2
        y: seat.anchor.y - height / 2
        focusRadius: width / 2
        Accessible.name: seat.player.AvatarName.text

        // The picture's tint multiplies its colours: a dimmed disc over the avatar, and
        // the tint's alpha as its opacity (a waiting player is a faint shadow).
        Item {
            anchors.fill: parent
            opacity: seat.player.AvatarImage.tint.a
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.navyDeep
            }
            Image {
                objectName: "seatAvatarImage"
                anchors.fill: parent
                visible: seat.player.AvatarImage.source.length > 0
                source: seat.player.AvatarImage.source
                sourceSize.width: width * Theme.artScale
                sourceSize.height: height * Theme.artScale
                Accessible.ignored: true
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "black"
                readonly property color tint: seat.player.AvatarImage.tint
                opacity: 1 - Math.max(tint.r, tint.g, tint.b)
            }
        }
        Repeater {
            model: seat.player.AvatarFrameParent.childModel
            delegate: Image {
                required property C.Node node
                readonly property C.Picture frame: node as C.Picture
                anchors.centerIn: parent
                width: avatar.width * Theme.frameOverAvatar
                height: width
                visible: frame !== null && frame.shown && frame.source.length > 0
                source: frame ? frame.source : ""
                sourceSize.width: width * Theme.artScale
                sourceSize.height: height * Theme.artScale
                Accessible.ignored: true
            }
        }
    }

    // A player who keeps the seat without being dealt in, said across the avatar.
    Rectangle {
        objectName: "sitOut" + seat.place
        visible: seat.player.SitOutTxt.effectiveShown
        width: sitOutText.implicitWidth + 18
        height: sitOutText.implicitHeight + 6
        radius: height / 2
        x: seat.anchor.x - width / 2
        y: seat.anchor.y - height / 2
        color: Theme.navyDeep
        border.width: 2
        border.color: Theme.goldEdge
        Text {
            textFormat: Text.PlainText
            id: sitOutText
            anchors.centerIn: parent
            text: seat.player.SitOutTxt.text
            color: Theme.textSoft
            font: Theme.badgeFont
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: seat.player.AvatarName.text + " " + sitOutText.text
    }

    // The name and the chip stack, on a plate centred on the stack's anchor.
    BorderImage {
        id: plate
        objectName: "seatPlate" + seat.place
        // Larger text widens the plate and stacks the chips under the name; a stack too long
        // to fit at the smallest legible size widens it further.
        width: Math.max(Theme.seatPlateShownWidth, smallestStack.advanceWidth + 24)
        height: Math.max(Theme.seatPlateHeight, chipsText.y + chipsText.height + 4)
        x: World.stageX(seat.player.TotalChips.position.x, width)
        y: World.stageY(seat.player.TotalChips.position.y, height)
        source: Theme.nineSliceArt + "ui/name_plate"
        border { left: 18; right: 18; top: 18; bottom: 18 }
        Text {
            textFormat: Text.PlainText
            id: nameText
            objectName: "seatName" + seat.place
            anchors.horizontalCenter: parent.horizontalCenter
            y: 5
            width: parent.width - 20
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            visible: seat.player.AvatarName.effectiveShown || seat.player.lingering
            text: seat.player.AvatarName.text
            color: Theme.textSoft
            font: Theme.seatNameFont
        }
        Text {
            textFormat: Text.PlainText
            id: chipsText
            objectName: "seatChips" + seat.place
            anchors.horizontalCenter: parent.horizontalCenter
            y: nameText.y + nameText.height
            width: parent.width - 20
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.px(12)
            visible: seat.player.TotalChips.effectiveShown || seat.player.lingering
            text: seat.player.lingering ? seat.player.lingeringChips : seat.player.TotalChips.text
            color: Theme.balanceText
            font: Theme.seatChipsFont
        }
        TextMetrics {
            id: smallestStack
            font.pixelSize: chipsText.minimumPixelSize
            font.bold: true
            text: chipsText.text
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: seat.player.AvatarName.text + ", " + chipsText.text
    }

    Image {
        objectName: "dealer" + seat.place
        visible: seat.player.DealerIcon.effectiveShown && seat.player.DealerIcon.source.length > 0
        width: Theme.dealerSize
        height: width
        // Beside the avatar, on the side its cards leave free.
        x: World.stageX(seat.layout.dealer.x, width)
        y: World.stageY(seat.layout.dealer.y, height)
        source: seat.player.DealerIcon.source
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        Accessible.role: Accessible.Graphic
        Accessible.name: "Dealer"
    }

    // The action badge: the action's picture, and the amount under it when there is one.
    Item {
        id: badge
        objectName: "badge" + seat.place
        readonly property C.Node node: seat.player.BetChipsObj
        visible: node.effectiveShown
        width: Theme.badgeWidth
        height: Theme.badgeHeight
        x: World.stageX(node.position.x, width)
        y: World.stageY(node.position.y, height)
        opacity: node.opacity

        Image {
            objectName: "badgeIcon" + seat.place
            anchors.fill: parent
            visible: seat.player.BetIcon.effectiveShown && seat.player.BetIcon.source.length > 0
            source: seat.player.BetIcon.source
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            Accessible.ignored: true
        }
        BorderImage {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.bottom
            anchors.topMargin: 2
            width: Math.max(84, amount.implicitWidth + 48)
            height: 30
            visible: seat.player.BetChipsBackground.effectiveShown && amount.text.length > 0
            source: Theme.nineSliceArt + "ui/bet_plate"
            border { left: 22; right: 22; top: 14; bottom: 14 }
            Text {
                textFormat: Text.PlainText
                id: amount
                objectName: "badgeAmount" + seat.place
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 10 // clear of the plate's chip
                text: seat.player.BetChips.text
                color: Theme.balanceText
                font: Theme.badgeFont
            }
            ExactAmountTip {
                exact: seat.player.BetChips.exactText
            }
        }
        Accessible.role: Accessible.StaticText
        Accessible.name: seat.player.BetChips.text
        Accessible.description: seat.player.BetChips.exactText
    }
}
