import QtQuick
import Felt
import Felt.Controls as C

// One quick bet of the raise panel: its share of the pot ("½ Pot") over the amount it would
// add; holding the amount shows it exact. A press sets the raise, as Half and Full do.
ButtonView {
    id: root
    required property C.Label amount

    width: 82
    height: 56
    Accessible.name: control.accessibleName + " " + amount.text
    Accessible.description: amount.exactText

    BorderImage {
        anchors.fill: parent
        source: Theme.nineSliceArt + "ui/button_green"
        border { left: Theme.buttonBorder; right: Theme.buttonBorder; top: Theme.buttonBorder; bottom: Theme.buttonBorder }
        scale: root.down ? 0.95 : 1.0
        Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }
        Column {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -2 // the art's face sits above its drop edge
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.control.label ? root.control.label.text : ""
                color: "white"
                style: Text.Raised
                styleColor: Theme.captionShadow
                font: Theme.badgeFont
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                // The button's width, not the text's own: a fitted text's own width follows
                // its size and would shrink it further.
                width: root.width - 8
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.px(14)
                text: root.amount.text
                color: Theme.balanceText
                style: Text.Raised
                styleColor: Theme.captionShadow
                font: Theme.badgeFont
                Accessible.ignored: true
            }
        }
    }
    ExactAmountTip {
        exact: root.amount.exactText
    }
}
