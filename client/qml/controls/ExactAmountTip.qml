import QtQuick
import Felt

// Pressing and holding a shortened chip amount ("1.27M") shows the exact amount above it
// until the finger lifts. It fills the amount it explains and draws nothing until held.
Item {
    id: tip
    required property string exact

    anchors.fill: parent
    TapHandler {
        id: hold
        enabled: tip.exact.length > 0
        longPressThreshold: 0.35
        onLongPressed: bubble.visible = true
        onPressedChanged: if (!pressed) bubble.visible = false
    }
    Rectangle {
        id: bubble
        objectName: "exactAmountTip"
        visible: false
        z: 1
        width: exactText.implicitWidth + 28
        height: exactText.implicitHeight + 12
        radius: height / 2
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.top
        anchors.bottomMargin: 6
        color: Theme.navyDeep
        border.width: 2
        border.color: Theme.gold
        Text {
            textFormat: Text.PlainText
            id: exactText
            anchors.centerIn: parent
            text: tip.exact
            color: Theme.balanceText
            font: Theme.badgeFont
        }
        Accessible.role: Accessible.ToolTip
        Accessible.name: tip.exact
    }
}
