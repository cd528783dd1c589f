import QtQuick
import Felt.Controls as C

// The login screen's backdrop; its sign-in panels come with the account screens.
Item {
    id: login
    required property C.Node screen
    visible: screen.shown

    Image {
        anchors.fill: parent
        source: "qrc:/assets/table/bg_login.svg"
        sourceSize: Qt.size(1280, 720)
    }
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 70
        source: "qrc:/assets/logo/felt.svg"
        sourceSize.width: 460
        fillMode: Image.PreserveAspectFit
    }
}
