#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "controls/slider.h"
#include "controls/toggle.h"
#include "platform/routine.h"
#include "shop/avatar_catalogue.h"
#include "shop/avatar_item.h"
#include "wire/reply_records.h"

#include <functional>

class AudioManager;
class Device;
class FrameLoop;
class Prefs;
class UIManager;

/// @brief The splash screen: the brand logo fading in, then a progress bar with texts.
///
/// Its sequence starts each time the splash screen is shown and stops where it is when the
/// screen is hidden.
class SplashScreenManager : public Node
{
    Q_OBJECT
    Q_PROPERTY(Picture *BrandLogoImage MEMBER BrandLogoImage CONSTANT)
    Q_PROPERTY(Node *BrandSplashScreen MEMBER BrandSplashScreen CONSTANT)
    Q_PROPERTY(Node *LoadingSplashScreen MEMBER LoadingSplashScreen CONSTANT)
    Q_PROPERTY(Slider *loadingSlider MEMBER loadingSlider CONSTANT)
    Q_PROPERTY(Label *loadingTxt MEMBER loadingTxt CONSTANT)

public:
    SplashScreenManager(Node *splashScreen, FrameLoop &loop, AudioManager &audio);

    /// Progress 0 and "Loading...".
    void ShowLoading();
    /// The text, and the bar moving to @p sliderValue over a second.
    void SetLoadingText(const QString &text, int sliderValue);

    Picture *BrandLogoImage = nullptr;
    Node *BrandSplashScreen;
    Node *LoadingSplashScreen;
    Slider *loadingSlider;
    Label *loadingTxt;

private:
    void OnShown();
    Routine sequence();
    Routine fadeInLogo();
    Routine moveProgress(double target);

    Node *splashScreen_;
    FrameLoop &loop_;
    AudioManager &audio_;
};

/// @brief The game screen: each time it is shown, its panels start hidden.
class GameScreenManager : public Node
{
    Q_OBJECT
    Q_PROPERTY(Node *gamePanelParent MEMBER gamePanelParent CONSTANT)

public:
    explicit GameScreenManager(Node *gameScreen);

    Node *gamePanelParent;
};

/// @brief The settings panel: music, sound and vibration switches (an on-control and an
/// off-control each), mute-all, rules, sign-out and exit.
class SettingsPanelManager : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *MusicInactive MEMBER MusicInactive CONSTANT)
    Q_PROPERTY(Button *MusicActive MEMBER MusicActive CONSTANT)
    Q_PROPERTY(Button *SoundInactive MEMBER SoundInactive CONSTANT)
    Q_PROPERTY(Button *SoundActive MEMBER SoundActive CONSTANT)
    Q_PROPERTY(Button *VibrationInactive MEMBER VibrationInactive CONSTANT)
    Q_PROPERTY(Button *VibrationActive MEMBER VibrationActive CONSTANT)
    Q_PROPERTY(Toggle *muteAllToggle MEMBER muteAllToggle CONSTANT)
    Q_PROPERTY(Toggle *turnAlertToggle MEMBER turnAlertToggle CONSTANT)
    Q_PROPERTY(Toggle *tableTalkToggle MEMBER tableTalkToggle CONSTANT)
    Q_PROPERTY(Toggle *largeTextToggle MEMBER largeTextToggle CONSTANT)
    Q_PROPERTY(Toggle *lessMotionToggle MEMBER lessMotionToggle CONSTANT)
    Q_PROPERTY(Button *closeBtn MEMBER closeBtn CONSTANT)
    Q_PROPERTY(Button *rulesBtn MEMBER rulesBtn CONSTANT)
    Q_PROPERTY(Button *logoutBtn MEMBER logoutBtn CONSTANT)
    Q_PROPERTY(Button *exitAppBtn MEMBER exitAppBtn CONSTANT)
    Q_PROPERTY(Node *rulesPanel MEMBER rulesPanel CONSTANT)
    Q_PROPERTY(Button *rulesBackBtn MEMBER rulesBackBtn CONSTANT)

public:
    struct Services
    {
        Prefs &prefs;
        AudioManager &audio;
        UIManager &ui;
        Device &device;
        /// Signs the player out.
        std::function<void()> logOut;
    };

    /// The panel is @p parent's child "SettingsPanel"; the rules panel is also @p parent's.
    SettingsPanelManager(Node *parent, Services services);

    /// Slides the panel in (true) or out: the animation flag "setting".
    void SetSettingPanel(bool open);
    void ClickSettings();
    void ClickSettingsClose();
    void ClickRules();
    void ClickRulesBack();
    void ClickSoundSideSettings();
    void OnLogoutBtnClick();
    void OnExitAppBtnClicked();
    /// What the panel does each time it is shown: attaches the switches once, then shows
    /// each switch's stored state.
    void OnShown();

    Button *MusicInactive;
    Button *MusicActive;
    Button *SoundInactive;
    Button *SoundActive;
    Button *VibrationInactive;
    Button *VibrationActive;
    bool listenersAdded = false;
    Toggle *muteAllToggle;
    /// The your-turn sound and window alert, stored under "TurnAlert".
    Toggle *turnAlertToggle;
    /// Table talk at the tables, stored under "TableTalk".
    Toggle *tableTalkToggle;
    /// Every text of the layout drawn larger; kept in the preferences, read by the theme.
    Toggle *largeTextToggle;
    /// The endless decorations at rest, for players whom motion troubles; kept in the
    /// preferences, read by the controller.
    Toggle *lessMotionToggle;
    Button *closeBtn;
    Button *rulesBtn;
    Button *logoutBtn;
    Button *exitAppBtn;
    Node *rulesPanel;
    Button *rulesBackBtn;

private:
    void addListeners();
    void setVibration(bool on);

    Services services_;
};

/// @brief The menu screen: the top bar, the profile panel, the avatar catalogue, the
/// level and experience texts, the panels that start hidden each time it is shown, and the
/// profile refresh timer.
class MenuScreenManager : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *addfriendBtnObj MEMBER addfriendBtnObj CONSTANT)
    Q_PROPERTY(Label *invitationSentTxt MEMBER invitationSentTxt CONSTANT)
    Q_PROPERTY(AvatarItem *AvatarPanelAvatarItem MEMBER AvatarPanelAvatarItem CONSTANT)
    Q_PROPERTY(AvatarItem *MenuTopAvatarItem MEMBER MenuTopAvatarItem CONSTANT)
    Q_PROPERTY(SettingsPanelManager *settingPanel MEMBER settingPanel CONSTANT)
    Q_PROPERTY(Node *avaratPanel MEMBER avaratPanel CONSTANT)
    Q_PROPERTY(Node *avatarCustomizationPanel MEMBER avatarCustomizationPanel CONSTANT)
    Q_PROPERTY(Label *topPlayerName MEMBER topPlayerName CONSTANT)
    Q_PROPERTY(Node *menuPanelsParent MEMBER menuPanelsParent CONSTANT)
    Q_PROPERTY(Node *dailyRewardPanelManager MEMBER dailyRewardPanelManager CONSTANT)
    Q_PROPERTY(Node *MegaSpinner MEMBER MegaSpinner CONSTANT)
    Q_PROPERTY(Label *mainLevelTxt MEMBER mainLevelTxt CONSTANT)
    Q_PROPERTY(Label *mainXPTxt MEMBER mainXPTxt CONSTANT)
    Q_PROPERTY(Button *profileAvatarBtn MEMBER profileAvatarBtn CONSTANT)
    Q_PROPERTY(Button *profileCloseBtn MEMBER profileCloseBtn CONSTANT)
    Q_PROPERTY(Button *avatarEditBtn MEMBER avatarEditBtn CONSTANT)
    Q_PROPERTY(Button *settingsBtn MEMBER settingsBtn CONSTANT)
    Q_PROPERTY(Slider *mainXPSlider MEMBER mainXPSlider CONSTANT)
    Q_PROPERTY(Button *playBtn MEMBER playBtn CONSTANT)
    Q_PROPERTY(Button *friendsBtn MEMBER friendsBtn CONSTANT)
    Q_PROPERTY(Button *achievementsBtn MEMBER achievementsBtn CONSTANT)
    Q_PROPERTY(Button *dailyRewardBtn MEMBER dailyRewardBtn CONSTANT)
    Q_PROPERTY(Button *megaSpinBtn MEMBER megaSpinBtn CONSTANT)
    Q_PROPERTY(Button *leaderboardBtn MEMBER leaderboardBtn CONSTANT)
    Q_PROPERTY(Button *shopBtn MEMBER shopBtn CONSTANT)
    Q_PROPERTY(Button *vipBtn MEMBER vipBtn CONSTANT)

public:
    struct Services
    {
        FrameLoop &loop;
        Prefs &prefs;
        /// Asks the server for a fresh profile.
        std::function<void()> refreshProfile;
        /// The signed-in profile, for the profile panel.
        std::function<wire::PlayerData()> profile;
    };

    MenuScreenManager(
        Node *menuScreen, SettingsPanelManager *settingPanel, AvatarCatalogue catalogue, Services services);

    void OnProfileAvatarBtnClick();
    /// Opens the customization panel over the profile panel.
    void OnAvatarEditBtnClick();
    void OnAvatarPanelCloseBtnClick() { HideProfile(); }
    void ShowProfile();
    void HideProfile();
    void SetTopPlayerName(const QString &name);
    /// Opens the profile panel for another player's details (their values are not shown).
    void UpdatePlayerProfileDetails(const QString &text);
    /// The refresh timer's step: a refresh only while the menu screen is shown.
    void GetUserInfo();
    /// "Level n" and "xp/need", and the experience bar at xp/need.
    void ShowExperience(qint32 level, qint32 xp);

    [[nodiscard]] QString GetAvatarSprite(qint32 index) const { return catalogue_.GetAvatarSprite(index); }
    [[nodiscard]] QString GetAvatarFrameObject(qint32 index) const
    {
        return catalogue_.GetAvatarFrameObject(index);
    }
    [[nodiscard]] const AvatarCatalogue &catalogue() const { return catalogue_; }

    Button *addfriendBtnObj = nullptr;
    Label *invitationSentTxt = nullptr;
    AvatarItem *AvatarPanelAvatarItem = nullptr;
    AvatarItem *MenuTopAvatarItem = nullptr;
    SettingsPanelManager *settingPanel;
    Node *avaratPanel = nullptr;
    Node *avatarCustomizationPanel = nullptr;
    Label *topPlayerName;
    Node *menuPanelsParent;
    Node *dailyRewardPanelManager = nullptr;
    Node *MegaSpinner;
    Label *mainLevelTxt;
    Label *mainXPTxt;
    Button *profileAvatarBtn;
    Button *profileCloseBtn = nullptr;
    Button *avatarEditBtn = nullptr;
    Button *settingsBtn;
    /// The level's experience, 0 to 1.
    Slider *mainXPSlider;

    // The menu's feature tiles, each with its caption. Until a feature's own panel takes
    // the tile over (clearPress, then its own handler), a press shows the coming-soon note.
    Button *playBtn;
    Button *friendsBtn;
    Button *achievementsBtn;
    Button *dailyRewardBtn;
    /// Under MegaSpinner, whose "idle" flag the layout animates.
    Button *megaSpinBtn;
    Button *leaderboardBtn;
    Button *shopBtn;
    Button *vipBtn;
    /// One of the menu's panels: a short note and its close button.

private:
    void OnShown();
    Routine refreshTimer();

    AvatarCatalogue catalogue_;
    Node *menuScreen_;
    Services services_;
    bool shownBefore_ = false;
    RoutineHandle refreshTimer_;
    RoutineOwner timerRoutines_; ///< the timer outlives the screen's hiding
};
