/*
 * Runs the splash, menu, game and settings screens on fake prefs, audio and device, with a
 * hand-stepped FrameLoop as the clock. Most tests set a node shown or press a button, step the
 * loop if time matters, and then read texts, visibility, stored prefs or counters. Showing a node
 * is what sets its screen going: the splash starts its sequence, the menu its refresh timer. The
 * fixtures build on each other, so the settings tests run with the menu and game screens in place
 * too.
 */
#include "contracts/static_strings.h"
#include "core/screen_managers.h"
#include "platform/fake_audio_out.h"
#include "platform/fake_device.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/memory_prefs.h"
#include "platform/random.h"
#include "ui/audio_manager.h"
#include "ui/dialogue_controller.h"
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

namespace {

/// The screens on fake platform services, with no controller.
class Screens : public ::testing::Test
{
protected:
    Screens() { canvas->setObjectName(QStringLiteral("Canvas")); }

    void stepFor(double seconds, double dt = 0.125)
    {
        // The small tolerance keeps rounding in the summed time from adding an extra frame. A
        // duration that is no multiple of dt rounds up: 0.2 s at 0.125 takes two frames. Zero or
        // less takes none.
        for (double t = 0; t < seconds - 1e-9; t += dt)
            loop.step(dt);
    }

    // Members are built in this order and destroyed in reverse. The loop and the fakes come first
    // because audioManager and ui are handed them, and scene must exist before canvas is made in
    // it.
    FrameLoop loop;
    MemoryPrefs prefs;
    SeededRandom random { 3 };
    FakeDevice device;
    FakeAudioOut audio;
    LogCapture log;
    AudioManager audioManager { loop, prefs, random, &audio, &audio, {}, {} };
    Node scene;
    Node *canvas = scene.make<Node>("Canvas");
    UIManager ui { loop, &scene, audioManager, device, random,
        CoinFlight::Hooks { [] { return qint64(0); }, [] {}, [](qint64 c) { return QString::number(c); } } };
};

using SplashScreen = Screens;

TEST_F(SplashScreen, LogoFadesForThreeSecondsThenTheProgressTextsFollowAtTheirTimes)
{
    Node *splash = canvas->make<Node>("splashScreen");
    // Nodes start out shown, so the splash is hidden first. Showing it below is then a real
    // change, and the times in the table count from there.
    splash->setShown(false);
    SplashScreenManager manager(splash, loop, audioManager);
    splash->setShown(true);
    EXPECT_TRUE(manager.BrandSplashScreen->shown());
    EXPECT_FALSE(manager.LoadingSplashScreen->shown());

    stepFor(1.5);
    // Halfway through the three-second fade the logo is at half opacity.
    EXPECT_NEAR(manager.BrandLogoImage->opacity(), 0.5, 1e-9);
    stepFor(1.5);
    EXPECT_DOUBLE_EQ(manager.BrandLogoImage->opacity(), 1.0);

    struct Step
    {
        double at; // seconds since the splash was shown
        const char *text;
        int progress; // where the bar ends up
    };
    // The times are multiples of the 0.125 s frame, so each change falls exactly on a frame. Keep
    // that when editing the table, or the check one frame earlier loses its meaning.
    const Step steps[] = { { 5.0, "Loading...", 10 }, { 8.0, "Loading Assets...", 30 },
        { 8.5, "Initializing Game...", 50 }, { 11.5, "Almost There...", 90 }, { 15.5, "Done!", 100 } };
    double now = 3.0;
    QString before = manager.loadingTxt->text();
    for (const Step &s : steps) {
        SCOPED_TRACE(s.text);
        // Stops one frame before the text is due. For the first row that is 5.0 - 0.125 - 3.0 =
        // 1.875 s, or 15 frames, and the single step after it reaches 5.0 s.
        stepFor(s.at - 0.125 - now);
        EXPECT_EQ(manager.loadingTxt->text(), before) << "not yet";
        loop.step(0.125);
        now = s.at;
        EXPECT_EQ(manager.loadingTxt->text(), QString::fromUtf8(s.text));
        EXPECT_TRUE(manager.LoadingSplashScreen->shown());
        EXPECT_FALSE(manager.BrandSplashScreen->shown());
        before = manager.loadingTxt->text();
    }
    // The bar is still on its way when the last text appears. One more second brings it to 100,
    // and by then no routine may be left on the loop.
    stepFor(1.0);
    now += 1.0;
    EXPECT_EQ(manager.loadingSlider->value(), 100);
    EXPECT_EQ(loop.routineCount(), 0);
}

TEST_F(SplashScreen, HidingItStopsTheSequenceWhereItIs)
{
    Node *splash = canvas->make<Node>("splashScreen");
    splash->setShown(false);
    SplashScreenManager manager(splash, loop, audioManager);
    splash->setShown(true);
    // Ten seconds lie between the text at 8.5 s and the one at 11.5 s.
    stepFor(10.0);
    splash->setShown(false);
    EXPECT_EQ(manager.loadingTxt->text(), QStringLiteral("Initializing Game..."));
    // If the sequence had gone on, it would be past its last step at 15.5 s by now.
    stepFor(10.0);
    EXPECT_EQ(manager.loadingTxt->text(), QStringLiteral("Initializing Game..."));
    EXPECT_LT(manager.loadingSlider->value(), 100);
}

class MenuScreen : public Screens
{
protected:
    MenuScreen()
    {
        // The constructor body runs after the members are built, so the managers already exist
        // when their screens are hidden. Each test can then show a screen as a real change.
        menuScreen->setShown(false);
        gameScreen->setShown(false);
    }

    Node *menuScreen = canvas->make<Node>("MenuScreen");
    Node *gameScreen = canvas->make<Node>("GameScreen");
    // The callback captures this and counts in logOuts, which is declared later. It must not be
    // called while the fixture is still being built, as logOuts would then be set back to 0.
    SettingsPanelManager settings { menuScreen,
        SettingsPanelManager::Services { prefs, audioManager, ui, device, [this] { ++logOuts; } } };
    int refreshes = 0;
    int logOuts = 0;
    wire::PlayerData profile;
    // Needs settings and profile declared above it. The last callback returns a copy of profile on
    // each call, so a test can change the profile before the menu asks for it.
    MenuScreenManager menu { menuScreen, &settings, AvatarCatalogue { { "a0", "a1" }, { "f0", "f1" } },
        MenuScreenManager::Services { loop, prefs, [this] { ++refreshes; }, [this] { return profile; } } };
    GameScreenManager game { gameScreen };
};

TEST_F(MenuScreen, RefreshTimerTicksAfterOneSecondThenEveryTenWhileTheMenuIsShown)
{
    menuScreen->setShown(true);
    EXPECT_EQ(prefs.getString(StaticStrings::KEY_AVATAR_CLICK), QStringLiteral("non"));
    EXPECT_GE(prefs.saves(), 1);
    // Seven frames, one short of the first tick at 1 s. The ticks then follow at 11, 21, 31 s and
    // so on.
    stepFor(0.875);
    EXPECT_EQ(refreshes, 0);
    loop.step(0.125);
    EXPECT_EQ(refreshes, 1);
    stepFor(10.0);
    EXPECT_EQ(refreshes, 2);

    // At a table: the ticks go on and ask for nothing.
    menuScreen->setShown(false);
    gameScreen->setShown(true);
    // Covers the ticks at 21, 31 and 41 s. The timer keeps its rhythm while the menu is hidden, so
    // the next request comes at 51 s.
    stepFor(30.0);
    EXPECT_EQ(refreshes, 2);
    menuScreen->setShown(true);
    stepFor(10.0);
    EXPECT_EQ(refreshes, 3) << "the first tick after the menu is back asks again";

    // Showing the menu again starts no second timer.
    menuScreen->setShown(false);
    menuScreen->setShown(true);
    // Just the tick at 61 s falls in here. A second timer started by showing the menu again would
    // add requests of its own.
    stepFor(10.0);
    EXPECT_EQ(refreshes, 4);
}

TEST_F(MenuScreen, ScreensHideTheirPanelsEachTimeTheyAreShown)
{
    // Both panels are opened while the menu is still hidden, so it is showing the menu that must
    // close them.
    menu.ShowProfile();
    menu.dailyRewardPanelManager->setShown(true);
    // Added after the game manager was built, so the panels to hide can't be a list fixed at
    // construction.
    Node *gamePanel = game.gamePanelParent->make<Node>("somePanel");
    EXPECT_TRUE(gamePanel->shown());
    menuScreen->setShown(true);
    EXPECT_FALSE(menu.avaratPanel->shown());
    EXPECT_FALSE(menu.dailyRewardPanelManager->shown());
    gameScreen->setShown(true);
    EXPECT_FALSE(gamePanel->shown());
}

TEST_F(MenuScreen, ProfilePanelShowsThePlayerAndHidesTheFriendControls)
{
    menuScreen->setShown(true);
    profile.Name = QStringLiteral("Ada");
    // An index into the first list of the avatar catalogue, so 1 gives "a1".
    profile.Avatar = 1;
    // Shown on purpose, so that the check below proves the press hid it.
    menu.invitationSentTxt->setShown(true);
    menu.profileAvatarBtn->press();
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("ProfileAvatarBtnClicked")));
    EXPECT_TRUE(menu.avaratPanel->shown());
    EXPECT_EQ(menu.AvatarPanelAvatarItem->AvatarName->text(), QStringLiteral("Ada"));
    EXPECT_EQ(menu.AvatarPanelAvatarItem->AvatarImage->source(), QStringLiteral("a1"));
    EXPECT_FALSE(menu.addfriendBtnObj->shown());
    EXPECT_FALSE(menu.invitationSentTxt->shown());
    menu.HideProfile();
    EXPECT_FALSE(menu.avaratPanel->shown());
    menu.invitationSentTxt->setShown(true);
    menu.UpdatePlayerProfileDetails(QStringLiteral("ignored"));
    EXPECT_TRUE(menu.avaratPanel->shown());
    EXPECT_FALSE(menu.invitationSentTxt->shown());
}

TEST_F(MenuScreen, ExperienceTextsReadLevelAndNeed)
{
    struct Case
    {
        qint32 level, xp;
        const char *levelText, *xpText;
    };
    // The XP needed is not simply level times 100: level 3 needs 300, but level 7 needs 600. Level
    // 0 needs 0 and must still give a text.
    for (const Case c : { Case { 3, 120, "Level 3", "120/300" }, Case { 7, 20, "Level 7", "20/600" },
             Case { 0, 30, "Level 0", "30/0" }, Case { 500, 10, "Level 500", "10/3500" } }) {
        menu.ShowExperience(c.level, c.xp);
        EXPECT_EQ(menu.mainLevelTxt->text(), QString::fromLatin1(c.levelText));
        EXPECT_EQ(menu.mainXPTxt->text(), QString::fromLatin1(c.xpText));
    }
}

using SettingsPanel = MenuScreen;

TEST_F(SettingsPanel, EachSwitchShowsItsStoredState)
{
    struct Case
    {
        std::optional<int> stored; // absent counts as on
        bool onShown, offShown;
    };
    // An absent key and 1 both count as on, and 0 as off. Any other value, here 2, shows neither
    // control.
    for (const Case c : { Case { std::nullopt, true, false }, Case { 1, true, false },
             Case { 0, false, true }, Case { 2, false, false } }) {
        SCOPED_TRACE(c.stored.value_or(-1));
        for (const QString &key : { StaticStrings::KEY_VIBRATION_PLAY, StaticStrings::KEY_MUSIC_PLAY,
                 StaticStrings::KEY_SOUND_PLAY }) {
            if (c.stored)
                prefs.setInt(key, *c.stored);
            else
                prefs.deleteKey(key);
        }
        settings.ClickSettings();
        // The panel is never closed between the cases, so ClickSettings must open it or leave it
        // open, not toggle it. It must also read the prefs anew each time.
        EXPECT_TRUE(settings.animator()->flag(QStringLiteral("setting")));
        const std::pair<Button *, Button *> switches[]
            = { { settings.VibrationActive, settings.VibrationInactive },
                  { settings.MusicActive, settings.MusicInactive },
                  { settings.SoundActive, settings.SoundInactive } };
        for (const auto &[on, off] : switches) {
            SCOPED_TRACE(on->objectName().toStdString());
            EXPECT_EQ(on->shown(), c.onShown);
            EXPECT_EQ(off->shown(), c.offShown);
        }
    }
}

TEST_F(SettingsPanel, PressingTheShownControlFlipsTheSwitchAndStoresIt)
{
    settings.ClickSettings();
    settings.VibrationActive->press();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.getInt(StaticStrings::KEY_VIBRATION_PLAY, -1), 0);
    EXPECT_FALSE(settings.VibrationActive->shown());
    EXPECT_TRUE(settings.VibrationInactive->shown());
    settings.VibrationInactive->press();
    EXPECT_EQ(prefs.getInt(StaticStrings::KEY_VIBRATION_PLAY, -1), 1);

    settings.MusicActive->press();
    // The music and sound switches must change the audio manager as well as the stored value.
    EXPECT_FALSE(audioManager.IsMusicEnabled());
    EXPECT_EQ(prefs.getInt(StaticStrings::KEY_MUSIC_PLAY, -1), 0);
    settings.MusicInactive->press();
    EXPECT_TRUE(audioManager.IsMusicEnabled());
    settings.SoundActive->press();
    EXPECT_FALSE(audioManager.IsSoundEnabled());

    // Showing the panel again attaches nothing twice.
    settings.ClickSettings();
    EXPECT_EQ(settings.SoundInactive->pressHandlerCount(), 1);
}

TEST_F(SettingsPanel, RulesCloseThePanelAndClosingRulesLeavesItClosed)
{
    settings.ClickSettings();
    settings.rulesBtn->press();
    EXPECT_TRUE(settings.rulesPanel->shown());
    EXPECT_FALSE(settings.animator()->flag(QStringLiteral("setting")));
    // Going back closes the rules alone; the settings panel is not opened again.
    settings.rulesBackBtn->press();
    EXPECT_FALSE(settings.rulesPanel->shown());
    EXPECT_FALSE(settings.animator()->flag(QStringLiteral("setting")));
}

TEST_F(SettingsPanel, MuteAllSignOutAndExit)
{
    settings.muteAllToggle->setIsOn(true);
    EXPECT_EQ(prefs.getInt(StaticStrings::KEY_MUTE_ALL, -1), 1);
    settings.muteAllToggle->setIsOn(false);
    EXPECT_EQ(prefs.getInt(StaticStrings::KEY_MUTE_ALL, -1), 0);

    // Opened first, so that the flag checked after the log-out shows a panel that was really
    // closed.
    settings.ClickSettings();
    settings.logoutBtn->press();
    EXPECT_EQ(logOuts, 1);
    EXPECT_FALSE(settings.animator()->flag(QStringLiteral("setting")))
        << "the next sign-in finds the panel closed";
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("LogoutBtnClicked")));

    settings.exitAppBtn->press();
    auto *dialog = qobject_cast<DialogueController *>(ui.dialogueObject());
    // qobject_cast gives null for an object of another type, so the test stops here before using
    // the dialog.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->headerText()->text(), QStringLiteral("EXIT APP"));
    dialog->cancelButton()->press();
    EXPECT_EQ(device.quitCalls, 0);
    settings.exitAppBtn->press();
    // Uses the pointer taken before the cancel, so the same dialog object must serve both
    // requests. One quit in total also shows that the cancelled request left nothing behind.
    dialog->confirmButton()->press();
    EXPECT_EQ(device.quitCalls, 1);
}

} // namespace
