#pragma once

#include "core/app_config.h"
#include "core/link.h"
#include "core/platform_services.h"
#include "platform/routine.h"
#include "wire/catalogue.h"
#include "wire/json_writer.h"
#include "wire/reply_records.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QUrl>
#include <memory>

/// @brief What Google Sign-In is asked for: the app's web client, the e-mail address and an
/// identity token that the server verifies.
struct GoogleSignInConfiguration
{
    QString webClientId;
    bool requestEmail = false;
    bool requestIdToken = false;
};

class AccountManager;
class Animator;
class AudioManager;
class ConnectionMonitor;
class UIManager;
class LoadingScreenManager;
class LobbyManager;
class ProgressionManager;
class ShopManager;
class SocialManager;
class TableManager;
class MainThreadActions;
class Node;
class ServerLink;
class Toggle;

/// @brief The application controller: the one object that owns the screens, the shared
/// state, the connection and the subsystems, for the whole run.
///
/// Reached by every part of the client through Instance(). It stays thin: it starts the
/// application, switches screens, owns the connection (its callbacks and the dispatch of
/// received events are in ServerLink) and holds one object per subsystem whose class keeps
/// that subsystem's handlers and state.
class PokerManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Node *sceneRoot MEMBER sceneRoot CONSTANT)
    Q_PROPERTY(Node *Canvas MEMBER Canvas CONSTANT)
    Q_PROPERTY(Node *splashScreen MEMBER splashScreen CONSTANT)
    Q_PROPERTY(Node *LoginScreen MEMBER LoginScreen CONSTANT)
    Q_PROPERTY(Node *MenuScreen MEMBER MenuScreen CONSTANT)
    Q_PROPERTY(Node *GameScreen MEMBER GameScreen CONSTANT)
    Q_PROPERTY(LoadingScreenManager *loadingScreenManager MEMBER loadingScreenManager CONSTANT)

public:
    /// Creation: the first controller becomes Instance(); a second one is destroyed (later,
    /// from the event loop) and never starts.
    PokerManager(
        PlatformServices services, AppConfig config, LinkFactory makeLink, QObject *parent = nullptr);
    ~PokerManager() override;

    [[nodiscard]] static PokerManager *Instance();

    /// Starts the start-up routine ShowInitialActivity. Does nothing on a controller that
    /// did not become Instance().
    void Start();
    /// The server address to use instead of the configured one (the --server option).
    void setServerOverride(const QUrl &address) { serverOverride_ = address; }

    void LoadMenuScene();
    void LoadGameScene();
    void LoadLoginScene();

    /// Closes and releases the connection without blocking; @p done runs once it is closed
    /// (at once when there is no connection).
    void Disabled2(std::function<void()> done = {});

    /// Sends request @p E with its record as the one JSON text argument. Fire-and-forget:
    /// without a connection the request is dropped.
    template<wire::RequestEvent E> void send(const wire::RequestRecord<E> &record)
    {
        sendText(E, wire::writeRecord(record));
    }
    /// Sends the one request event that carries @p Record.
    template<typename Record> void send(const Record &record)
    {
        send<wire::requestEventOf<Record>()>(record);
    }
    /// Sends @p event with no argument at all.
    void sendWithoutArgument(wire::RequestEvent event);
    /// Sends @p event with the text "{}" as its argument.
    void sendEmptyText(wire::RequestEvent event);

    /// The keep-alive: only the time of last contact changes.
    void OnContinueSocketsConnected(const std::optional<wire::NoRecord> &record = {});
    /// "Connection Error": shown when the tenth reconnection attempt begins; both buttons
    /// quit, a press on the background only closes it.
    void ShowConnectionErrorDialog();
    /// The update notice: the server runs another version than this client.
    void ShowUpdateNotice(const QString &version, const QString &updateUrl);

    [[nodiscard]] const PlatformServices &services() const { return services_; }
    [[nodiscard]] const AppConfig &config() const { return config_; }
    [[nodiscard]] bool isRunning() const { return started_; }

    // Scene
    Node *sceneRoot;
    Node *Canvas;
    Node *splashScreen;
    Node *LoginScreen;
    Node *MenuScreen;
    Node *GameScreen;
    LoadingScreenManager *loadingScreenManager;
    std::unique_ptr<AudioManager> audioManager;
    std::unique_ptr<UIManager> uiManager;

    // Server link
    std::unique_ptr<Link> ClientSocket;
    MainThreadActions &mainThreadActions;
    bool isConnected = false;
    bool connectionFailed = false;
    QDateTime previousTime2;

    // Back key
    double backPressedTime = 0;
    double doublePressDelay = 2;

    // Settings
    Node *SettingsPanel;
    Animator *settingAnimator = nullptr;
    Toggle *muteAllToggle;

    // Sign-in and profile
    QString webClientId;
    GoogleSignInConfiguration configuration;
    /// The signed-in player's profile (empty until a sign-in).
    wire::PlayerData myPlayerData;

    // Table: the card slots (10 dealt, 10 shown face up, 5 on the board) and the running
    // deal routine, if any
    QList<Node *> cards;
    QList<Node *> openCards;
    QList<Node *> centerCards;
    RoutineHandle dealHandle;

    // Subsystems: each holds its handlers and state
    AccountManager *account;
    LobbyManager *lobby;
    TableManager *table;
    SocialManager *social;
    ProgressionManager *progression;
    ShopManager *shop;

    // Shared tables built by StartAppActivity
    QList<qint32> totalCards2;
    QList<qint32> levelRewardLevels;
    QList<qint64> levelRewardLevels2;

    /// The address the start-up routine connects to.
    [[nodiscard]] QUrl serverAddress() const;

private:
    friend class ServerLink;
    [[nodiscard]] ConnectionMonitor &connectionMonitor() { return *connectionMonitor_; }

    Routine ShowInitialActivity();
    void StartAppActivity();
    void OnBackKey();
    void OpenConnection(const QUrl &address);
    void createCardSlots();
    void sendText(wire::RequestEvent event, const QByteArray &json);
    void sendRaw(wire::RequestEvent event, const QString *text);

    PlatformServices services_;
    AppConfig config_;
    LinkFactory makeLink_;
    std::unique_ptr<ServerLink> serverLink_;
    std::unique_ptr<ConnectionMonitor> connectionMonitor_;
    QUrl serverOverride_;
    bool started_ = false;
    RoutineOwner routines_;
};
