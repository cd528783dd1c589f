import QtQuick
import Felt.Controls as C

// The splash screen: the logo on the felt while the client starts.
Item {
    id: splash
    required property C.Node screen
    visible: screen.shown

    Image {
        anchors.fill: parent
        source: "qrc:/assets/table/bg_splash.svg"
        sourceSize: Qt.size(1280, 720)
    }
    Image {
        anchors.centerIn: parent
        source: "qrc:/assets/logo/felt.svg"
        sourceSize.width: 640
        fillMode: Image.PreserveAspectFit
    }
}
