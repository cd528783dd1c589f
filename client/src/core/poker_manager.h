#pragma once

#include "contracts/app_config.h"
#include "contracts/platform_services.h"
#include "contracts/request_sender.h"
#include "contracts/screens.h"
#include "contracts/table_seams.h"
#include "core/link.h"
#include "platform/picture_sources.h"
#include "platform/routine.h"
#include "wire/reply_records.h"

#include <QDateTime>
#include <QObject>
#include <QUrl>
#include <memory>

class AccountManager;
class AccountMenuBinding;
class GameScreenManager;
class GoogleSignIn;
class MenuScreenManager;
class SettingsPanelManager;
class SplashScreenManager;
class Animator;
class AudioManager;
class ConnectionMonitor;
class UIManager;
class Label;
class LoadingScreenManager;
class LoginEmailCreateWindow;
class LoginEmailWindow;
class LoginScreenManager;
class LobbyManager;
class ProgressionManager;
class ShopManager;
class SocialManager;
class TableExtras;
class TableManager;
class WindowAttention;
class MainThreadActions;
class Node;
class ServerLink;
class PanelStack;
class ShareSheet;
class Toggle;

/// @brief The application controller: the one object that owns the screens, the
/// connection, the presentation services and the subsystems, for the whole run.
///
/// It stays thin: it starts the application, switches screens, owns the connection (its
/// callbacks and the dispatch of received events are in ServerLink) and holds one object
/// per subsystem. Each subsystem owns its state and is handed only its seams (a
/// SubsystemContext and what else it names), never the controller.
class PokerManager : public QObject, public RequestSender
{
    Q_OBJECT
    Q_MOC_INCLUDE("account/login_screen_manager.h")
    Q_MOC_INCLUDE("core/loading_screen_manager.h")
    Q_MOC_INCLUDE("core/screen_managers.h")
    Q_MOC_INCLUDE("controls/label.h")
    Q_MOC_INCLUDE("lobby/lobby_manager.h")
    Q_MOC_INCLUDE("progression/progression_manager.h")
    Q_MOC_INCLUDE("social/social_manager.h")
    Q_MOC_INCLUDE("table/table_manager.h")
    Q_MOC_INCLUDE("table/table_extras.h")
    Q_MOC_INCLUDE("shop/shop_manager.h")
    Q_PROPERTY(Node *sceneRoot READ sceneRoot CONSTANT)
    Q_PROPERTY(Node *Canvas READ Canvas CONSTANT)
    Q_PROPERTY(Node *splashScreen READ splashScreen CONSTANT)
    Q_PROPERTY(Node *LoginScreen READ LoginScreen CONSTANT)
    Q_PROPERTY(Node *MenuScreen READ MenuScreen CONSTANT)
    Q_PROPERTY(Node *GameScreen READ GameScreen CONSTANT)
    Q_PROPERTY(LoadingScreenManager *loadingScreenManager READ loadingScreenManager CONSTANT)
    Q_PROPERTY(SplashScreenManager *splashScreenManager READ splashScreenManager CONSTANT)
    Q_PROPERTY(GameScreenManager *gameScreenManager READ gameScreenManager CONSTANT)
    Q_PROPERTY(MenuScreenManager *menuScreenManager READ menuScreenManager CONSTANT)
    Q_PROPERTY(SettingsPanelManager *settingsPanelManager READ settingsPanelManager CONSTANT)
    Q_PROPERTY(LoginScreenManager *loginScreenManager READ loginScreenManager CONSTANT)
    Q_PROPERTY(LoginEmailWindow *loginEmailWindow READ loginEmailWindow CONSTANT)
    Q_PROPERTY(LoginEmailCreateWindow *loginEmailCreateWindow READ loginEmailCreateWindow CONSTANT)
    Q_PROPERTY(Label *chipsTxt READ chipsTxt CONSTANT)
    Q_PROPERTY(Node *dailyBonusPanel READ dailyBonusPanel CONSTANT)
    Q_PROPERTY(LobbyManager *lobby READ lobby CONSTANT)
    Q_PROPERTY(ProgressionManager *progression READ progression CONSTANT)
    Q_PROPERTY(SocialManager *social READ social CONSTANT)
    Q_PROPERTY(TableManager *table READ table CONSTANT)
    Q_PROPERTY(TableExtras *tableExtras READ tableExtras CONSTANT)
    Q_PROPERTY(ShopManager *shop READ shop CONSTANT)
    /// Whether the player can see the client (the app's AppForeground).
    Q_PROPERTY(bool inFront READ inFront NOTIFY inFrontChanged)
    /// Whether what animates for ever runs: in front, unless the player turned on "Less
    /// Motion" in the settings.
    Q_PROPERTY(bool ambientMotion READ ambientMotion NOTIFY ambientMotionChanged)

public:
    /// The state of the connection as the start-up and the status callbacks keep it.
    struct ConnectionState
    {
        bool isConnected = false;
        bool connectionFailed = false;
        /// The local time of the last contact with the server.
        QDateTime previousTime2;
    };

    /// The back key's double-press window.
    struct BackKey
    {
        double backPressedTime = 0;
        double doublePressDelay = 2;
    };

    /// The settings panel's controls.
    struct Settings
    {
        SettingsPanelManager *SettingsPanel = nullptr;
        /// Taken from SettingsPanel by the start-up.
        Animator *settingAnimator = nullptr;
        Toggle *muteAllToggle = nullptr;
        Node *rulesPanel = nullptr;
    };

    /// Creation: the first controller becomes Instance(); a second one builds nothing but
    /// its scene, is destroyed later (from the event loop) and never starts.
    /// @p googleSignIn is the Google service to use; without one the controller makes the
    /// desktop's own (the system browser and the credential store); likewise for the
    /// gallery and the camera in @p pictureSources, and the window's attention request in
    /// @p attention.
    PokerManager(PlatformServices services, AppConfig config, LinkFactory makeLink, QObject *parent = nullptr,
        GoogleSignIn *googleSignIn = nullptr, PictureSources pictureSources = {},
        WindowAttention *attention = nullptr);
    ~PokerManager() override;

    [[nodiscard]] static PokerManager *Instance();

    /// Starts the start-up routine ShowInitialActivity. Does nothing on a controller that
    /// did not become Instance().
    void Start();
    /// The server address to use instead of the configured one (the --server option).
    void setServerOverride(const QUrl &address) { serverOverride_ = address; }
    /// The client went to the background (false) or came back (true).
    void setInFront(bool inFront);
    [[nodiscard]] bool inFront() const { return inFront_; }
    [[nodiscard]] bool ambientMotion() const { return ambientMotion_; }

    void LoadMenuScene() { screens_.LoadMenuScene(); }
    void LoadGameScene() { screens_.LoadGameScene(); }
    void LoadLoginScene() { screens_.LoadLoginScene(); }

    /// Closes and releases the connection without blocking: every callback is removed
    /// first, so a close reports nothing as a lost connection. @p done runs once it is
    /// closed (at once when there is no connection); a failing close is logged.
    void Disabled2(std::function<void()> done = {});

    /// The keep-alive: only the time of last contact changes.
    void OnContinueSocketsConnected(const std::optional<wire::NoRecord> &record = {});
    /// A request the server turned down: its message as a toast, and no more waiting for the
    /// reply that will not come.
    void OnRefusedConnected(const std::optional<wire::Refused> &record);
    /// "Connection Error": shown when the tenth reconnection attempt begins; both buttons
    /// quit, a press on the background only closes it.
    void ShowConnectionErrorDialog();

    [[nodiscard]] const PlatformServices &services() const { return services_; }
    [[nodiscard]] const AppConfig &config() const { return config_; }
    [[nodiscard]] bool isRunning() const { return started_; }
    /// The address the start-up routine connects to.
    [[nodiscard]] QUrl serverAddress() const;

    // The scene
    [[nodiscard]] Node *sceneRoot() const { return sceneRoot_; }
    [[nodiscard]] Node *Canvas() const { return screens_.Canvas; }
    [[nodiscard]] Node *splashScreen() const { return screens_.splashScreen; }
    [[nodiscard]] Node *LoginScreen() const { return screens_.LoginScreen; }
    [[nodiscard]] Node *MenuScreen() const { return screens_.MenuScreen; }
    [[nodiscard]] Node *GameScreen() const { return screens_.GameScreen; }
    [[nodiscard]] LoadingScreenManager *loadingScreenManager() const { return loadingScreenManager_; }
    [[nodiscard]] const Settings &settings() const { return settings_; }
    [[nodiscard]] SplashScreenManager *splashScreenManager() const { return splashScreenManager_; }
    [[nodiscard]] GameScreenManager *gameScreenManager() const { return gameScreenManager_; }
    [[nodiscard]] MenuScreenManager *menuScreenManager() const { return menuScreenManager_; }
    [[nodiscard]] SettingsPanelManager *settingsPanelManager() const { return settings_.SettingsPanel; }
    [[nodiscard]] LoginScreenManager *loginScreenManager() const;
    [[nodiscard]] LoginEmailWindow *loginEmailWindow() const;
    [[nodiscard]] LoginEmailCreateWindow *loginEmailCreateWindow() const;
    /// The menu's chip balance and the daily bonus panel, which the account owns.
    [[nodiscard]] Label *chipsTxt() const;
    [[nodiscard]] Node *dailyBonusPanel() const;
    [[nodiscard]] GoogleSignIn *googleSignIn() const { return googleSignIn_; }

    // What the controller keeps (read only from outside)
    [[nodiscard]] const ConnectionState &connection() const { return connection_; }
    [[nodiscard]] const BackKey &backKey() const { return backKey_; }
    /// The connection (`ClientSocket`); null until the start-up opens it and after closing.
    [[nodiscard]] Link *ClientSocket() const { return ClientSocket_.get(); }

    // The presentation services and the subsystems: null on a controller that did not
    // become Instance().
    [[nodiscard]] UIManager *uiManager() const { return uiManager_.get(); }
    [[nodiscard]] AudioManager *audioManager() const { return audioManager_.get(); }
    [[nodiscard]] AccountManager *account() const { return account_; }
    [[nodiscard]] LobbyManager *lobby() const { return lobby_; }
    [[nodiscard]] TableManager *table() const { return table_; }
    [[nodiscard]] TableExtras *tableExtras() const { return tableExtras_; }
    [[nodiscard]] SocialManager *social() const { return social_; }
    [[nodiscard]] ProgressionManager *progression() const { return progression_; }
    [[nodiscard]] ShopManager *shop() const { return shop_; }

Q_SIGNALS:
    void inFrontChanged();
    void ambientMotionChanged();

protected:
    void sendRaw(wire::RequestEvent event, const QString *text) override;

private:
    friend class ServerLink;

    void createScreens(const QByteArray &catalogue);
    void createSubsystems();
    /// Works out ambientMotion from being in front and the "Less Motion" switch.
    void followAmbientMotion();
    Routine ShowInitialActivity();
    /// Builds the shared tables (the deck, the reward ladders) and the rest of the start-up
    /// state, once: at the end of the start-up wait, or at the first connection after it.
    void StartAppActivity();
    void OnBackKey();
    /// Lists, for the back key, every panel it closes before it counts as a press on a
    /// bare screen.
    void stackPanels();
    /// Closes the dialog when one is open: as a press beside it would when it allows that,
    /// else as its cancel button. Returns whether one was open.
    bool closeDialog();
    void OpenConnection(const QUrl &address);

    PlatformServices services_;
    AppConfig config_;
    LinkFactory makeLink_;

    Node *sceneRoot_;
    Screens screens_;
    LoadingScreenManager *loadingScreenManager_;
    Settings settings_;
    SplashScreenManager *splashScreenManager_ = nullptr;
    GameScreenManager *gameScreenManager_ = nullptr;
    MenuScreenManager *menuScreenManager_ = nullptr;
    std::unique_ptr<GoogleSignIn> ownGoogleSignIn_;
    GoogleSignIn *googleSignIn_ = nullptr;
    std::unique_ptr<GalleryPicker> ownGallery_;
    std::unique_ptr<CameraCapture> ownCamera_;
    PictureSources pictureSources_;
    std::unique_ptr<AccountMenuBinding> accountMenu_;
    std::unique_ptr<ShareSheet> shareSheet_;
    std::unique_ptr<WindowAttention> ownAttention_;
    WindowAttention *attention_ = nullptr;
    std::unique_ptr<AudioManager> audioManager_;
    std::unique_ptr<UIManager> uiManager_;

    std::unique_ptr<Link> ClientSocket_;
    MainThreadActions &mainThreadActions;
    ConnectionState connection_;
    BackKey backKey_;
    std::unique_ptr<ServerLink> serverLink_;
    ChipFormats chipFormats_;
    std::unique_ptr<ConnectionMonitor> connectionMonitor_;

    AccountManager *account_ = nullptr;
    LobbyManager *lobby_ = nullptr;
    TableManager *table_ = nullptr;
    TableExtras *tableExtras_ = nullptr;
    SocialManager *social_ = nullptr;
    ProgressionManager *progression_ = nullptr;
    ShopManager *shop_ = nullptr;
    PanelStack *panels_ = nullptr;

    QUrl serverOverride_;
    bool inFront_ = true;
    bool ambientMotion_ = true;
    bool started_ = false;
    /// The start-up wait has ended, with a connection or without one.
    bool startUpWaitOver_ = false;
    bool sharedTablesBuilt_ = false;
    RoutineOwner routines_;
};
