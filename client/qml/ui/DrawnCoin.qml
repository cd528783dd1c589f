import QtQuick
import Felt

// A gold coin with a "$", drawn: the coin mark of the balance pill, and the flying coin when
// no coin picture is named.
Rectangle {
    property font markFont: Theme.coinMarkFont

    radius: width / 2
    border.width: 2
    border.color: Theme.coinEdge
    gradient: Theme.coinFace

    Rectangle {
        anchors.fill: parent
        anchors.margins: parent.width / 8
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: Theme.coinRing
    }
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: "$"
        color: Theme.coinEdge
        font: parent.markFont
    }
}
