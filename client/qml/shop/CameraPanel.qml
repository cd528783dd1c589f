import QtQuick
import Felt

// The panel shown while a picture is chosen or taken, titled by which: a note until the
// picture arrives (or that none will), then the picture itself; its close button.
Item {
    id: root
    required property ProfilePhoto photo
    readonly property bool hasPicture: photo.planeCount > 0
    visible: photo.cameraScreenPanel.effectiveShown

    ModalVeil {
        color: Theme.veilDeep
    }
    ArtPanel {
        objectName: "cameraPanel"
        title: root.photo.cameraTitleTxt.text
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 20
        width: 620
        height: 480

        IconButton {
            objectName: "cameraClose"
            control: root.photo.cameraCloseBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 14
            y: -14
        }
        PhotoWell {
            objectName: "cameraPicture"
            visible: root.hasPicture
            picture: root.photo.editRawImage
            anchors.horizontalCenter: parent.horizontalCenter
            y: 70
            width: 300
            height: 300
        }
        Column {
            visible: !root.hasPicture
            anchors.centerIn: parent
            spacing: 18
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
                source: root.photo.cameraIcon.source
                sourceSize.width: width * Theme.artScale
                sourceSize.height: height * Theme.artScale
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                objectName: "cameraWaitingText"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 520
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: root.photo.cameraWaitingTxt.text
                color: Theme.text
                font: Theme.bodyFont
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Text {
            textFormat: Text.PlainText
            visible: root.hasPicture
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            text: "Your new profile photo"
            color: Theme.textSoft
            font: Theme.bodyFont
        }
    }
}
