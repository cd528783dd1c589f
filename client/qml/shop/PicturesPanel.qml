pragma ComponentBehavior: Bound
import QtQuick
import Felt

// The client's own picture chooser, for a desktop without one: the newest pictures of the
// player's picture folders, a row each (a tap chooses it), and the close button.
Item {
    id: root
    required property ProfilePhoto photo

    objectName: "pictures"
    visible: photo.picturesPanel.effectiveShown

    ModalVeil {}
    ArtPanel {
        objectName: "picturesPanel"
        title: "Choose a Picture"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 60
        width: 820
        height: 640

        IconButton {
            objectName: "picturesClose"
            control: root.photo.picturesCloseBtn
            icon: "close"
            kind: "red"
            width: Theme.closeSize
            height: Theme.closeSize
            x: parent.width - width - 18
            y: 18
        }
        Text {
            textFormat: Text.PlainText
            objectName: "picturesNote"
            x: 44
            y: 66
            width: parent.width - 88
            elide: Text.ElideRight
            text: root.photo.picturesNoteTxt.text
            color: Theme.textMuted
            font: Theme.smallBoldFont
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        SocialList {
            objectName: "pictureFileList"
            x: 40
            y: 104
            width: parent.width - 80
            height: parent.height - y - 40
            rows: root.photo.pictureFiles
            spacing: 8
            delegate: RowView {
                id: line
                required property int index
                // The row the model gives RowView, as the picture row it is.
                readonly property PictureFileRow file: row as PictureFileRow
                objectName: "pictureFile" + index
                action: file.chooseBtn
                width: ListView.view ? ListView.view.width : 0
                height: Math.max(Theme.rowHeight, Theme.minimumTouchTarget / Theme.stageScale)
                Rectangle {
                    anchors.fill: parent
                    radius: 16
                    color: line.index % 2 === 0 ? Theme.nightEdge : "transparent"
                    border.width: 1
                    border.color: Theme.divider
                }
                Image {
                    id: thumb
                    x: 14
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44
                    source: Theme.art + "icons/gallery.svg"
                    sourceSize.width: width * Theme.artScale
                    sourceSize.height: height * Theme.artScale
                    Accessible.ignored: true
                }
                Column {
                    x: thumb.x + thumb.width + 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x - 16
                    Text {
                        width: parent.width
                        elide: Text.ElideMiddle
                        textFormat: Text.PlainText
                        text: line.file.nameTxt.text
                        color: Theme.text
                        font: Theme.noticeFont
                        Accessible.ignored: true
                    }
                    Text {
                        width: parent.width
                        elide: Text.ElideLeft
                        textFormat: Text.PlainText
                        text: line.file.folderTxt.text
                        color: Theme.textMuted
                        font: Theme.smallFont
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
