import QtQuick
import Felt

// One article of the shop as a card: its picture (a chip stack with the pack's chips, a
// frame, an avatar) and its price on a gold button. A press anywhere on the card buys it.
ButtonView {
    id: card
    required property ShopItem item
    readonly property int kind: item.itemType // 0 chips, 1 frame, 2 avatar

    objectName: item.itemId
    control: item.ItemButton
    width: 200
    height: 380
    focusRadius: 24

    Item {
        anchors.fill: parent
        scale: card.down ? 0.96 : 1.0
        Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }

        Rectangle {
            anchors.fill: parent
            radius: 22
            gradient: Theme.nightCard
            border.width: 2
            border.color: Theme.goldEdge
        }
        Rectangle { // the glow the article stands in
            anchors.horizontalCenter: parent.horizontalCenter
            y: 30
            width: 160
            height: 160
            radius: width / 2
            color: Theme.tileGlow
        }
        Rectangle { // the empty seat a frame is shown around
            anchors.centerIn: picture
            visible: card.kind === 1
            width: picture.width / Theme.frameOverAvatar - 8
            height: width
            radius: width / 2
            color: Theme.navy
        }
        Image {
            id: picture
            objectName: "shopItemImage"
            anchors.horizontalCenter: parent.horizontalCenter
            y: card.kind === 0 ? 34 : card.kind === 1 ? 22 : 28
            width: card.kind === 0 ? 152 : card.kind === 1 ? 176 : 164
            height: width
            visible: card.item.ItemImage.shown
            source: card.item.ItemImage.source
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            fillMode: Image.PreserveAspectFit
            Accessible.ignored: true
        }
        Column { // centred between the picture and the price
            id: caption
            readonly property real above: picture.y + picture.height
            anchors.horizontalCenter: parent.horizontalCenter
            y: above + (price.y - above - height) / 2
            spacing: 2
            Text {
                textFormat: Text.PlainText
                objectName: "shopItemReward"
                anchors.horizontalCenter: parent.horizontalCenter
                width: card.width - 20
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.px(20)
                visible: card.item.RewardTxt.text.length > 0
                text: card.item.RewardTxt.text
                color: Theme.balanceText
                font: Theme.balanceFont
                style: Text.Raised
                styleColor: Theme.captionShadow
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: card.kind === 0 ? "CHIPS" : card.kind === 1 ? "FRAME" : "AVATAR"
                color: card.kind === 0 ? Theme.textMuted : Theme.textSoft
                font: card.kind === 0 ? Theme.smallBoldFont : Theme.captionFont
            }
        }
        BorderImage { // the price, drawn as the gold buy button
            id: price
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            width: parent.width - 32
            height: 66
            source: Theme.nineSliceArt + "ui/button_gold"
            border { left: Theme.buttonBorder; right: Theme.buttonBorder; top: Theme.buttonBorder; bottom: Theme.buttonBorder }
            Text {
                textFormat: Text.PlainText
                objectName: "shopItemPrice"
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -2
                text: card.item.PriceTxt.text
                color: Theme.textOnGold
                font: Theme.captionFont
            }
        }
    }
}
