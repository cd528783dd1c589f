import QtQuick
import Felt

// A button drawn with the generated button art (green, gold, blue, red or grey) and its
// control's caption, over the shared button view.
ButtonView {
    id: root
    property string kind: "green"
    property font font: Theme.captionFont
    property color textColor: kind === "gold" ? Theme.textOnGold : "white"

    width: Theme.buttonWidth
    height: Theme.buttonHeight

    BorderImage {
        anchors.fill: parent
        source: Theme.nineSliceArt + "ui/button_" + root.kind
        border { left: Theme.buttonBorder; right: Theme.buttonBorder; top: Theme.buttonBorder; bottom: Theme.buttonBorder }
        scale: root.down ? 0.95 : 1.0
        opacity: root.enabled ? 1.0 : 0.5
        Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }

        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -2 // the art's face sits above its drop edge
            width: parent.width - 2 * Theme.buttonCaptionInset
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: root.control && root.control.label ? root.control.label.text : ""
            color: root.textColor
            style: Text.Raised
            styleColor: Theme.captionShadow
            font: root.font
            Accessible.ignored: true
        }
    }
}
