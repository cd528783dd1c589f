import QtQuick
import Felt
import Felt.Controls as C

// The login screen's backdrop; its sign-in panels come with the account screens.
Item {
    id: login
    required property C.Node screen
    visible: screen.shown

    Image {
        anchors.fill: parent
        source: "qrc:/assets/table/bg_login.svg"
        sourceSize.width: World.width
        sourceSize.height: World.height
    }
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 70
        source: "qrc:/assets/logo/felt.svg"
        sourceSize.width: Theme.loginLogoWidth
        fillMode: Image.PreserveAspectFit
        Accessible.role: Accessible.Graphic
        Accessible.name: "Felt"
    }
}
