import QtQuick
import Felt

// The world of the layout: every screen and overlay under "Canvas", in world units. The
// screens after the login are made when first shown.
Item {
    id: stage
    objectName: "stage"
    width: World.width
    height: World.height
    clip: true

    Binding {
        target: Theme
        property: "largeText"
        value: PokerManager.settingsPanelManager.largeTextToggle.isOn
    }

    SplashScreen {
        anchors.fill: parent
        screen: PokerManager.splashScreen
        splashManager: PokerManager.splashScreenManager
    }
    LoginScreen {
        anchors.fill: parent
        screen: PokerManager.LoginScreen
        form: PokerManager.loginScreenManager
        signInWindow: PokerManager.loginEmailWindow
        createWindow: PokerManager.loginEmailCreateWindow
    }
    LazyView {
        wanted: PokerManager.MenuScreen.shown
        MenuScreen {
            anchors.fill: parent
            screen: PokerManager.MenuScreen
            manager: PokerManager.menuScreenManager
            settings: PokerManager.settingsPanelManager
            chips: PokerManager.chipsTxt
            social: PokerManager.social
            shop: PokerManager.shop
            progression: PokerManager.progression
            lobby: PokerManager.lobby
        }
    }
    // The lobby and the buy-in list are the menu's: they show only over it.
    LazyView {
        wanted: PokerManager.lobby.lobbiesPanel.effectiveShown
        LobbyPanel {
            anchors.fill: parent
            lobby: PokerManager.lobby
        }
    }
    LazyView {
        wanted: PokerManager.lobby.buyInPanel.effectiveShown
        BuyInPanel {
            anchors.fill: parent
            panel: PokerManager.lobby.buyInPanel
        }
    }
    LazyView {
        wanted: PokerManager.lobby.noChipsPanel.effectiveShown
        NoChipsPanel {
            anchors.fill: parent
            lobby: PokerManager.lobby
        }
    }
    // The shop opens from the menu and from the buy-in list ("BUY CHIPS"): it draws in
    // front of both.
    LazyView {
        wanted: PokerManager.shop.inAppPanel.effectiveShown
        ShopPanel {
            anchors.fill: parent
            shop: PokerManager.shop
        }
    }
    LazyView {
        wanted: PokerManager.GameScreen.shown
        GameScreen {
            anchors.fill: parent
            screen: PokerManager.GameScreen
            table: PokerManager.table
            lobby: PokerManager.lobby
            progression: PokerManager.progression
            extras: PokerManager.tableExtras
        }
    }
    // The game screen's players list; the table itself is drawn beneath it.
    LazyView {
        wanted: PokerManager.GameScreen.shown
        PlayerDetailsView {
            anchors.fill: parent
            screen: PokerManager.GameScreen
            panel: PokerManager.social.playerDetailPanel
            turn: PokerManager.table.youPanel
        }
    }
    // Another player's profile opens over whichever screen is shown.
    LazyView {
        wanted: PokerManager.social.playerProfilePanel.effectiveShown
        PlayerProfileView {
            anchors.fill: parent
            panel: PokerManager.social.playerProfilePanel
            turn: PokerManager.table.youPanel
        }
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
