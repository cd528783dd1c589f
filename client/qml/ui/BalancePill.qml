import QtQuick
import Felt

// The chip balance as the menu shows it: a dark pill with a gold edge, a coin at its left end
// and the figure. The coin flight's balance copy draws the same pill over it.
Item {
    id: pill
    required property string figure
    property alias figureItem: figureText

    width: Theme.balanceWidth
    height: Theme.balanceHeight

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.balancePill
        border.width: Theme.edgeWidth
        border.color: Theme.gold
    }
    DrawnCoin {
        x: 6
        anchors.verticalCenter: parent.verticalCenter
        width: pill.height - 12
        height: width
        markFont: Theme.bigCoinMarkFont
    }
    Text {
        textFormat: Text.PlainText
        id: figureText
        anchors.centerIn: parent // the figure's centre is the balance's place: coins land there
        text: pill.figure
        color: Theme.balanceText
        font: Theme.balanceFont
    }
}
