/*
 * Drives the signed-in client from its menu by tapping drawn items, and checks both ends: the
 * messages the client sends and what the layout then shows. The usual path is a tap that opens a
 * panel, a look at the request it sent, a server reply fed in by hand, and a search for the drawn
 * items by object name. The fixture signs in before each test and afterwards fails it if the
 * layout logged a warning. The last test changes the window and application state instead, and
 * steps the frame loop itself to see whether the menu still moves.
 */
#include "contracts/static_strings.h"
#include "core/loading_screen_manager.h"
#include "core/screen_managers.h"
#include "platform/app_foreground.h"
#include "progression/progression_manager.h"
#include "ui/coin_flight.h"
#include "ui/ui_manager.h"
#include "ui_stage.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QLineF>
#include <QQuickItem>
#include <string_view>

namespace {

// The Id here is the one the reward requests must carry: the tests below expect it back as the
// string "42".
constexpr const char *kSignedIn = R"({"Status":"yes","Email":"ada@example.com","Name":"Ada Lovelace",
    "Chips":250000,"Level":12,"Xp":120,"Vip":"","Id":42,"Avatar":5,"Frame":3,"Password":"token-42",
    "Referral_code":"ADA42X"})";

/// The whole layout on the controller with a fake connection, signed in on the menu: the
/// progression panels opened and driven by taps on what is drawn.
class ProgressionScreens : public UiStage
{
protected:
    // The base fixture has to be up before the menu can open. A fatal failure inside openMenu ends
    // only that function, so the macro is what passes it on and keeps the test body from running
    // on a half-built menu.
    void SetUp() override
    {
        UiStage::SetUp();
        ASSERT_NO_FATAL_FAILURE(openMenu(kSignedIn));
    }

    // The warnings are read before the base teardown, so the ones checked are those logged up to
    // the end of the test body.
    void TearDown() override
    {
        EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
        UiStage::TearDown();
    }

    [[nodiscard]] ProgressionManager &progression() const { return *manager->progression(); }
};

// The level fills both Level and Id, since %1 stands twice, and Claimed is a bare JSON boolean.
// For example, levelRow(10, "completed", true) gives Level 10, Status "completed", Id 10 and
// Claimed true.
QString levelRow(int level, const char *status, bool claimed = false)
{
    return QStringLiteral(R"({"Status2":"yes","Level":%1,"Status":"%2","Id":%1,"Claimed":%3})")
        .arg(level)
        .arg(QLatin1String(status), QLatin1String(claimed ? "true" : "false"));
}

TEST_F(ProgressionScreens, TheAchievementsTileOpensTheLadderAndAClaimFliesCoinsFromItsRow)
{
    tapFirst("achievementsTile");
    AchievementsPanel &panel = *progression().achievementPanel;
    ASSERT_TRUE(panel.shown()) << "the tile opens the panel";
    EXPECT_EQ(link->sentNamed(QStringLiteral("LevelReward")).size(), 1);
    // Level 5 arrives completed and level 10 available, both with Claimed false; with 15 locked
    // below, the ladder holds one rung in each state.
    for (int level : { 5, 10 })
        receive("LevelReward", levelRow(level, level == 5 ? "completed" : "available"));
    receive("LevelReward", levelRow(15, "locked"));
    EXPECT_FALSE(manager->loadingScreenManager()->shown());
    const QStringList figures = textsOf("rewardFigure");
    // Only three rows were fed, yet a fourth figure, 20, is expected: the ladder draws rungs the
    // server has not reported on.
    ASSERT_GE(figures.size(), 4);
    EXPECT_EQ(figures.mid(0, 4), (QStringList { "5", "10", "15", "20" }));
    EXPECT_EQ(visibleItems("rewardClaim").size(), 1) << "only the available rung claims";
    // The finished rung is level 5, which counts as finished by its status although its Claimed is
    // false.
    EXPECT_EQ(visibleItems("rewardFinished").size(), 1);
    shoot(QStringLiteral("progression_achievements_levels"));

    // value(0) yields null on an empty list, so a missing button fails the next assertion instead
    // of indexing out of range. The pointer is kept because the button's place is needed again
    // once it is hidden.
    QQuickItem *claim = visibleItems("rewardClaim").value(0);
    ASSERT_NE(claim, nullptr);
    tapItem(claim);
    EXPECT_EQ(lastSent("ClaimLevelReward"), QJsonObject({ { "Id", "42" }, { "Level", "10" } }));
    // The claim is settled by the server's row, not by the tap: level 10 comes back completed,
    // which leaves no claim button and makes two finished rungs, 5 and 10.
    receive("LevelReward", levelRow(10, "completed", true));
    EXPECT_TRUE(visibleItems("rewardClaim").isEmpty());
    EXPECT_EQ(visibleItems("rewardFinished").size(), 2);

    // The coins burst from the claimed row's button: world (x, y) is stage (640 + x, 360 - y).
    loop.step(0.02);
    Node *layer = manager->uiManager()->coinFlight().CoinParent();
    ASSERT_NE(layer, nullptr);
    // Mapping to the content item's first child gives stage coordinates, free of any scale the
    // window puts on the stage.
    const QPointF centre = claim->mapToItem(
        window->contentItem()->childItems().value(0), QPointF(claim->width() / 2, claim->height() / 2));
    // World has its origin at the stage's centre and y pointing up: a button centred at stage
    // (940, 200) lies at world (300, 160).
    const QPointF world(centre.x() - 640, 360 - centre.y());
    int near = 0;
    // Each coin that is shown and within 30 units of the button adds one. The check comes just
    // after the burst, while the coins are still close to where they started.
    for (Node *coin : layer->childNodes())
        near += coin->shown() && coin->objectName() == u"UICoin"
            && QLineF(coin->localPosition(), world).length() <= 30;
    EXPECT_GT(near, 10);
    qml.settle();
    shoot(QStringLiteral("progression_achievements_claimed"));
    stepFor(4.0);

    tapFirst("achievementsTab_FriendRewards");
    EXPECT_EQ(lastSent("FriendReward"), QJsonObject({ { "Id", "42" } }));
    // Id differs from Count in both rows so that the claim below can tell them apart: the
    // available row has Count 2 and must be claimed as RewardId 9.
    receive("FriendReward", QStringLiteral(R"({"Count":1,"Status":"completed","Id":7})"));
    receive("FriendReward", QStringLiteral(R"({"Count":2,"Status":"available","Id":9})"));
    EXPECT_EQ(textsOf("rewardFigure"), (QStringList { "1", "2" }));
    shoot(QStringLiteral("progression_achievements_friends"));
    tapFirst("rewardClaim");
    EXPECT_EQ(lastSent("ClaimFriendReward"), QJsonObject({ { "Id", "42" }, { "RewardId", "9" } }));

    tapFirst("achievementsTab_HandRewards");
    EXPECT_EQ(visibleItems("handRewardsPage").size(), 1);
    shoot(QStringLiteral("progression_achievements_hands"));
    tapFirst("achievementsClose");
    EXPECT_FALSE(panel.shown());
    EXPECT_TRUE(visibleItems("achievementsPanel").isEmpty());
}

TEST_F(ProgressionScreens, TheLeaderboardTileShowsRankedPlayersWithAvatarsOnEachBoard)
{
    tapFirst("leaderboardTile");
    LeaderboardPanel &panel = *progression().leaderboardPanel;
    ASSERT_TRUE(panel.shown());
    EXPECT_EQ(lastSent("ChipsLeader"), QJsonObject({ { "LeaderValue", "0" } }));
    const char *const names[]
        = { "Grace Hopper", "Alan Turing", "Ada Lovelace", "Linus", "Margaret Hamilton" };
    // Ranks run from 1 to 5 while the other values fall or rise with them: the first player has
    // level 40, 9,000,000,000 chips and avatar 0, the last level 20, 1,800,000,000 chips and
    // avatar 12. The top chip counts do not fit in 32 bits.
    for (int i = 0; i < 5; ++i)
        receive("ChipsLeader",
            QStringLiteral(
                R"({"Status":"yes","Name":"%1","Rank":%2,"Level":%3,"Chips":%4,"Id":%5,"Avatar":%6})")
                .arg(QLatin1String(names[i]))
                .arg(i + 1)
                .arg(40 - 5 * i)
                .arg(qint64(9'000'000'000) / (i + 1))
                .arg(100 + i)
                .arg(i * 3));
    EXPECT_EQ(textsOf("rankName").mid(0, 3), (QStringList { "Grace Hopper", "Alan Turing", "Ada Lovelace" }));
    EXPECT_EQ(textsOf("rankText").mid(0, 2), (QStringList { "1", "2" }));
    // The first row was sent Avatar 0, so zero must count as a real picture and not as "none".
    EXPECT_FALSE(panel.leaderboardListObjects->at<LeaderboardRow>(0)->PlayerImg->source().isEmpty());
    shoot(QStringLiteral("progression_leaderboard_chips"));

    tapFirst("leaderboardTab_JackpotLeader");
    // The boards share one message name; LeaderValue alone tells them apart, "0" for the board
    // shown on opening and "2" for this one.
    EXPECT_EQ(lastSent("ChipsLeader"), QJsonObject({ { "LeaderValue", "2" } }));
    EXPECT_EQ(panel.leaderboardTitleTxt->text(), "JACKPOT LEADER");
    // A reply with Status "no" stands for an empty board: its blank name must not become a row,
    // the previous board's rows must be gone, and a single note takes their place.
    receive(
        "ChipsLeader", QStringLiteral(R"({"Status":"no","Name":"","Rank":0,"Level":0,"Chips":0,"Id":0})"));
    EXPECT_TRUE(textsOf("rankName").isEmpty());
    EXPECT_EQ(textsOf("emptyNote").size(), 1);
    shoot(QStringLiteral("progression_leaderboard_empty"));
    tapFirst("leaderboardClose");
    EXPECT_FALSE(panel.shown());
}

TEST_F(ProgressionScreens, TheVipTileAndTheJackpotButtonsOpenTheirPanels)
{
    tapFirst("vipTile");
    ASSERT_TRUE(progression().vipPanel->shown());
    EXPECT_EQ(visibleItems("vipBuy").size(), 3);
    shoot(QStringLiteral("progression_vip"));
    // Index 2 is the last of the three buy buttons, and its request must name the Gold tier.
    tapItem(visibleItems("vipBuy").value(2));
    EXPECT_EQ(lastSent("VIP").value(QStringLiteral("Vip")).toString(), "Gold");
    tapFirst("vipClose");
    EXPECT_FALSE(progression().vipPanel->shown());

    JackpotPanels &jackpots = *progression().jackpotPanels;
    tapFirst("jackpotButton");
    ASSERT_TRUE(jackpots.jackPotPanel->shown());
    shoot(QStringLiteral("progression_jackpot"));
    tapFirst("jackpotInfoClose");
    EXPECT_FALSE(jackpots.jackPotPanel->shown());
    tapFirst("bigJackpotButton");
    ASSERT_TRUE(jackpots.bigJackPotPanel->shown());
    shoot(QStringLiteral("progression_big_jackpot"));
    tapFirst("bigJackpotInfoClose");
    EXPECT_FALSE(jackpots.bigJackPotPanel->shown());
    shoot(QStringLiteral("progression_menu"));
}

// The menu's endless animations (the banner's pulse and its wheel's turn, frame-loop tweens
// that step together at most 30 times a second) rest while the client is in the background,
// so that the frame loop has nothing to step each frame, and come back when the player does: for a minimised
// window, a hidden one and an application that is no longer active. The settings' "Less Motion" rests them in
// front, and the choice is kept.
TEST_F(ProgressionScreens, TheMenuAnimationsRestInTheBackgroundOrWithLessMotion)
{
    AppForeground foreground;
    QObject::connect(&foreground, &AppForeground::inFrontChanged, manager.get(), &PokerManager::setInFront);
    foreground.watch(window);
    // The signal reports changes only, so the starting state is handed over once by hand.
    manager->setInFront(foreground.inFront());
    ASSERT_TRUE(foreground.inFront()) << "the window shown and active";

    MegaSpinDailyManager &spin = *progression().megaSpinDailyManager;
    Node &banner = *manager->menuScreenManager()->MegaSpinner;
    // Looked up once while the window is in front; the same item is then watched through every
    // case, including those where the window is hidden.
    const QList<QQuickItem *> wheels = visibleItems("megaSpinWheel");
    ASSERT_EQ(wheels.size(), 1);
    // Checks the flags first, then the motion itself, over 18 frames of 1/60 s, or 0.3 s. At 30
    // steps a second that makes about 9 changes, hence the limit of 10 below.
    const auto expectAnimating = [&](bool on) {
        EXPECT_EQ(spin.pulsing(), on);
        EXPECT_EQ(manager->ambientMotion(), on);
        const QPointF scaleBefore = banner.scale();
        const double turnBefore = banner.rotation();
        const double wheelBefore = wheels.first()->rotation();
        // 18 frames at 60 Hz: the banner and its wheel change together, at most 30 times a
        // second, so in about every other frame.
        int changedFrames = 0;
        for (int frame = 0; frame < 18; ++frame) {
            const QPointF scale = banner.scale();
            const double turn = banner.rotation();
            const double wheel = wheels.first()->rotation();
            stepFor(1.0 / 60, 1.0 / 60);
            const bool bannerMoved = banner.scale() != scale || banner.rotation() != turn;
            // Compares two booleans: in any one frame the banner and the wheel must both have
            // moved or both have stood still.
            EXPECT_EQ(bannerMoved, wheels.first()->rotation() != wheel) << "in step, frame " << frame;
            changedFrames += bannerMoved;
        }
        EXPECT_EQ(banner.scale() != scaleBefore || banner.rotation() != turnBefore, on)
            << "the banner pulses";
        EXPECT_EQ(wheels.first()->rotation() != wheelBefore, on) << "the wheel turns";
        EXPECT_LE(changedFrames, 10);
        // A wake time is present only at rest; while the animations run, nextWakeIn() must be
        // empty.
        EXPECT_EQ(loop.nextWakeIn().has_value(), !on) << "the frame loop may sleep";
        if (!on) {
            // Resting means returning to the neutral pose, not freezing in mid-pulse.
            EXPECT_EQ(banner.scale(), QPointF(1, 1)) << "at rest";
            EXPECT_EQ(banner.rotation(), 0);
        }
    };
    stepFor(0.5, 1.0 / 60);
    expectAnimating(true);

    const struct
    {
        const char *away;
        std::function<void()> leave;
        std::function<void()> comeBack;
    } cases[] = {
        { "minimised", [&] { window->showMinimized(); }, [&] { window->showNormal(); } },
        { "hidden", [&] { window->hide(); }, [&] { window->show(); } },
        // The platform's report that another application took over, and the player's return.
        { "inactive", [] { Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive); },
            [] { Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive); } },
        // As the settings sheet's switch flips it.
        { "less motion", [&] { manager->settingsPanelManager()->lessMotionToggle->flip(); },
            [&] { manager->settingsPanelManager()->lessMotionToggle->flip(); } },
    };
    // Each case ends with the animations running again, which is the state the next one starts
    // from.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.away);
        c.leave();
        qml.settle();
        expectAnimating(false);
        // The preference must read 1 in the "less motion" case and 0 in the others, so going to
        // the background never stores a choice. The string_view makes the comparison one of text,
        // not of pointers.
        EXPECT_EQ(prefs.getInt(StaticStrings::KEY_LESS_MOTION), c.away == std::string_view("less motion"));
        c.comeBack();
        // A window shown again is not necessarily the active one, and being in front needs both.
        window->requestActivate();
        qml.settle();
        expectAnimating(true);
    }
}

} // namespace
