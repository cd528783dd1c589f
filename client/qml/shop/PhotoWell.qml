import QtQuick
import Felt

// A profile photo in a gold-edged well: the picture made at run time, cropped to the
// square, or a camera sign while there is none.
Rectangle {
    id: well
    required property TexturePicture picture
    readonly property bool hasPhoto: picture.shown && picture.source.length > 0

    radius: 24
    color: Theme.navyDeep
    border.width: Theme.edgeWidth
    border.color: Theme.goldEdge
    Accessible.role: Accessible.Graphic
    Accessible.name: hasPhoto ? "Profile photo" : "No profile photo"

    Image {
        anchors.fill: parent
        anchors.margins: 8
        visible: well.hasPhoto
        source: well.hasPhoto ? well.picture.source : ""
        fillMode: Image.PreserveAspectCrop
        smooth: true
        Accessible.ignored: true
    }
    Column {
        anchors.centerIn: parent
        visible: !well.hasPhoto
        spacing: 8
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(72, well.width * 0.4)
            height: width
            source: Theme.art + "icons/camera.svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            opacity: 0.5
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: "No photo yet"
            color: Theme.textMuted
            font: Theme.smallFont
        }
    }
}
