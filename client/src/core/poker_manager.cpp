#include "core/poker_manager.h"

#include "account/account_manager.h"
#include "controls/node.h"
#include "controls/toggle.h"
#include "core/chip_format.h"
#include "core/loading_screen_manager.h"
#include "core/server_link.h"
#include "core/static_strings.h"
#include "lobby/lobby_manager.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progression/progression_manager.h"
#include "shop/shop_manager.h"
#include "social/social_manager.h"
#include "table/table_manager.h"
#include "ui/audio_clips.h"
#include "ui/audio_manager.h"
#include "ui/connection_monitor.h"
#include "ui/ui_manager.h"

#include <QFile>

namespace {

PokerManager *instance = nullptr;

// 0001-01-01 to 1970-01-01 in 100-nanosecond ticks, and the kind bits of a local time.
constexpr qint64 ticksAtUnixEpoch = 621'355'968'000'000'000;
constexpr quint64 localKindBits = 0x8000'0000'0000'0000;

// The clips named by the asset catalogue, when the app's resources carry it (tests run
// without: their audio output is a fake).
AudioClips catalogueClips()
{
    QFile catalogue(QStringLiteral(":/assets/catalogue.json"));
    if (!catalogue.open(QIODevice::ReadOnly))
        return {};
    return AudioClips::fromCatalogue(catalogue.readAll(), QUrl(QStringLiteral("qrc:/assets/")));
}

// A local date and time in the 64-bit binary date form: the UTC instant in ticks, with the
// "local" kind in the two top bits.
QString localBinaryDate(const QDateTime &local)
{
    const qint64 ticks = ticksAtUnixEpoch + local.toMSecsSinceEpoch() * 10'000;
    return QString::number(qint64(quint64(ticks) | localKindBits));
}

} // namespace

PokerManager::PokerManager(PlatformServices services, AppConfig config, LinkFactory makeLink, QObject *parent)
    : QObject(parent)
    , sceneRoot(new Node(this))
    , Canvas(sceneRoot->make<Node>("Canvas"))
    , splashScreen(Canvas->make<Node>("splashScreen"))
    , LoginScreen(Canvas->make<Node>("LoginScreen"))
    , MenuScreen(Canvas->make<Node>("MenuScreen"))
    , GameScreen(Canvas->make<Node>("GameScreen"))
    , loadingScreenManager(new LoadingScreenManager(services.loop, Canvas))
    , mainThreadActions(services.loop.actions())
    , SettingsPanel(MenuScreen->make<Node>("SettingsPanel"))
    , muteAllToggle(SettingsPanel->make<Toggle>("muteAllToggle"))
    , account(new AccountManager(*this))
    , lobby(new LobbyManager(*this))
    , table(new TableManager(*this))
    , social(new SocialManager(*this))
    , progression(new ProgressionManager(*this))
    , shop(new ShopManager(*this))
    , services_(services)
    , config_(std::move(config))
    , makeLink_(std::move(makeLink))
    , serverLink_(std::make_unique<ServerLink>(*this))
{
    sceneRoot->setObjectName(QStringLiteral("Scene"));
    loadingScreenManager->setParentNode(Canvas, Placement::KeepLocal);
    previousTime2 = services_.clock.nowLocal();

    if (instance) {
        // A second controller never starts (not even its music); the first stays in charge.
        deleteLater();
        return;
    }
    instance = this;
    const AudioClips clips = catalogueClips();
    audioManager = std::make_unique<AudioManager>(services_.loop, services_.prefs, services_.random,
        &services_.audio, &services_.audio, clips.music, clips.sfx);
    uiManager = std::make_unique<UIManager>(services_.loop, sceneRoot, *audioManager, services_.device,
        services_.random,
        CoinFlight::Hooks { [this] { return myPlayerData.Chips; },
            [this] {
                wire::EmptyObject request;
                request.S = QString::number(myPlayerData.ID);
                send<wire::RequestEvent::UpdatePlayerData>(request);
            },
            &ChipFormat::ChipsToTxt });
    connectionMonitor_ = std::make_unique<ConnectionMonitor>(
        services_.loop, [this](bool show) { uiManager->ShowNoInternetUI(show); });

    webClientId = config_.webClientId;
    configuration = { webClientId, true, true };
    createCardSlots();
    StaticStrings::SetBaseURL(StaticStrings::DEV ? config_.devWebBase : config_.releaseWebBase);
    services_.loop.setBackKeyHandler([this] { OnBackKey(); });
}

PokerManager::~PokerManager()
{
    if (instance == this) {
        instance = nullptr;
        services_.loop.setBackKeyHandler({});
    }
}

PokerManager *PokerManager::Instance()
{
    return instance;
}

void PokerManager::Start()
{
    if (instance != this || started_)
        return;
    started_ = true;
    services_.loop.start(ShowInitialActivity(), &routines_);
}

QUrl PokerManager::serverAddress() const
{
    if (serverOverride_.isValid() && !serverOverride_.isEmpty())
        return serverOverride_;
    return StaticStrings::DEV ? config_.devServer : config_.releaseServer;
}

Routine PokerManager::ShowInitialActivity()
{
    isConnected = false;
    connectionFailed = false;
    GameScreen->setShown(false);
    MenuScreen->setShown(false);
    LoginScreen->setShown(false);
    splashScreen->setShown(true);

    co_await seconds(10);

    splashScreen->setShown(false);
    LoginScreen->setShown(true);
    loadingScreenManager->ShowLoading();
    loadingScreenManager->SetLoadingText(QStringLiteral("connecting..."), 10);

    const QUrl address = serverAddress();
    Log::info(QStringLiteral("Connecting to: ") + address.toString());
    OpenConnection(address);

    // The wait counts frame time itself: each frame first adds its duration, then checks.
    double elapsed = 0;
    for (;;) {
        co_await nextFrame();
        elapsed += services_.loop.deltaTime();
        if (isConnected || connectionFailed || elapsed >= 5.0)
            break;
    }

    if (isConnected)
        StartAppActivity();
    else
        Log::error(QStringLiteral("Failed or timeout"));
}

void PokerManager::OpenConnection(const QUrl &address)
{
    ClientSocket = makeLink_(address);
    serverLink_->attach();
    ClientSocket->connect();
}

void PokerManager::StartAppActivity()
{
    Log::info(QStringLiteral("Starting Game Activity"));

    totalCards2.clear();
    for (qint32 card = 0; card < 52; ++card)
        totalCards2.append(card);

    levelRewardLevels.clear();
    for (qint32 level = 5; level <= 100; level += 5)
        levelRewardLevels.append(level);
    for (qint32 level = 150; level <= 500; level += 50)
        levelRewardLevels.append(level);
    levelRewardLevels2 = {
        50'000'000,
        100'000'000,
        200'000'000,
        400'000'000,
        500'000'000,
        750'000'000,
        1'000'000'000,
        1'500'000'000,
        2'000'000'000,
        4'000'000'000,
        6'000'000'000,
        8'000'000'000,
        10'000'000'000,
        15'000'000'000,
        20'000'000'000,
        40'000'000'000,
        60'000'000'000,
        80'000'000'000,
        100'000'000'000,
        150'000'000'000,
        200'000'000'000,
        300'000'000'000,
        500'000'000'000,
        1'000'000'000'000,
        2'000'000'000'000,
        3'000'000'000'000,
        4'000'000'000'000,
        5'000'000'000'000,
    };

    createCardSlots();
    // The seat views (Players) join with the table; until then there are none to reset.
    if (dealHandle.running())
        dealHandle.stop();
    dealHandle = {};

    Prefs &prefs = services_.prefs;
    if (!prefs.hasKey(StaticStrings::KEY_MUTE_ALL))
        prefs.setInt(StaticStrings::KEY_MUTE_ALL, 1);
    muteAllToggle->setIsOnWithoutNotify(prefs.getInt(StaticStrings::KEY_MUTE_ALL) == 1);

    settingAnimator = SettingsPanel->animator();

    if (!prefs.hasKey(StaticStrings::KEY_PREVIOUS_TIME))
        prefs.setString(StaticStrings::KEY_PREVIOUS_TIME, localBinaryDate(services_.clock.nowLocal()));

    services_.device.keepScreenAwake(true);
}

void PokerManager::createCardSlots()
{
    cards = QList<Node *>(10, nullptr);
    openCards = QList<Node *>(10, nullptr);
    centerCards = QList<Node *>(5, nullptr);
}

void PokerManager::LoadMenuScene()
{
    MenuScreen->setShown(true);
    GameScreen->setShown(false);
    LoginScreen->setShown(false);
}

void PokerManager::LoadGameScene()
{
    GameScreen->setShown(true);
    MenuScreen->setShown(false);
    LoginScreen->setShown(false);
}

void PokerManager::LoadLoginScene()
{
    LoginScreen->setShown(true);
    MenuScreen->setShown(false);
    GameScreen->setShown(false);
}

void PokerManager::OnBackKey()
{
    const double now = services_.loop.time();
    if (now - backPressedTime < doublePressDelay) {
        uiManager->ShowDialogueWindow(
            QStringLiteral("Are you sure?"), QStringLiteral("You want to exit from the application"),
            [this](bool confirmed) {
                if (confirmed)
                    services_.device.quit();
            },
            false, QStringLiteral("EXIT APP"), QStringLiteral("Cancel"), QStringLiteral("Exit"));
        return;
    }
    backPressedTime = now;
    Log::info(QStringLiteral("Press back again to exit"));
    uiManager->ShowToast(QStringLiteral("Press back again to exit"));
}

void PokerManager::ShowConnectionErrorDialog()
{
    // Both buttons quit; a press on the background only closes the dialog, which never
    // reaches the callback.
    uiManager->ShowDialogueWindow(
        QStringLiteral("Connection Error"),
        QStringLiteral("Could not reconnect to server. Please check your internet connection and try again."),
        [this](bool) { services_.device.quit(); }, true, QStringLiteral("Connection Error"),
        QStringLiteral("Cancel"), QStringLiteral("OK"));
}

void PokerManager::ShowUpdateNotice(const QString &version, const QString &updateUrl)
{
    uiManager->ShowUpdatePopup(version, updateUrl);
}

void PokerManager::OnContinueSocketsConnected(const std::optional<wire::NoRecord> &)
{
    previousTime2 = services_.clock.nowLocal();
}

void PokerManager::sendText(wire::RequestEvent event, const QByteArray &json)
{
    const QString text = QString::fromUtf8(json);
    sendRaw(event, &text);
}

void PokerManager::sendWithoutArgument(wire::RequestEvent event)
{
    sendRaw(event, nullptr);
}

void PokerManager::sendEmptyText(wire::RequestEvent event)
{
    const QString text = QStringLiteral("{}");
    sendRaw(event, &text);
}

void PokerManager::sendRaw(wire::RequestEvent event, const QString *text)
{
    const std::string_view wireName = wire::name(event);
    const QString name = QString::fromLatin1(wireName.data(), qsizetype(wireName.size()));
    if (!ClientSocket) {
        Log::warning(QStringLiteral("Not connected; request dropped: ") + name);
        return;
    }
    // Only the event's name is logged: request texts may carry passwords.
    Log::info(QStringLiteral("[SEND] - Event: ") + name);
    if (text)
        ClientSocket->emitText(name, *text);
    else
        ClientSocket->emitEmpty(name);
}

void PokerManager::Disabled2(std::function<void()> done)
{
    if (!ClientSocket) {
        if (done)
            done();
        return;
    }
    // Keep the connection alive until it has closed, then release it; the controller's
    // reference is cleared at once either way.
    std::shared_ptr<Link> closing(ClientSocket.release());
    closing->offAny();
    Link *link = closing.get();
    link->close([&actions = mainThreadActions, closing = std::move(closing), done = std::move(done)](
                    const QString &error) mutable {
        if (!error.isEmpty())
            Log::error(QStringLiteral("Failed to close the connection: ") + error);
        // Released from the queue, not from inside the connection's own callback.
        actions.post([closing = std::move(closing)]() mutable { closing.reset(); });
        if (done)
            done();
    });
}
