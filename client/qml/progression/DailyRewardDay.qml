import QtQuick
import Felt

// One day of the daily reward: its background (claimed, claimable or locked), the day
// ribbon in its state's tint, the coin or the tick, the lock and the amount.
Item {
    id: day
    required property DailyRewardItem item
    readonly property bool claimable: item.background.source.indexOf("canclaim") >= 0
    readonly property color tint: item.ribbonDaysRibon.tint

    width: 144
    height: 180
    Accessible.role: Accessible.StaticText
    Accessible.name: item.ribonDaysText.text + ", " + item.ClaimedOrCoinText.text
                     + (item.Lock.shown ? ", locked" : "")

    // The claimable day glows and breathes.
    Rectangle {
        anchors.centerIn: parent
        width: parent.width + 22
        height: parent.height + 22
        radius: 26
        color: "transparent"
        border.width: 6
        border.color: Theme.gold
        visible: day.claimable
        // Drawn again at each 5 % of its breath (about 20 times a second), not at every frame.
        property real glow
        opacity: breath.running ? Math.round(glow * 20) / 20 : 1
        SequentialAnimation on glow {
            id: breath
            running: day.claimable && day.visible && PokerManager.ambientMotion
            loops: Animation.Infinite
            NumberAnimation { from: 0.35; to: 1.0; duration: 700; easing.type: Easing.InOutSine }
            NumberAnimation { from: 1.0; to: 0.35; duration: 700; easing.type: Easing.InOutSine }
        }
    }
    Image {
        anchors.fill: parent
        source: day.item.background.source.length > 0 ? Theme.art + day.item.background.source : ""
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        Accessible.ignored: true
    }
    Image {
        id: coin
        visible: day.item.CoinTypeIcon.shown
        anchors.horizontalCenter: parent.horizontalCenter
        y: 52
        width: 66
        height: 66
        source: Theme.art + "chips/coin.svg"
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        opacity: day.item.Lock.shown ? 0.55 : 1.0
        Accessible.ignored: true
    }
    Image {
        visible: day.item.TikCompleted.shown
        anchors.horizontalCenter: parent.horizontalCenter
        y: 50
        width: 70
        height: 70
        source: Theme.art + "icons/check.svg"
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        Accessible.ignored: true
    }
    Image {
        visible: day.item.Lock.shown
        x: coin.x + coin.width - 26
        y: coin.y + coin.height - 30
        width: 34
        height: 34
        source: Theme.art + "icons/lock.svg"
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        Accessible.ignored: true
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 18
        width: parent.width - 12
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 14
        text: day.item.ClaimedOrCoinText.text
        color: day.item.TikCompleted.shown ? Theme.textMuted : Theme.balanceText
        font: Theme.smallBoldFont
        style: Text.Raised
        styleColor: Theme.captionShadow
        Accessible.ignored: true
    }
    // The ribbon across the top edge, coloured by the day's tint over the gold ribbon art.
    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        y: -16
        width: 132
        height: 40
        Image {
            anchors.fill: parent
            source: Theme.art + "ui/day_ribbon.svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            Accessible.ignored: true
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 4
            radius: 10
            border.width: 2
            border.color: "#80ffffff"
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0.3 + 0.6 * day.tint.r, 0.3 + 0.6 * day.tint.g, 0.3 + 0.6 * day.tint.b, 1) }
                GradientStop { position: 1.0; color: Qt.rgba(0.08 + 0.45 * day.tint.r, 0.08 + 0.45 * day.tint.g, 0.08 + 0.45 * day.tint.b, 1) }
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: day.item.ribonDaysText.text
            color: "white"
            font: Theme.smallBoldFont
            style: Text.Raised
            styleColor: Theme.captionShadow
            Accessible.ignored: true
        }
    }
}
