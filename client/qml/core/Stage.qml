import QtQuick
import Felt

// The world of the layout: every screen and overlay under "Canvas", in world units.
Item {
    id: stage
    width: World.width
    height: World.height
    clip: true

    SplashScreen {
        anchors.fill: parent
        screen: PokerManager.splashScreen
    }
    LoginScreen {
        anchors.fill: parent
        screen: PokerManager.LoginScreen
    }
    LoadingOverlay {
        anchors.fill: parent
        overlay: PokerManager.loadingScreenManager
    }
    // Dialogs, toasts, notices and coins draw above everything else.
    UiLayer {
        anchors.fill: parent
        canvas: PokerManager.Canvas
    }
}
