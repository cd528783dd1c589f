/*
 * Builds the controls of the splash, game, settings and menu screens and drives what they do while
 * shown. A change of visibility is the usual entry point: it starts the splash sequence, closes
 * panels left open in the game and menu screens, and sets the settings switches from the stored
 * preferences. Button presses then open or close panels, write preferences, or go out through the
 * services and callbacks handed in at construction. Timed work runs as coroutines on the frame
 * loop, under an owner chosen at the start that decides how long it lives. The menu's settings
 * button opens the settings panel directly.
 */
#include "core/screen_managers.h"

#include "contracts/static_strings.h"
#include "platform/device.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progression/experience.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"

#include <algorithm>

namespace {

constexpr double kLogoFadeSeconds = 3.0;
constexpr double kProgressSeconds = 1.0;
constexpr double kFirstRefreshSeconds = 1.0;
constexpr double kRefreshSeconds = 10.0;

// Clears the shown flag of the direct children only. Deeper nodes keep theirs, so a panel opened
// again has its inner parts as they were left. Children added after the call are not touched.
void hideDirectChildren(Node *parent)
{
    for (Node *child : parent->childNodes())
        child->setShown(false);
}

// Runs @p action each time @p screen goes from hidden to shown.
void onEachShow(Node *screen, QObject *context, std::function<void()> action)
{
    // The signal reports both directions, hence the check. A screen already shown when this
    // connects does not run the action until it has been hidden and shown again. The connection
    // ends with the context object.
    QObject::connect(screen, &Node::shownChanged, context, [screen, action = std::move(action)] {
        if (screen->shown())
            action();
    });
}

} // namespace

// ---- Splash screen

SplashScreenManager::SplashScreenManager(Node *splashScreen, FrameLoop &loop, AudioManager &audio)
    : Node(splashScreen)
    , BrandSplashScreen(make<Node>("BrandSplashScreen"))
    , LoadingSplashScreen(make<Node>("LoadingSplashScreen"))
    , loadingSlider(LoadingSplashScreen->make<Slider>("loadingSlider"))
    , loadingTxt(LoadingSplashScreen->make<Label>("loadingTxt"))
    , splashScreen_(splashScreen)
    , loop_(loop)
    , audio_(audio)
{
    setObjectName(QStringLiteral("splashScreenManager"));
    setParentNode(splashScreen, Placement::KeepLocal);
    BrandLogoImage = BrandSplashScreen->make<Picture>("BrandLogoImage");
    loadingSlider->setMinimum(0);
    // The slider counts in percent, the unit SetLoadingText is given.
    loadingSlider->setMaximum(100);
    loadingSlider->setWholeNumbers(true);
    onEachShow(splashScreen, this, [this] { OnShown(); });
}

void SplashScreenManager::OnShown()
{
    // Both parts are reset because a sequence stopped halfway may have left the loading part
    // showing. A later show starts again from the logo.
    LoadingSplashScreen->setShown(false);
    BrandSplashScreen->setShown(true);
    // Owned by this node: hiding the splash screen stops the sequence where it is.
    loop_.start(sequence(), routines());
    audio_.PlayMusic();
}

// Raises the logo's opacity in step with elapsed frame time, so the fade takes the same time at
// any frame rate: after 1.5 of the 3 seconds it is 0.5.
Routine SplashScreenManager::fadeInLogo()
{
    double elapsed = 0;
    // Made transparent before the first wait, so the full logo does not flash for a frame.
    BrandLogoImage->setOpacity(0);
    while (elapsed < kLogoFadeSeconds) {
        co_await nextFrame();
        elapsed += loop_.deltaTime();
        // The last frame usually overshoots the duration; the clamp makes the fade end at exactly
        // 1.
        BrandLogoImage->setOpacity(std::clamp(elapsed / kLogoFadeSeconds, 0.0, 1.0));
    }
}

// Plays the whole splash in order: 3 s of fade, 2 s of logo, then loading steps of 3, 0.5, 3 and 4
// s, about 15.5 s until "Done!". The steps are timed and do not measure real loading. The sequence
// does not hide the splash screen when it ends.
Routine SplashScreenManager::sequence()
{
    co_await fadeInLogo();
    co_await seconds(2);
    BrandSplashScreen->setShown(false);
    LoadingSplashScreen->setShown(true);
    // Zeroes the slider before the first step, since an earlier run may have left it further
    // along.
    ShowLoading();
    SetLoadingText(QStringLiteral("Loading..."), 10);
    co_await seconds(3);
    SetLoadingText(QStringLiteral("Loading Assets..."), 30);
    co_await seconds(0.5);
    SetLoadingText(QStringLiteral("Initializing Game..."), 50);
    co_await seconds(3);
    SetLoadingText(QStringLiteral("Almost There..."), 90);
    co_await seconds(4);
    SetLoadingText(QStringLiteral("Done!"), 100);
}

void SplashScreenManager::ShowLoading()
{
    loadingSlider->setValue(0);
    loadingTxt->setText(QStringLiteral("Loading..."));
}

void SplashScreenManager::SetLoadingText(const QString &text, int sliderValue)
{
    loadingTxt->setText(text);
    // Started as a routine of its own and not awaited, so the waits in sequence() count from the
    // change of text and already include the slider's movement. Sharing this node's owner makes it
    // stop with the sequence when the splash is hidden.
    loop_.start(moveProgress(sliderValue), routines());
}

// Moves the slider in a straight line from where it stands to the target within kProgressSeconds.
// From 10 to 30, a quarter of a second in, it is at 10 + 20 * 0.25 = 15.
Routine SplashScreenManager::moveProgress(double target)
{
    const double start = loadingSlider->value();
    double t = 0;
    while (t < kProgressSeconds) {
        co_await nextFrame();
        t += loop_.deltaTime();
        // Capping the fraction at 1 makes the last frame land on the target instead of past it.
        loadingSlider->setValue(start + (target - start) * std::min(1.0, t / kProgressSeconds));
    }
}

// ---- Game screen

GameScreenManager::GameScreenManager(Node *gameScreen)
    : Node(gameScreen)
    , gamePanelParent(make<Node>("gamePanelParent"))
{
    setObjectName(QStringLiteral("gameScreenManager"));
    setParentNode(gameScreen, Placement::KeepLocal);
    // Every visit to the game screen starts with its panels closed, whatever was open when the
    // player left.
    onEachShow(gameScreen, this, [this] { hideDirectChildren(gamePanelParent); });
}

// ---- Settings panel

SettingsPanelManager::SettingsPanelManager(Node *parent, Services services)
    : Node(parent)
    , MusicInactive(make<Button>("MusicInactive"))
    , MusicActive(make<Button>("MusicActive"))
    , SoundInactive(make<Button>("SoundInactive"))
    , SoundActive(make<Button>("SoundActive"))
    , VibrationInactive(make<Button>("VibrationInactive"))
    , VibrationActive(make<Button>("VibrationActive"))
    , muteAllToggle(make<Toggle>("muteAllToggle"))
    , turnAlertToggle(make<Toggle>("turnAlertToggle"))
    , tableTalkToggle(make<Toggle>("tableTalkToggle"))
    , largeTextToggle(make<Toggle>("largeTextToggle"))
    , lessMotionToggle(make<Toggle>("lessMotionToggle"))
    , closeBtn(make<Button>("closeBtn"))
    , rulesBtn(make<Button>("rulesBtn"))
    , logoutBtn(make<Button>("logoutBtn"))
    , exitAppBtn(make<Button>("exitAppBtn"))
    , rulesPanel(parent->make<Node>("rulesPanel"))
    , rulesBackBtn(rulesPanel->make<Button>("rulesBackBtn"))
    , services_(std::move(services))
{
    setObjectName(QStringLiteral("SettingsPanel"));
    setParentNode(parent, Placement::KeepLocal);
    // The rules panel hangs under the same parent as this panel, not inside it, so it can stay
    // visible while the settings slide away.
    rulesPanel->setShown(false);
    captioned(MusicActive, QStringLiteral("Music on"));
    captioned(MusicInactive, QStringLiteral("Music off"));
    captioned(SoundActive, QStringLiteral("Sound on"));
    captioned(SoundInactive, QStringLiteral("Sound off"));
    captioned(VibrationActive, QStringLiteral("Vibration on"));
    captioned(VibrationInactive, QStringLiteral("Vibration off"));
    captioned(closeBtn, QStringLiteral("Close"));
    captioned(rulesBtn, QStringLiteral("Game Rules"));
    captioned(logoutBtn, QStringLiteral("Sign Out"));
    captioned(exitAppBtn, QStringLiteral("Exit"));
    captioned(rulesBackBtn, QStringLiteral("Back"));
    closeBtn->onPress([this] { ClickSettingsClose(); });
    rulesBtn->onPress([this] { ClickRules(); });
    rulesBackBtn->onPress([this] { ClickRulesBack(); });
    logoutBtn->onPress([this] { OnLogoutBtnClick(); });
    exitAppBtn->onPress([this] { OnExitAppBtnClicked(); });
    muteAllToggle->onChanged([this](bool) { ClickSoundSideSettings(); });
    turnAlertToggle->onChanged([this](bool on) {
        services_.prefs.setInt(StaticStrings::KEY_TURN_ALERT, on ? 1 : 0);
        services_.prefs.save();
    });
    // Set without notifying, so showing the stored choice does not write it back. With nothing
    // stored the switch is on.
    tableTalkToggle->setIsOnWithoutNotify(services_.prefs.getInt(StaticStrings::KEY_TABLE_TALK, 1) == 1);
    tableTalkToggle->onChanged([this](bool on) {
        services_.prefs.setInt(StaticStrings::KEY_TABLE_TALK, on ? 1 : 0);
        services_.prefs.save();
    });
    // The layout reads the switch from its first frame, so the stored choice shows at once.
    largeTextToggle->setIsOnWithoutNotify(services_.prefs.getInt(StaticStrings::KEY_LARGE_TEXT, 0) == 1);
    largeTextToggle->onChanged([this](bool on) {
        services_.prefs.setInt(StaticStrings::KEY_LARGE_TEXT, on ? 1 : 0);
        services_.prefs.save();
    });
    // Off when nothing is stored. Like the large text switch, it is loaded here and not again in
    // OnShown.
    lessMotionToggle->setIsOnWithoutNotify(services_.prefs.getInt(StaticStrings::KEY_LESS_MOTION, 0) == 1);
    lessMotionToggle->onChanged([this](bool on) {
        services_.prefs.setInt(StaticStrings::KEY_LESS_MOTION, on ? 1 : 0);
        services_.prefs.save();
    });
    // Listens to effective visibility because the panel can appear through an ancestor, such as
    // its screen, without its own flag changing.
    connect(this, &Node::effectiveShownChanged, this, [this] {
        if (effectiveShown())
            OnShown();
    });
}

void SettingsPanelManager::SetSettingPanel(bool open)
{
    // Opening and closing is an animator flag; the panel's shown flag stays as it is. That is why
    // ClickSettings calls OnShown itself.
    animator()->setFlag(QStringLiteral("setting"), open);
}

void SettingsPanelManager::ClickSettings()
{
    SetSettingPanel(true);
    // Sliding in is when the player sees it: the switches show the stored state.
    OnShown();
}

void SettingsPanelManager::ClickSettingsClose()
{
    SetSettingPanel(false);
}

// Swaps the settings for the rules. Going back only hides the rules; the settings panel stays
// closed until it is opened again.
void SettingsPanelManager::ClickRules()
{
    rulesPanel->setShown(true);
    SetSettingPanel(false);
}

void SettingsPanelManager::ClickRulesBack()
{
    rulesPanel->setShown(false);
}

void SettingsPanelManager::ClickSoundSideSettings()
{
    services_.prefs.setInt(StaticStrings::KEY_MUTE_ALL, muteAllToggle->isOn() ? 1 : 0);
}

void SettingsPanelManager::OnLogoutBtnClick()
{
    Log::info(QStringLiteral("LogoutBtnClicked"));
    // The panel goes with the session: the next player starts on a closed menu.
    SetSettingPanel(false);
    // The callback is optional; without it the button only closes the panel.
    if (services_.logOut)
        services_.logOut();
}

void SettingsPanelManager::OnExitAppBtnClicked()
{
    // Quits only from the dialog's answer, and only when it is confirmed. The callback holds this
    // panel, so the panel must still exist when the answer comes.
    services_.ui.ShowDialogueWindow(
        QStringLiteral("Are you sure?"), QStringLiteral("You want to exit from the application"),
        [this](bool confirmed) {
            if (confirmed)
                services_.device.quit();
        },
        false, QStringLiteral("EXIT APP"), QStringLiteral("Cancel"), QStringLiteral("Exit"));
}

// Brings the switches in line with the preferences. It runs on each appearance and each opening,
// so it must be harmless to repeat.
void SettingsPanelManager::OnShown()
{
    // The press handlers are attached on the first run only; later runs just refresh what is
    // shown.
    if (!listenersAdded) {
        addListeners();
        listenersAdded = true;
    }
    // Shows one button of a pair: 1 gives the "on" button, 0 the "off" button. Any other stored
    // value hides both.
    const auto show = [](Button *off, Button *on, int value) {
        on->setShown(value == 1);
        off->setShown(value == 0);
    };
    const Prefs &prefs = services_.prefs;
    show(SoundInactive, SoundActive, prefs.getInt(StaticStrings::KEY_SOUND_PLAY, 1));
    show(MusicInactive, MusicActive, prefs.getInt(StaticStrings::KEY_MUSIC_PLAY, 1));
    show(VibrationInactive, VibrationActive, prefs.getInt(StaticStrings::KEY_VIBRATION_PLAY, 1));
    // Without notifying, or the change handlers would store the value just read.
    turnAlertToggle->setIsOnWithoutNotify(prefs.getInt(StaticStrings::KEY_TURN_ALERT, 1) == 1);
    tableTalkToggle->setIsOnWithoutNotify(prefs.getInt(StaticStrings::KEY_TABLE_TALK, 1) == 1);
}

// Wires the three button pairs, where the visible button shows the current state and pressing it
// selects the opposite one.
void SettingsPanelManager::addListeners()
{
    // The shown control of each switch flips it.
    const auto flip = [](Button *hide, Button *show, std::function<void()> apply) {
        // The returned handler outlives this call, so it keeps copies of the button pointers and
        // owns the action. Pressing "Music on" shows "Music off", hides itself, then turns the
        // music off.
        return [hide, show, apply = std::move(apply)] {
            show->setShown(true);
            hide->setShown(false);
            apply();
        };
    };
    // The handlers capture the audio service itself through this reference, not a copy, so it must
    // live as long as the buttons can be pressed.
    AudioManager &audio = services_.audio;
    MusicActive->onPress(flip(MusicActive, MusicInactive, [&audio] { audio.SetMusicEnabled(false); }));
    MusicInactive->onPress(flip(MusicInactive, MusicActive, [&audio] { audio.SetMusicEnabled(true); }));
    SoundActive->onPress(flip(SoundActive, SoundInactive, [&audio] { audio.SetSoundEnabled(false); }));
    SoundInactive->onPress(flip(SoundInactive, SoundActive, [&audio] { audio.SetSoundEnabled(true); }));
    VibrationActive->onPress(flip(VibrationActive, VibrationInactive, [this] { setVibration(false); }));
    VibrationInactive->onPress(flip(VibrationInactive, VibrationActive, [this] { setVibration(true); }));
}

void SettingsPanelManager::setVibration(bool on)
{
    services_.prefs.setInt(StaticStrings::KEY_VIBRATION_PLAY, on ? 1 : 0);
    services_.prefs.save();
}

// ---- Menu screen

MenuScreenManager::MenuScreenManager(
    Node *menuScreen, SettingsPanelManager *settingPanel, AvatarCatalogue catalogue, Services services)
    : Node(menuScreen)
    , settingPanel(settingPanel)
    , topPlayerName(make<Label>("topPlayerName"))
    , menuPanelsParent(make<Node>("menuPanelsParent"))
    , MegaSpinner(make<Node>("MegaSpinner"))
    , mainLevelTxt(make<Label>("mainLevelTxt"))
    , mainXPTxt(make<Label>("mainXPTxt"))
    , profileAvatarBtn(make<Button>("profileAvatarBtn"))
    , settingsBtn(make<Button>("settingsBtn"))
    , mainXPSlider(make<Slider>("mainXPSlider"))
    , playBtn(make<Button>("playBtn"))
    , friendsBtn(make<Button>("friendsBtn"))
    , achievementsBtn(make<Button>("achievementsBtn"))
    , dailyRewardBtn(make<Button>("dailyRewardBtn"))
    , megaSpinBtn(MegaSpinner->make<Button>("megaSpinBtn"))
    , leaderboardBtn(make<Button>("leaderboardBtn"))
    , shopBtn(make<Button>("shopBtn"))
    , vipBtn(make<Button>("vipBtn"))
    , catalogue_(std::move(catalogue))
    , menuScreen_(menuScreen)
    , services_(std::move(services))
{
    setObjectName(QStringLiteral("menuScreenManager"));
    setParentNode(menuScreen, Placement::KeepLocal);
    // The avatar views draw from the catalogue member, so they are made once it exists.
    MenuTopAvatarItem = new AvatarItem(catalogue_, this);
    MenuTopAvatarItem->setObjectName(QStringLiteral("MenuTopAvatarItem"));
    MenuTopAvatarItem->setParentNode(this, Placement::KeepLocal);

    avaratPanel = menuPanelsParent->make<Node>("avaratPanel");
    // The item draws from catalogue_ and is parented to the profile panel, so it opens and closes
    // with that panel.
    AvatarPanelAvatarItem = new AvatarItem(catalogue_, avaratPanel);
    AvatarPanelAvatarItem->setObjectName(QStringLiteral("AvatarPanelAvatarItem"));
    AvatarPanelAvatarItem->setParentNode(avaratPanel, Placement::KeepLocal);
    addfriendBtnObj = avaratPanel->make<Button>("addfriendBtnObj");
    invitationSentTxt = avaratPanel->make<Label>("invitationSentTxt");
    profileCloseBtn = avaratPanel->make<Button>("profileCloseBtn");
    avatarEditBtn = avaratPanel->make<Button>("avatarEditBtn");
    // A sibling of the profile panel, not a child, so either can be shown or hidden without the
    // other.
    avatarCustomizationPanel = menuPanelsParent->make<Node>("avatarCustomizationPanel");
    dailyRewardPanelManager = menuPanelsParent->make<Node>("dailyRewardPanelManager");
    // Must follow the creation of the panels above, as it hides only children that already exist.
    hideDirectChildren(menuPanelsParent);

    captioned(profileAvatarBtn, QStringLiteral("Profile"));
    captioned(profileCloseBtn, QStringLiteral("Close"));
    captioned(addfriendBtnObj, QStringLiteral("Add Friend"));
    captioned(avatarEditBtn, QStringLiteral("Customize"));
    captioned(settingsBtn, QStringLiteral("Settings"));
    const std::pair<Button *, const char16_t *> tiles[] = {
        { playBtn, u"Play" },
        { friendsBtn, u"Friends" },
        { achievementsBtn, u"Achievements" },
        { dailyRewardBtn, u"Daily Reward" },
        { megaSpinBtn, u"Mega Spin" },
        { leaderboardBtn, u"Leaderboards" },
        { shopBtn, u"Shop" },
        { vipBtn, u"VIP" },
    };
    for (const auto &[tile, caption] : tiles)
        captioned(tile, QString::fromUtf16(caption));
    mainXPSlider->setMinimum(0);
    // The slider takes the fraction of the level completed, which ShowExperience works out.
    mainXPSlider->setMaximum(1);

    profileAvatarBtn->onPress([this] { OnProfileAvatarBtnClick(); });
    profileCloseBtn->onPress([this] { OnAvatarPanelCloseBtnClick(); });
    avatarEditBtn->onPress([this] { OnAvatarEditBtnClick(); });
    // Without a settings panel the button gets no handler and a press does nothing.
    if (settingPanel)
        settingsBtn->onPress([settingPanel] { settingPanel->ClickSettings(); });
    onEachShow(menuScreen, this, [this] { OnShown(); });
}

void MenuScreenManager::OnShown()
{
    // Done on every show, ahead of the early return, so the menu always comes back with its panels
    // closed. What follows runs on the first show only.
    hideDirectChildren(menuPanelsParent);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    services_.prefs.setString(StaticStrings::KEY_AVATAR_CLICK, QStringLiteral("non"));
    services_.prefs.save();
    refreshTimer_.stop();
    // Given its own owner instead of routines(), whose work stops when the node is hidden. The
    // timer has to survive leaving the menu, because shownBefore_ prevents a second start.
    refreshTimer_ = services_.loop.start(refreshTimer(), &timerRoutines_);
    MegaSpinner->animator()->setFlag(QStringLiteral("idle"), true);
}

// Asks for the profile 1 s after the menu first appears and then every 10 s: at about 1, 11 and 21
// s.
Routine MenuScreenManager::refreshTimer()
{
    co_await seconds(kFirstRefreshSeconds);
    for (;;) {
        GetUserInfo();
        co_await seconds(kRefreshSeconds);
    }
}

void MenuScreenManager::GetUserInfo()
{
    // The timer keeps ticking while the menu is hidden, so the check belongs here. A skipped tick
    // is not made up: after returning, the player may wait up to 10 s for the next refresh.
    if (menuScreen_->shown() && services_.refreshProfile)
        services_.refreshProfile();
}

void MenuScreenManager::OnProfileAvatarBtnClick()
{
    Log::info(QStringLiteral("ProfileAvatarBtnClicked"));
    ShowProfile();
}

void MenuScreenManager::OnAvatarEditBtnClick()
{
    Log::info(QStringLiteral("OnAvatarEditBtnClicked"));
    avatarCustomizationPanel->setShown(true);
}

void MenuScreenManager::ShowProfile()
{
    avaratPanel->setShown(true);
    // Filled on each opening, so the panel shows the current profile. Without the callback the
    // item keeps what it had.
    if (services_.profile)
        AvatarPanelAvatarItem->SetPlayerData(services_.profile());
    // This is the player's own profile, so the controls for adding a friend are hidden.
    addfriendBtnObj->setShown(false);
    invitationSentTxt->setShown(false);
}

void MenuScreenManager::HideProfile()
{
    avaratPanel->setShown(false);
}

void MenuScreenManager::SetTopPlayerName(const QString &name)
{
    topPlayerName->setText(name);
}

// Opens the same panel as ShowProfile but leaves the avatar item and the add-friend button as they
// were last set.
void MenuScreenManager::UpdatePlayerProfileDetails(const QString &)
{
    avaratPanel->setShown(true);
    invitationSentTxt->setShown(false);
}

void MenuScreenManager::ShowExperience(qint32 level, qint32 xp)
{
    mainLevelTxt->setText(QStringLiteral("Level ") + QString::number(level));
    const qint32 need = progression::calculateXP(level);
    mainXPTxt->setText(QString::number(xp) + u'/' + QString::number(need));
    // With 100 points of a needed 400 the label reads 100/400 and the slider stands at 0.25. The
    // cast avoids integer division, which would give 0 until the level was full, and a need of
    // zero or less gives an empty bar instead of a division by zero.
    mainXPSlider->setValue(need > 0 ? double(xp) / need : 0);
}
