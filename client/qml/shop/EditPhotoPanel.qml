import QtQuick
import Felt

// The profile photo's editing panel: the photo as it is now, and the two ways to change
// it, from the gallery or with the camera; its close button.
Item {
    id: root
    required property ProfilePhoto photo
    visible: photo.editPhotoPanel.effectiveShown

    ModalVeil {}
    ArtPanel {
        objectName: "editPhotoPanel"
        title: "Profile Photo"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 20
        width: 640
        height: 470

        IconButton {
            objectName: "editPhotoClose"
            control: root.photo.editPhotoCloseBtn
            icon: "close"
            kind: "red"
            x: parent.width - width + 14
            y: -14
        }
        PhotoWell {
            objectName: "editPhoto"
            picture: root.photo.editRawImage
            anchors.horizontalCenter: parent.horizontalCenter
            y: 76
            width: 220
            height: 220
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 44
            spacing: 28
            IconCaptionButton {
                objectName: "pickImageButton"
                control: root.photo.pickImageBtn
                icon: "gallery"
                kind: "blue"
            }
            IconCaptionButton {
                objectName: "takePictureButton"
                control: root.photo.takePictureBtn
                icon: "camera"
                kind: "green"
            }
        }
    }
}
