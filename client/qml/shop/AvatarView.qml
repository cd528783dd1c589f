pragma ComponentBehavior: Bound
import QtQuick
import Felt
import Felt.Controls as C

// One avatar view: the avatar picture with its frame visual drawn around it. The size is
// the avatar's; the frame reaches beyond it. The name is drawn by whoever places the view.
Item {
    id: root
    required property AvatarItem item
    visible: item.shown

    Image {
        objectName: "avatarImage"
        anchors.fill: parent
        visible: root.item.AvatarImage.shown && root.item.AvatarImage.source.length > 0
        source: root.item.AvatarImage.source
        sourceSize.width: width * Theme.artScale
        sourceSize.height: height * Theme.artScale
        Accessible.ignored: true
    }
    Repeater {
        model: root.item.AvatarFrameParent.childModel
        delegate: Image {
            required property C.Node node
            readonly property C.Picture frame: node as C.Picture
            anchors.centerIn: parent
            width: root.width * Theme.frameOverAvatar
            height: width
            visible: frame !== null && frame.shown
            source: frame ? frame.source : ""
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            Accessible.ignored: true
        }
    }
}
