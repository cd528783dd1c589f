import QtQuick
import Felt
import Felt.Controls

// One toast: a dark pill with a gold edge, placed and faded by its rectangle.
Item {
    id: view
    required property ToastMessage toast
    readonly property Node rect: toast.toastMessageTransform
    visible: toast.effectiveShown

    Rectangle {
        objectName: "toastPill"
        width: Math.min(message.implicitWidth, 860) + 72
        height: message.height + 30
        x: World.stageX(view.rect.position.x, width)
        y: World.stageY(view.rect.position.y, height)
        opacity: view.rect.opacity
        radius: height / 2
        color: "#eb101a16"
        border.width: 2
        border.color: "#c9a44c"

        Text {
            id: message
            anchors.centerIn: parent
            width: Math.min(implicitWidth, 860)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: view.toast.toastText.text
            color: "#fff6dc"
            font.pixelSize: 26
        }
    }
}
