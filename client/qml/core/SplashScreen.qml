import QtQuick
import Felt
import Felt.Controls as C

// The splash screen: the logo on the felt while the client starts.
Item {
    id: splash
    required property C.Node screen
    visible: screen.shown

    Image {
        anchors.fill: parent
        source: "qrc:/assets/table/bg_splash.svg"
        sourceSize.width: World.width
        sourceSize.height: World.height
    }
    Image {
        anchors.centerIn: parent
        source: "qrc:/assets/logo/felt.svg"
        sourceSize.width: Theme.logoWidth
        fillMode: Image.PreserveAspectFit
        Accessible.role: Accessible.Graphic
        Accessible.name: "Felt"
    }
}
