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
        width: Math.min(message.implicitWidth, Theme.toastMaxWidth) + 72
        height: message.height + 30
        x: World.stageX(view.rect.position.x, width)
        y: World.stageY(view.rect.position.y, height)
        opacity: view.rect.opacity
        radius: height / 2
        color: Theme.pill
        border.width: 2
        border.color: Theme.goldEdge
        Accessible.role: Accessible.StaticText
        Accessible.name: view.toast.toastText.text

        Text {
            textFormat: Text.PlainText
            id: message
            anchors.centerIn: parent
            width: Math.min(implicitWidth, Theme.toastMaxWidth)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: view.toast.toastText.text
            color: Theme.text
            font: Theme.bodyFont
        }
    }
}
