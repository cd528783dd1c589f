/*
 * Builds and connects the client's screens and subsystems, runs the start-up and holds the link to
 * the server. The first controller constructed creates the screen managers, then the subsystems
 * that depend on them, and wires them together with references, signals and lambdas. Start()
 * launches a routine that shows the splash and login screens, opens the link and waits briefly for
 * it. Requests leave through sendRaw() until Disabled2() gives the link up. The remaining methods
 * handle what crosses subsystem borders, such as the back key, refused requests and whether the
 * menu animates.
 */
#include "core/poker_manager.h"

#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "contracts/static_strings.h"
#include "contracts/subsystem_context.h"
#include "controls/animator.h"
#include "controls/button.h"
#include "controls/node.h"
#include "controls/toggle.h"
#include "core/account_menu_binding.h"
#include "core/chip_format.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "core/server_link.h"
#include "lobby/lobby_manager.h"
#include "platform/clock.h"
#include "platform/desktop_google_sign_in.h"
#include "platform/desktop_picture_sources.h"
#include "platform/device.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/share_sheet.h"
#include "platform/window_attention.h"
#include "progression/achievements_panel.h"
#include "progression/daily_reward_panel_manager.h"
#include "progression/jackpot_panels.h"
#include "progression/leaderboard_panel.h"
#include "progression/mega_spin_daily_manager.h"
#include "progression/progression_manager.h"
#include "progression/vip_panel.h"
#include "shop/customization.h"
#include "shop/profile_photo.h"
#include "shop/shop_manager.h"
#include "social/social_manager.h"
#include "social/social_panels.h"
#include "table/hand_history_panel.h"
#include "table/player_item.h"
#include "table/table_extras.h"
#include "table/table_manager.h"
#include "table/you_panel_manager.h"
#include "ui/audio_clips.h"
#include "ui/audio_manager.h"
#include "ui/connection_monitor.h"
#include "ui/dialogue_controller.h"
#include "ui/panel_stack.h"
#include "ui/ui_manager.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The controller in charge: set by the first constructor to run and cleared by that object's
// destructor. Start() compares against it, so a second controller does nothing.
PokerManager *instance = nullptr;

// 0001-01-01 to 1970-01-01 in 100-nanosecond ticks, and the kind bits of a local time.
constexpr qint64 ticksAtUnixEpoch = 621'355'968'000'000'000;
constexpr quint64 localKindBits = 0x8000'0000'0000'0000;

// The asset catalogue, when the app's resources carry it; tests run without (their audio
// output is a fake, and no picture is drawn).
QByteArray assetCatalogue()
{
    // A catalogue that cannot be opened is reported as an empty array, which the helpers below
    // take to mean that there are no clips and no coin picture.
    QFile catalogue(QStringLiteral(":/assets/catalogue.json"));
    return catalogue.open(QIODevice::ReadOnly) ? catalogue.readAll() : QByteArray();
}

QUrl assetsBase()
{
    // The trailing slash matters to QUrl::resolved(): with it "a.png" becomes "qrc:/assets/a.png",
    // without it the "assets" part would be replaced.
    return { QStringLiteral("qrc:/assets/") };
}

AudioClips catalogueClips(const QByteArray &catalogue)
{
    return catalogue.isEmpty() ? AudioClips {} : AudioClips::fromCatalogue(catalogue, assetsBase());
}

// The coin picture of the catalogue's chips, as a URL; empty without a catalogue.
QString coinPicture(const QByteArray &catalogue)
{
    // Each step of the chain falls back to an empty value, so unparsable JSON, a missing "chips"
    // object and a "coin" that is not a string all end as an empty file name.
    const QString file = QJsonDocument::fromJson(catalogue)
                             .object()
                             .value(QLatin1String("chips"))
                             .toObject()
                             .value(QLatin1String("coin"))
                             .toString();
    return file.isEmpty() ? QString() : assetsBase().resolved(QUrl(file)).toString();
}

// A local date and time in the 64-bit binary date form: the UTC instant in ticks, with the
// "local" kind in the two top bits.
QString localBinaryDate(const QDateTime &local)
{
    // A millisecond is 10,000 ticks. toMSecsSinceEpoch() already counts from the UTC epoch, so the
    // time zone needs no correction of its own here.
    const qint64 ticks = ticksAtUnixEpoch + local.toMSecsSinceEpoch() * 10'000;
    // Setting the top bit makes the number negative when read as signed. The Unix epoch itself,
    // 621355968000000000 ticks, is written as "-8602016068854775808".
    return QString::number(qint64(quint64(ticks) | localKindBits));
}

} // namespace

// The sign-in, the picture sources and the attention service may be null; the first controller
// then creates desktop versions and owns them. Those passed in are kept as plain pointers and
// never deleted here.
PokerManager::PokerManager(PlatformServices services, AppConfig config, LinkFactory makeLink, QObject *parent,
    GoogleSignIn *googleSignIn, PictureSources pictureSources, WindowAttention *attention)
    : QObject(parent)
    , services_(services)
    , config_(std::move(config))
    , makeLink_(std::move(makeLink))
    , sceneRoot_(new Node(this))
    , screens_(sceneRoot_->make<Node>("Canvas"))
    , loadingScreenManager_(new LoadingScreenManager(services.loop, screens_.Canvas))
    , googleSignIn_(googleSignIn)
    , pictureSources_(pictureSources)
    , attention_(attention)
    , mainThreadActions(services.loop.actions())
    , serverLink_(std::make_unique<ServerLink>(*this))
    , chipFormats_ { &ChipFormat::ChipsToTxt, &ChipFormat::ConvertMillion }
{
    sceneRoot_->setObjectName(QStringLiteral("Scene"));
    loadingScreenManager_->setParentNode(screens_.Canvas, Placement::KeepLocal);
    // Nothing is shown before the start-up shows the splash screen (which starts its sequence).
    screens_.splashScreen->setShown(false);
    connection_.previousTime2 = services_.clock.nowLocal();

    if (instance) {
        // A second controller never starts (not even its music); the first stays in charge.
        deleteLater();
        return;
    }
    instance = this;
    const QByteArray catalogue = assetCatalogue();
    const AudioClips clips = catalogueClips(catalogue);
    audioManager_ = std::make_unique<AudioManager>(services_.loop, services_.prefs, services_.random,
        &services_.audio, &services_.audio, clips.music, clips.sfx);
    // The hooks reach account_ through this at the time they run, because the account manager is
    // created only further down, in createSubsystems().
    uiManager_ = std::make_unique<UIManager>(services_.loop, sceneRoot_, *audioManager_, services_.device,
        services_.random,
        CoinFlight::Hooks { [this] { return account_->profile().myPlayerData().Chips; },
            [this] {
                wire::EmptyObject request;
                request.S = QString::number(account_->profile().myPlayerData().ID);
                send<wire::RequestEvent::UpdatePlayerData>(request);
            },
            &ChipFormat::ChipsToTxt });
    connectionMonitor_ = std::make_unique<ConnectionMonitor>(
        services_.loop, [this](bool show) { uiManager_->ShowNoInternetUI(show); });

    // The screens come first: createSubsystems() dereferences the menu manager, the account menu
    // binding, the share sheet and the picture sources that are set up here.
    createScreens(catalogue);
    createSubsystems();
    // Coins fly to the menu's balance, drawn as the catalogue's coin picture.
    uiManager_->coinFlight().setCoinSprite(coinPicture(catalogue));
    // The label belongs to the account manager, so this has to wait until createSubsystems() has
    // run.
    uiManager_->coinFlight().setCoinAmountForClone(account_->chipsTxt);
    // Every coin flight starts from the menu or a panel over it: the flight's views are built
    // while the menu shows, ahead of the first reward.
    connect(screens_.MenuScreen, &Node::effectiveShownChanged, this, [this] {
        // Only a change to shown matters; leaving the menu prepares nothing.
        if (screens_.MenuScreen->effectiveShown())
            uiManager_->coinFlight().Prepare();
    });
    config_.SetBaseURL(config_.webBase());
    services_.loop.setBackKeyHandler([this] { OnBackKey(); });
}

// Creates the managers of the fixed screens and the services the subsystems are built from.
// account_ is still unset at this point, so it appears only inside lambdas, which look it up when
// they are called; using it directly here would dereference null.
void PokerManager::createScreens(const QByteArray &catalogue)
{
    splashScreenManager_ = new SplashScreenManager(screens_.splashScreen, services_.loop, *audioManager_);
    gameScreenManager_ = new GameScreenManager(screens_.GameScreen);
    settings_.SettingsPanel = new SettingsPanelManager(screens_.MenuScreen,
        SettingsPanelManager::Services { services_.prefs, *audioManager_, *uiManager_, services_.device,
            [this] { account_->ClickLogOut(); } });
    settings_.muteAllToggle = settings_.SettingsPanel->muteAllToggle;
    settings_.rulesPanel = settings_.SettingsPanel->rulesPanel;
    menuScreenManager_ = new MenuScreenManager(screens_.MenuScreen, settings_.SettingsPanel,
        AvatarCatalogue::fromAssetCatalogue(catalogue, assetsBase().toString()),
        MenuScreenManager::Services { services_.loop, services_.prefs,
            [this] { account_->UpdatePlayerData(); },
            [this] { return account_->profile().myPlayerData(); } });
    // Needs menuScreenManager_ just above, and must itself exist before the account manager is
    // constructed from it.
    accountMenu_ = std::make_unique<AccountMenuBinding>(*menuScreenManager_, *this);
    shareSheet_
        = std::make_unique<ClipboardShareSheet>([this](const QString &text) { uiManager_->ShowToast(text); });
    // A supplied service is used as it is. Otherwise the own... pointer keeps a desktop version
    // alive and the plain pointer refers to it, so later code reads one pointer in both cases.
    // Gallery and camera follow the same pattern, each decided separately.
    if (!googleSignIn_) {
        ownGoogleSignIn_ = std::make_unique<DesktopGoogleSignIn>(
            services_.credentials, services_.device, config_.googleClientSecret);
        googleSignIn_ = ownGoogleSignIn_.get();
    }
    if (!pictureSources_.gallery) {
        ownGallery_ = std::make_unique<DesktopGalleryPicker>();
        pictureSources_.gallery = ownGallery_.get();
    }
    if (!pictureSources_.camera) {
        ownCamera_ = std::make_unique<DesktopCameraCapture>();
        pictureSources_.camera = ownCamera_.get();
    }
}

LoginScreenManager *PokerManager::loginScreenManager() const
{
    // account_ is set in createSubsystems(), which a second controller never reaches. This
    // accessor and the ones after it therefore return null there, and callers have to expect that.
    return account_ ? account_->loginScreenManager : nullptr;
}

LoginEmailWindow *PokerManager::loginEmailWindow() const
{
    return account_ ? account_->loginEmailWindow : nullptr;
}

LoginEmailCreateWindow *PokerManager::loginEmailCreateWindow() const
{
    return account_ ? account_->loginEmailCreateWindow : nullptr;
}

Label *PokerManager::chipsTxt() const
{
    return account_ ? account_->chipsTxt : nullptr;
}

Node *PokerManager::dailyBonusPanel() const
{
    return account_ ? account_->dailyBonusPanel : nullptr;
}

// The order follows the dependencies. The account's profile goes to the lobby, progression, table,
// extras, social and shop; the table also takes the lobby and progression, and the extras take the
// table. Where the lobby needs something built after it, namely the table and the shop's panel,
// that link is set once both sides exist.
void PokerManager::createSubsystems()
{
    const SubsystemContext context { *this, screens_,
        Presentation { *uiManager_, *audioManager_, *loadingScreenManager_ }, services_, config_ };
    account_ = new AccountManager(context, *googleSignIn_, *accountMenu_, this);
    const TablePictures pictures = TablePictures::standard();
    lobby_ = new LobbyManager(context, account_->profile(), chipFormats_, pictures.TableImages, this);
    MenuScreenManager &menu = *menuScreenManager_;
    progression_ = new ProgressionManager(context, account_->profile(), *account_,
        ProgressionManager::Formats { &ChipFormat::ChipsToTxt,
            [this](qint32 avatar) { return menuScreenManager_->GetAvatarSprite(avatar); } },
        ProgressionManager::RewardMenu { screens_.MenuScreen, menu.menuPanelsParent,
            menu.dailyRewardPanelManager, menu.MegaSpinner, menu.dailyRewardBtn, menu.megaSpinBtn,
            &ChipFormat::FormatCoins },
        this);
    progression_->showExperience
        = [this](qint32 level, qint32 xp) { menuScreenManager_->ShowExperience(level, xp); };
    // The player's stored choice holds from the first frame.
    connect(settings_.SettingsPanel->lessMotionToggle, &Toggle::isOnChanged, this,
        &PokerManager::followAmbientMotion);
    // The connection above reports later changes only, so the current state is applied once by
    // hand. It has to follow the creation of progression_, whose mega spin manager
    // followAmbientMotion() uses.
    followAmbientMotion();
    table_ = new TableManager(context,
        TableManager::Seams {
            account_->profile(), *account_, lobby_->startingValues(), chipFormats_, *lobby_, *progression_ },
        pictures, this);
    lobby_->setTableSeating(table_);
    if (!attention_) {
        ownAttention_ = std::make_unique<DesktopWindowAttention>();
        attention_ = ownAttention_.get();
    }
    tableExtras_
        = new TableExtras(TableExtras::Seams { *table_, account_->profile(), lobby_->startingValues(),
                              chipFormats_, services_.clock, services_.prefs, services_.loop, *audioManager_,
                              *attention_, HandHistoryStore::defaultPath(), *this },
            pictures, this);
    // The settings' switch turns table talk on and off at once.
    connect(settings_.SettingsPanel->tableTalkToggle, &Toggle::isOnChanged, tableExtras_,
        [this] { tableExtras_->talk()->setEnabled(settings_.SettingsPanel->tableTalkToggle->isOn()); });
    // After a connection lost at a table, a new sign-in goes back to the seat.
    connect(account_, &AccountManager::signedIn, lobby_, &LobbyManager::OnSignedIn);
    social_ = new SocialManager(context, account_->profile(), lobby_->startingValues(),
        menuScreenManager_->catalogue(),
        SocialManager::Services { *shareSheet_, [this] { account_->UpdatePlayerData(); },
            &ChipFormat::ChipsToTxt, &ChipFormat::ConvertMillion },
        this);
    // A press on a seated player's avatar opens that player's profile.
    for (PlayerItem *seat : table_->Players)
        seat->AvatarButton->onPress([this, seat] {
            // The seat is read when the avatar is pressed, not when the handler is attached, so it
            // reflects the table at that moment. A negative seat opens nothing.
            if (seat->actualSeat() >= 0)
                social_->ShowPlayerProfile(seat->actualSeat());
        });
    shop_ = new ShopManager(context, account_->profile(), *account_,
        ShopMenu { screens_.MenuScreen, menu.avaratPanel, menu.avatarCustomizationPanel,
            menu.AvatarPanelAvatarItem, menu.MenuTopAvatarItem, menu.topPlayerName, &menu.catalogue(),
            [this] { settings_.SettingsPanel->SetSettingPanel(false); }, &ChipFormat::ChipsToTxt,
            [this] { account_->UpdatePlayerData(); } },
        *pictureSources_.gallery, *pictureSources_.camera, ShopCatalogue::builtIn(), this);
    // A buy-in the player cannot afford leads to the shop.
    lobby_->buyInPanel->ShopPanel = shop_->inAppPanel;

    // Comes after the account, lobby, shop, progression, social, table and extras objects, because
    // it reads panels and close buttons from each of them.
    stackPanels();

    // The overlay has already hidden itself when this runs. The flag is read at that moment and
    // separates a server that stayed silent from a link that is not up; the account manager is
    // told in both cases.
    loadingScreenManager_->setOnGaveUp([this] {
        uiManager_->ShowToast(connection_.isConnected
                ? QStringLiteral("No answer from the server. Please try again.")
                : QStringLiteral("No connection to the server yet. Still trying..."));
        account_->OnNoAnswer();
    });
}

PokerManager::~PokerManager()
{
    // The back key handler captures this, so it must not outlive the controller. A second
    // controller installed no handler, and the check keeps its destruction from removing the one
    // that belongs to the first.
    if (instance == this) {
        instance = nullptr;
        services_.loop.setBackKeyHandler({});
    }
}

// Null before the first controller is constructed and again after it is destroyed.
PokerManager *PokerManager::Instance()
{
    return instance;
}

void PokerManager::setInFront(bool inFront)
{
    // A repeated report of the same state ends here, so the signal and the log line mark real
    // changes only.
    if (inFront == inFront_)
        return;
    inFront_ = inFront;
    Log::info(inFront ? QStringLiteral("The client is in front")
                      : QStringLiteral("The client is in the background"));
    Q_EMIT inFrontChanged();
    followAmbientMotion();
}

void PokerManager::followAmbientMotion()
{
    // Motion needs both the client in front and the less-motion switch off. Turning that switch on
    // while the client is in the background leaves the result false, so the comparison below
    // returns without a signal.
    const bool motion = inFront_ && !settings_.SettingsPanel->lessMotionToggle->isOn();
    if (motion == ambientMotion_)
        return;
    ambientMotion_ = motion;
    Log::info(motion ? QStringLiteral("The menu animates") : QStringLiteral("The menu rests"));
    progression_->megaSpinDailyManager->setAmbientMotion(motion);
    Q_EMIT ambientMotionChanged();
}

void PokerManager::Start()
{
    // The start-up runs at most once, and only for the controller in charge. A second call returns
    // here, as does a call on a second controller that is waiting for its deletion.
    if (instance != this || started_)
        return;
    started_ = true;
    services_.loop.start(ShowInitialActivity(), &routines_);
}

QUrl PokerManager::serverAddress() const
{
    // An override that is empty or invalid counts as none, and the configuration then chooses the
    // server.
    if (serverOverride_.isValid() && !serverOverride_.isEmpty())
        return serverOverride_;
    return config_.server();
}

// The start-up sequence: ten seconds of splash, then the login screen under the loading overlay
// while the link is opened and awaited for up to five seconds. It suspends at each co_await, so
// the frame loop keeps running throughout.
Routine PokerManager::ShowInitialActivity()
{
    // Both flags are cleared before the link is opened, since the wait below ends as soon as
    // either one is set.
    connection_.isConnected = false;
    connection_.connectionFailed = false;
    screens_.GameScreen->setShown(false);
    screens_.MenuScreen->setShown(false);
    screens_.LoginScreen->setShown(false);
    screens_.splashScreen->setShown(true);

    co_await seconds(10);

    screens_.splashScreen->setShown(false);
    screens_.LoginScreen->setShown(true);
    // ShowLoading() has to come first: it shows the overlay and puts the bar at 0, so the next
    // call moves the bar to 10 over a second. On a hidden overlay the bar would jump there at
    // once.
    loadingScreenManager_->ShowLoading();
    loadingScreenManager_->SetLoadingText(QStringLiteral("connecting..."), 10);

    const QUrl address = serverAddress();
    Log::info(QStringLiteral("Connecting to: ") + address.toString());
    OpenConnection(address);

    // The wait counts frame time itself: each frame first adds its duration, then checks.
    double elapsed = 0;
    for (;;) {
        co_await nextFrame();
        elapsed += services_.loop.deltaTime();
        // A single frame of 5 s or more ends the wait at its first check. The connected flag is
        // tested again after the loop, so a link that came up during such a frame still counts.
        if (connection_.isConnected || connection_.connectionFailed || elapsed >= 5.0)
            break;
    }

    // Set on success and on timeout alike. After a timeout the link is neither closed nor retried
    // here, and the overlay stays up under its own 20-second limit.
    startUpWaitOver_ = true;
    if (connection_.isConnected)
        StartAppActivity();
    else
        Log::error(QStringLiteral("Failed or timeout"));
}

void PokerManager::OpenConnection(const QUrl &address)
{
    // The link is stored before attach(), which is given no link as an argument. Connecting comes
    // last because connect() returns at once, and from then on the link may report from its own
    // thread.
    ClientSocket_ = makeLink_(address);
    serverLink_->attach();
    ClientSocket_->connect();
}

void PokerManager::StartAppActivity()
{
    // Table and reward events index these tables: they must exist before the first record
    // of any connection is handled, and a later connection must not reset a running table.
    if (sharedTablesBuilt_)
        return;
    sharedTablesBuilt_ = true;
    Log::info(QStringLiteral("Starting Game Activity"));

    table_->ResetForStartUp();
    progression_->BuildRewardLadders();

    Prefs &prefs = services_.prefs;
    // A missing key is stored as 1, so the switch first appears on. An existing value is left
    // alone, and anything other than 1 shows the switch off.
    if (!prefs.hasKey(StaticStrings::KEY_MUTE_ALL))
        prefs.setInt(StaticStrings::KEY_MUTE_ALL, 1);
    // Shows the stored state without running the change handlers, as setIsOn() would.
    settings_.muteAllToggle->setIsOnWithoutNotify(prefs.getInt(StaticStrings::KEY_MUTE_ALL) == 1);

    settings_.settingAnimator = settings_.SettingsPanel->animator();

    // Written only when missing, so later runs keep the time already stored.
    if (!prefs.hasKey(StaticStrings::KEY_PREVIOUS_TIME))
        prefs.setString(StaticStrings::KEY_PREVIOUS_TIME, localBinaryDate(services_.clock.nowLocal()));

    services_.device.keepScreenAwake(true);
}

// Registers the panels that the back key can close. Each is closed by pressing its own close
// button, so the back key runs the same handlers as a click. A new panel that should answer the
// back key needs an entry here.
void PokerManager::stackPanels()
{
    panels_ = new PanelStack(this);
    const auto byButton
        = [this](Node *panel, Button *close) { panels_->add(panel, [close] { close->press(); }); };
    // A panel whose opening is an animation flag rather than its being shown.
    const auto byFlag = [this](Node *panel, const QString &flag, Button *close) {
        Animator *animator = panel->animator();
        // The condition needs the flag and the visibility together: a flag still set on a panel
        // whose screen is hidden does not count as open.
        panels_->add(
            animator, &Animator::flagsChanged,
            [panel, animator, flag] { return panel->effectiveShown() && animator->flag(flag); },
            [close] { close->press(); });
    };

    byButton(account_->loginEmailWindow, account_->loginEmailWindow->backBtn);
    byButton(account_->loginEmailCreateWindow, account_->loginEmailCreateWindow->backBtn);

    SettingsPanelManager &settings = *settings_.SettingsPanel;
    byFlag(&settings, QStringLiteral("setting"), settings.closeBtn);
    // Unlike the settings panel that holds it, the rules panel opens by being shown, so it takes
    // the plain form.
    byButton(settings.rulesPanel, settings.rulesBackBtn);
    MenuScreenManager &menu = *menuScreenManager_;
    byButton(menu.avaratPanel, menu.profileCloseBtn);

    byButton(lobby_->lobbiesPanel, lobby_->lobbiesBackBtn);
    byButton(lobby_->buyInPanel, lobby_->buyInPanel->closeBtn);
    byButton(lobby_->noChipsPanel, lobby_->noChipsCloseBtn);

    byButton(shop_->inAppPanel, shop_->shopBackBtn);
    byButton(shop_->avatarCustomizationPanelManager, shop_->avatarCustomizationPanelManager->closeBtn);
    byButton(shop_->profilePhoto->editPhotoPanel, shop_->profilePhoto->editPhotoCloseBtn);
    byButton(shop_->profilePhoto->cameraScreenPanel, shop_->profilePhoto->cameraCloseBtn);
    byButton(shop_->profilePhoto->picturesPanel, shop_->profilePhoto->picturesCloseBtn);

    ProgressionManager &progression = *progression_;
    byButton(progression.achievementPanel, progression.achievementPanel->achievementsBackBtn);
    byButton(progression.leaderboardPanel, progression.leaderboardPanel->leaderboardBackBtn);
    byButton(progression.vipPanel, progression.vipPanel->vipBackBtn);
    byButton(progression.jackpotPanels->jackPotPanel, progression.jackpotPanels->jackPotBackBtn);
    byButton(progression.jackpotPanels->bigJackPotPanel, progression.jackpotPanels->bigJackPotBackBtn);
    byButton(progression.dailyRewardPanelManager->panel, progression.dailyRewardPanelManager->closeBtn);
    byButton(progression.megaSpinDailyManager->panel, progression.megaSpinDailyManager->closeBtn);

    byButton(social_->friendsPanel, social_->friendsPanel->friendsBackBtn);
    byButton(social_->chatFriendsPanel, social_->chatFriendsPanel->chatBackBtn);
    byButton(social_->sendChipPanel, social_->sendChipPanel->sendChipsBackBtn);
    byButton(social_->playerProfilePanel, social_->playerProfilePanel->profileCloseBtn);
    byFlag(social_->playerDetailPanel, QStringLiteral("pDetails"),
        social_->playerDetailPanel->playerDetailBackBtn);

    byButton(table_->youPanel->RaisePanel, table_->youPanel->RaisePanelCloseBtn);
    byButton(tableExtras_->historyPanel(), tableExtras_->historyPanel()->CloseBtn);
}

bool PokerManager::closeDialog()
{
    // The cast gives null when there is no dialogue object or it is of another type. Either way
    // false is returned, and OnBackKey() goes on to the panels.
    auto *dialog = qobject_cast<DialogueController *>(uiManager_->dialogueObject());
    if (!dialog || !dialog->effectiveShown())
        return false;
    // A cancelable dialog is closed as if its background had been pressed, which gives no answer
    // to its callback. Any other dialog has its cancel button pressed instead.
    if (dialog->isCancelable())
        dialog->OnBackgroundClick();
    else
        dialog->cancelButton()->press();
    return true;
}

void PokerManager::OnBackKey()
{
    // On desktops and phones alike, back first closes what lies on top: the dialog, then
    // the panel opened last. Only on a bare screen does it count towards leaving.
    if (closeDialog() || panels_->closeTopmost())
        return;
    const double now = services_.loop.time();
    // The comparison is strict. If the delay were 2 s, presses at 10.0 and 11.5 would ask about
    // leaving, while presses at 10.0 and 12.0 would only show the hint again.
    if (now - backKey_.backPressedTime < backKey_.doublePressDelay) {
        uiManager_->ShowDialogueWindow(
            QStringLiteral("Are you sure?"), QStringLiteral("You want to exit from the application"),
            [this](bool confirmed) {
                if (confirmed)
                    services_.device.quit();
            },
            false, QStringLiteral("EXIT APP"), QStringLiteral("Cancel"), QStringLiteral("Exit"));
        return;
    }
    // Only a press that shows the hint is timed. One that closed a dialog or a panel returned
    // earlier, so it is not the first press of a pair.
    backKey_.backPressedTime = now;
    Log::info(QStringLiteral("Press back again to exit"));
    uiManager_->ShowToast(QStringLiteral("Press back again to exit"));
}

void PokerManager::ShowConnectionErrorDialog()
{
    // Both buttons quit; a press on the background only closes the dialog, which never
    // reaches the callback.
    uiManager_->ShowDialogueWindow(
        QStringLiteral("Connection Error"),
        QStringLiteral("Could not reconnect to server. Please check your internet connection and try again."),
        [this](bool) { services_.device.quit(); }, true, QStringLiteral("Connection Error"),
        QStringLiteral("Cancel"), QStringLiteral("OK"));
}

void PokerManager::OnRefusedConnected(const std::optional<wire::Refused> &record)
{
    // An empty record means the payload could not be converted. Nothing is shown or passed on, and
    // a visible overlay is left to its own limit.
    if (!record)
        return;
    Log::warning(QStringLiteral("Refused by the server: ") + record->Event.value_or(QString()) + u' '
        + record->Reason.value_or(QString()));
    // A refusal is an answer, so the waiting ends here. This also stops the overlay's give-up
    // wait, which would otherwise add a "No answer" toast later.
    loadingScreenManager_->HideLoading();
    if (record->Message && !record->Message->isEmpty())
        uiManager_->ShowToast(*record->Message);
    // The four managers get the same record whichever request was refused; nothing here sorts
    // refusals by event name.
    account_->OnRequestRefused(*record);
    lobby_->OnRequestRefused(*record);
    social_->OnRequestRefused(*record);
    shop_->OnRequestRefused(*record);
}

void PokerManager::OnContinueSocketsConnected(const std::optional<wire::NoRecord> &)
{
    // Replaces the time set by the constructor or by the previous event of this kind.
    connection_.previousTime2 = services_.clock.nowLocal();
}

// A null text sends the event without an argument. A pointer to an empty string is different: it
// sends one argument, which is empty.
void PokerManager::sendRaw(wire::RequestEvent event, const QString *text)
{
    const std::string_view wireName = wire::name(event);
    // The length is passed explicitly because a string_view need not end in a zero byte.
    const QString name = QString::fromLatin1(wireName.data(), qsizetype(wireName.size()));
    // Requests are not queued: one made before OpenConnection() or after Disabled2() is lost, with
    // only this warning.
    if (!ClientSocket_) {
        Log::warning(QStringLiteral("Not connected; request dropped: ") + name);
        return;
    }
    // Only the event's name is logged: request texts may carry passwords.
    Log::info(QStringLiteral("[SEND] - Event: ") + name);
    if (text)
        ClientSocket_->emitText(name, *text);
    else
        ClientSocket_->emitEmpty(name);
}

void PokerManager::Disabled2(std::function<void()> done)
{
    // With no link to close, done runs at once, inside this call. A second call made while the
    // first is still closing also ends here, because release() has already emptied ClientSocket_;
    // its done does not wait for that close.
    if (!ClientSocket_) {
        if (done)
            done();
        return;
    }
    // Keep the connection alive until it has closed, then release it; the controller's
    // reference is cleared at once either way. Its callbacks go first: closing is not a
    // lost connection, so nothing may show "Reconnecting..." or watch for the internet.
    std::shared_ptr<Link> closing(ClientSocket_.release());
    closing->setCallbacks({});
    closing->offAny();
    // closing is moved into the handler below, so the call goes through a plain pointer taken
    // beforehand.
    Link *link = closing.get();
    // The handler owns the link until closing has finished. It is mutable because it moves that
    // ownership on into the posted action.
    link->close([&actions = mainThreadActions, closing = std::move(closing), done = std::move(done)](
                    const QString &error) mutable {
        // A failed close is logged and then treated like a successful one: the link is still
        // released and done still runs.
        if (!error.isEmpty())
            Log::error(QStringLiteral("Failed to close the connection: ") + error);
        // Released from the queue, not from inside the connection's own callback.
        actions.post([closing = std::move(closing)]() mutable { closing.reset(); });
        if (done)
            done();
    });
}
