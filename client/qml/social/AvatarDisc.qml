import QtQuick
import Felt
import Felt.Controls as C

// A player's avatar picture in a gold ring, for the rows and headers of the social panels.
// The generated avatars are round, so the ring only has to frame them.
Rectangle {
    id: root
    required property C.Picture picture

    implicitWidth: Theme.socialAvatarSize
    implicitHeight: implicitWidth
    radius: width / 2
    color: Theme.avatarBack
    border.width: Theme.edgeWidth
    border.color: Theme.avatarRing
    visible: picture !== null && picture.shown

    Image {
        anchors.fill: parent
        anchors.margins: root.border.width
        visible: root.picture !== null && root.picture.source.length > 0
        source: root.picture ? root.picture.source : ""
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        fillMode: Image.PreserveAspectFit
        Accessible.ignored: true
    }
}
