import QtQuick
import Felt
import "../ui"

// The world of the layout: every screen and overlay under "Canvas", in world units.
Item {
    id: stage
    width: World.width
    height: World.height
    clip: true

    readonly property var manager: PokerManager

    SplashScreen {
        anchors.fill: parent
        screen: stage.manager.splashScreen
    }
    LoginScreen {
        anchors.fill: parent
        screen: stage.manager.LoginScreen
    }
    LoadingOverlay {
        anchors.fill: parent
        overlay: stage.manager.loadingScreenManager
    }
    // Dialogs, toasts, notices and coins draw above everything else.
    UiLayer {
        anchors.fill: parent
        canvas: stage.manager.Canvas
    }
}
