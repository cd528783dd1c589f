import QtQuick
import Felt

// One of the menu's feature tiles: the generated panel art with an icon and the control's
// caption; the whole tile is the press target.
ButtonView {
    id: tile
    required property string icon
    focusRadius: 30

    BorderImage {
        anchors.fill: parent
        source: Theme.nineSliceArt + "ui/panel"
        border { left: Theme.panelBorder; right: Theme.panelBorder; top: Theme.panelBorder; bottom: Theme.panelBorder }
        scale: tile.down ? 0.96 : 1.0
        Behavior on scale { NumberAnimation { duration: Theme.pressFeedbackMs } }

        Rectangle { // a soft glow behind the icon
            anchors.horizontalCenter: parent.horizontalCenter
            y: 22
            width: Theme.tileIconSize + 20
            height: width
            radius: width / 2
            color: Theme.tileGlow
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 32
            width: Theme.tileIconSize
            height: width
            source: Theme.art + "icons/" + tile.icon + ".svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 22
            width: parent.width - 36
            height: 32
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Theme.px(16)
            text: tile.control.label ? tile.control.label.text : ""
            color: Theme.text
            style: Text.Raised
            styleColor: Theme.captionShadow
            font: Theme.tileFont
            Accessible.ignored: true
        }
    }
}
