import QtQuick
import Felt

// The note for a menu feature that is not open yet, with its OK button.
Item {
    id: root
    required property MenuScreenManager manager
    visible: manager.comingSoonPanel.effectiveShown

    ModalVeil {}
    ArtPanel {
        objectName: "comingSoonPanel"
        title: "Coming Soon"
        anchors.centerIn: parent
        width: 580
        height: 330

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 66
            width: 72
            height: 72
            source: Theme.art + "icons/clock.svg"
            sourceSize.width: width * Theme.artScale
            sourceSize.height: height * Theme.artScale
            Accessible.ignored: true
        }
        Text {
            objectName: "comingSoonText"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 152
            width: parent.width - 80
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.manager.comingSoonTxt.text
            color: Theme.text
            font: Theme.bodyFont
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ArtButton {
            objectName: "comingSoonOk"
            control: root.manager.comingSoonCloseBtn
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 36
            width: 200
            height: 66
        }
    }
}
