/*
 * Drives the achievements, leaderboard, VIP and jackpot panels by pressing their buttons or
 * calling their handlers, then feeds server answers straight into the progression manager's
 * On...Connected methods. The results are read from what reached the fake sender, the show and
 * hide calls on the loading overlay, and the texts and picture sources of the rows. Each test
 * builds its own PanelsFixture, so no state passes between tests. Within a test the recordings
 * pile up, so steps that measure one action clear sender.sent or loading.calls just before it.
 */
#include "contracts/subsystem_fixture.h"
#include "controls/picture.h"
#include "progression/progression_manager.h"

#include <QCoreApplication>
#include <QLineF>
#include <gtest/gtest.h>

namespace {

/// The progression subsystem on fakes, with the menu's tiles it takes over (each with a
/// press of its own until then, recorded in `earlierPresses`) and a signed-in player.
struct PanelsFixture : SubsystemFixture
{
    // The order matters: the tiles get their own presses and the profile gets its player before
    // the manager is built. A test can then show that the manager replaced a tile's press, because
    // earlierPresses stays empty when the tile is pressed.
    PanelsFixture()
    {
        // The lambda copies the pointer, not the text; that holds because string literals live as
        // long as the program.
        for (const char *name : { "achievementsBtn", "leaderboardBtn", "vipBtn" })
            screens.MenuScreen->make<Button>(name)->onPress([this, name] { earlierPresses.append(name); });
        wire::PlayerData me;
        me.ID = 42;
        me.Email = QStringLiteral("ada@example.com");
        me.Vip = QStringLiteral("Silver");
        profile.fill(me);
        // Plain formats keep the expected texts easy to write out: 1500000 chips give "$1500000"
        // and avatar 5 gives "avatar_5".
        progression = std::make_unique<ProgressionManager>(context(), profile, profile,
            ProgressionManager::Formats {
                [](qint64 chips) { return QStringLiteral("$") + QString::number(chips); },
                [](qint32 avatar) { return QStringLiteral("avatar_%1").arg(avatar); } });
        // Runs before any test opens the level tab, which is expected to show one row for each of
        // 28 ladder entries.
        progression->BuildRewardLadders();
    }

    [[nodiscard]] AchievementsPanel &achievements() const { return *progression->achievementPanel; }
    [[nodiscard]] LeaderboardPanel &leaderboard() const { return *progression->leaderboardPanel; }
    // Level rows go when the panel closes, so fetch them again after reopening instead of keeping
    // the pointer. Friend rows outlive a close but not a sign-out.
    [[nodiscard]] LevelRewardRow *levelRow(int i) const
    {
        return achievements().levelRewardListObjects->at<LevelRewardRow>(i);
    }
    [[nodiscard]] FriendRewardRow *friendRow(int i) const
    {
        return achievements().friendRewardListObjects->at<FriendRewardRow>(i);
    }
    // Presses a tab by its object name, as a player would. A name that matches no tab presses
    // nothing and reports nothing, so a typo shows only in later expectations.
    void tab(const char *name) const
    {
        for (Node *t : achievements().tabNodes())
            if (t->objectName() == QLatin1String(name))
                qobject_cast<Button *>(t)->press();
    }
    // Feeds in an accepted level answer; Status2 must be "yes" or the manager leaves the rows
    // alone. It can be const because a const unique_ptr still gives non-const access to the
    // manager.
    void level(const char *status, qint32 level, bool claimed = false) const
    {
        wire::LevelRewardResponse r;
        r.Status2 = QStringLiteral("yes");
        r.Level = level;
        r.Status = QString::fromLatin1(status);
        r.Id = level;
        r.Claimed = claimed;
        progression->OnLevelRewardConnected(r);
    }
    // The first answer with an id adds a row and a later one with the same id updates it, so
    // repeat the id to change a row.
    void friendReward(qint32 id, qint32 count, const char *status, bool claimed = false) const
    {
        wire::FriendRewardResponse r;
        r.Id = id;
        r.Count = count;
        r.Status = QString::fromLatin1(status);
        r.Claimed = claimed;
        progression->OnFriendRewardConnected(r);
    }
    // Names in sending order since sender.sent was last cleared.
    [[nodiscard]] QStringList sentNames() const
    {
        QStringList names;
        for (const auto &r : sender.sent)
            names.append(r.name);
        return names;
    }
    /// The coins in flight, a frame after a flight started.
    [[nodiscard]] QList<Picture *> flyingCoins()
    {
        // The step also moves the coins a little, so position checks need some tolerance.
        loop.step(0.02);
        QList<Picture *> coins;
        // Without a coin layer the list is simply empty, and pictures that are not shown do not
        // count as flying.
        if (Node *layer = ui.coinFlight().CoinParent())
            for (Node *child : layer->childNodes())
                if (auto *coin = qobject_cast<Picture *>(child); coin && coin->shown())
                    coins.append(coin);
        return coins;
    }
    // No event loop runs in these tests, so objects given to deleteLater would stay alive. Sending
    // the deferred deletes by hand, for all receivers, destroys them at a known point.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QStringList earlierPresses;
    // Declared last so that it is destroyed first, before earlierPresses and before the base
    // fixture's fakes it was built on.
    std::unique_ptr<ProgressionManager> progression;
};

// Index 1 of the tab arrays is the level tab and index 0 the hand rewards tab, as the end of the
// test confirms by selecting the latter.
TEST(AchievementsPanel, TheMenuTileOpensTheLevelTabWithTwentyEightRowsInLadderOrderThenOneRequest)
{
    PanelsFixture f;
    f.screens.MenuScreen->findChild<Button>(u"achievementsBtn")->press();
    // An empty list proves the tile's old press was replaced, not joined by a second one.
    EXPECT_TRUE(f.earlierPresses.isEmpty());
    EXPECT_TRUE(f.achievements().shown());
    EXPECT_TRUE(f.achievements().achievementsTapPanel[1]->shown());
    EXPECT_FALSE(f.achievements().achievementsTapPanel[0]->shown());
    EXPECT_EQ(f.achievements().achievementTabBtn[1]->look->source(), "tab_selected");
    EXPECT_EQ(f.achievements().achievementTabBtn[0]->look->source(), "tab_normal");

    // An assertion that stops the test, because the loop below would otherwise reach for rows that
    // do not exist.
    ASSERT_EQ(f.achievements().levelRewardListObjects->count(), 28);
    for (int i = 0; i < 28; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.levelRow(i)->Level2->text(), QString::number(f.progression->levelRewardLevels[i]));
        EXPECT_EQ(f.levelRow(i)->Chips->text(), "$" + QString::number(f.progression->levelRewardLevels2[i]));
        // Chips2 carries the row's index, from 0 to 27, not an amount.
        EXPECT_EQ(f.levelRow(i)->Chips2->text(), QString::number(i));
        EXPECT_EQ(f.levelRow(i)->Keep->text(), "Keep Playing");
    }
    // The loop compares the rows with the manager's own tables, so an error in a table would pass
    // there. These two literals pin the ends of the ladder.
    EXPECT_EQ(f.levelRow(0)->Level2->text(), "5");
    EXPECT_EQ(f.levelRow(27)->Level2->text(), "500");
    // Comparing the whole list shows that one request serves all 28 rows. The player's ID travels
    // as a JSON string.
    EXPECT_EQ(f.sender.sent, (QList<FakeRequestSender::Request> { { "LevelReward", R"({"Id":"42"})" } }));
    EXPECT_EQ(f.loading.calls, QStringList { "show" });

    // The hand rewards tab asks for nothing.
    f.tab("HandRewards");
    EXPECT_TRUE(f.achievements().achievementsTapPanel[0]->shown());
    EXPECT_FALSE(f.achievements().achievementsTapPanel[1]->shown());
    EXPECT_EQ(f.sender.sent.size(), 1);
}

// Row 0 stands for level 5 and row 1 for level 10. The answers arrive as 10 and then 5, so the
// result shows that they are placed by level and not by arrival.
TEST(AchievementsPanel, OnlyTheRowOfAnAnsweredLevelChangesAndEveryAnswerHidesTheOverlay)
{
    PanelsFixture f;
    f.achievements().ClickAchievementsBtn();
    f.loading.calls.clear();

    f.level("available", 10);
    f.level("completed", 5);
    f.level("available", 12); // no rung
    f.level("locked", 15);
    wire::LevelRewardResponse no;
    // Any available level would read CLAIM if it were accepted; with "no" here, the only CLAIM
    // below is the one for level 10.
    no.Status2 = QStringLiteral("no");
    no.Level = 20;
    no.Status = QStringLiteral("available");
    f.progression->OnLevelRewardConnected(no);

    QStringList keeps;
    for (int i = 0; i < 5; ++i)
        keeps.append(f.levelRow(i)->Keep->text());
    EXPECT_EQ(keeps, (QStringList { "FINISHED", "CLAIM", "Keep Playing", "Keep Playing", "Keep Playing" }));
    // Finished and claimable rows share one background, while a row still being played for keeps
    // another.
    EXPECT_EQ(f.levelRow(1)->BackImg->source(), f.achievements().levelRewardSprite);
    EXPECT_EQ(f.levelRow(0)->BackImg->source(), f.achievements().levelRewardSprite);
    EXPECT_NE(f.levelRow(2)->BackImg->source(), f.achievements().levelRewardSprite);
    // Five answers give five hides, including the one without a rung and the one with "no". If
    // either skipped the hide, the overlay could stay up over the panel.
    EXPECT_EQ(f.loading.calls, QStringList(5, "hide"));

    // Only the claimable row's button claims.
    f.sender.sent.clear();
    // Row 0 is finished and row 2 is locked, so neither press may send a claim.
    f.levelRow(0)->Btn->press();
    f.levelRow(2)->Btn->press();
    EXPECT_TRUE(f.sender.sent.isEmpty());
}

// Level states live only as long as the rows: closing throws them away, and opening builds new
// rows and asks the server again.
TEST(AchievementsPanel, ClosingDropsTheLevelRowsAndReopeningAsksAgain)
{
    PanelsFixture f;
    f.achievements().ClickAchievementsBtn();
    f.level("available", 10);
    f.achievements().achievementsBackBtn->press();
    EXPECT_FALSE(f.achievements().shown());
    EXPECT_EQ(f.achievements().levelRewardListObjects->count(), 0);
    for (Node *page : f.achievements().achievementsTapPanel)
        EXPECT_FALSE(page->shown());
    // Destroys the dropped rows before the panel is opened again, so the second half runs without
    // the old objects.
    PanelsFixture::flushDeletes();

    f.achievements().ClickAchievementsBtn();
    ASSERT_EQ(f.achievements().levelRewardListObjects->count(), 28);
    // This row read CLAIM before the close. It is back at its starting text because no answer has
    // come since reopening.
    EXPECT_EQ(f.levelRow(1)->Keep->text(), "Keep Playing");
    EXPECT_EQ(f.sentNames(), (QStringList { "LevelReward", "LevelReward" }));
}

// Three answers for one rung are told apart by the claimed flag: "completed" alone finishes the
// row, and only "completed" with claimed set also sends coins flying.
TEST(AchievementsPanel, ALevelClaimSendsTheRungAndFliesThePrizeFromTheRowOnlyWhenPaid)
{
    PanelsFixture f;
    f.achievements().ClickAchievementsBtn();
    f.level("available", 10);
    // The pointer may be kept through this test because the panel is never closed in it.
    LevelRewardRow *row = f.levelRow(1);
    row->Btn->setPosition({ 180, -120 }); // where the view drew the button
    f.sender.sent.clear();
    row->Btn->press();
    EXPECT_EQ(f.sender.sent,
        (QList<FakeRequestSender::Request> { { "ClaimLevelReward", R"({"Id":"42","Level":"10"})" } }));

    // An answer that did not pay (a second claim of the same rung) finishes the row, no coins.
    f.level("completed", 10, false);
    EXPECT_EQ(row->Keep->text(), "FINISHED");
    EXPECT_TRUE(f.flyingCoins().isEmpty());

    // Makes the row claimable again, so that the paid answer starts from the same state as the
    // unpaid one did.
    f.level("available", 10);
    f.level("completed", 10, true);
    const QList<Picture *> coins = f.flyingCoins();
    ASSERT_FALSE(coins.isEmpty());
    // The coins have had one frame of 0.02 s to move, so they are looked for within 30 units of
    // the button and not exactly on it.
    for (const Picture *coin : coins)
        EXPECT_LE(QLineF(coin->localPosition(), QPointF(180, -120)).length(), 30.0);
    // A finished row no longer claims.
    f.sender.sent.clear();
    row->Btn->press();
    EXPECT_TRUE(f.sender.sent.isEmpty());
}

// Unlike level rows, friend rows are created by the answers themselves, and they survive closing
// the panel.
TEST(AchievementsPanel, FriendRowsAreAskedForOnceUpdatedInPlaceAndClaimedByTheirId)
{
    PanelsFixture f;
    f.achievements().ClickAchievementsBtn();
    // Opening the panel has already recorded a "show" for the level tab, so the friend tab is
    // compared with this snapshot and not with an empty list.
    const QStringList overlay = f.loading.calls;
    f.tab("FriendRewards");
    EXPECT_EQ(f.sender.sent.last(), (FakeRequestSender::Request { "FriendReward", R"({"Id":"42"})" }));
    EXPECT_EQ(f.loading.calls, overlay) << "no loading overlay for the friend rows";
    f.friendReward(7, 1, "available");
    f.friendReward(9, 2, "completed");
    f.friendReward(11, 3, "pending");
    ASSERT_EQ(f.achievements().friendRewardListObjects->count(), 3);
    EXPECT_EQ(f.friendRow(0)->Level->text(), "REFERRENCE");
    EXPECT_EQ(f.friendRow(0)->Level2->text(), "1");
    // The answer holds only a count and no amount, so the prize comes from the manager: a count of
    // 1 gives 1000000000 chips.
    EXPECT_EQ(f.friendRow(0)->Chips->text(), "$1000000000");
    EXPECT_EQ(f.friendRow(0)->Keep->text(), "CLAIM");
    EXPECT_EQ(f.friendRow(1)->Keep->text(), "FINISHED");
    EXPECT_EQ(f.friendRow(2)->Keep->text(), "Keep Playing");

    f.sender.sent.clear();
    f.friendRow(0)->Btn->press();
    // RewardId is the row's id, 7, and not its count, 1; the two differ so that a mix-up would
    // show.
    EXPECT_EQ(f.sender.sent,
        (QList<FakeRequestSender::Request> { { "ClaimFriendReward", R"({"Id":"42","RewardId":"7"})" } }));
    f.friendReward(7, 1, "completed", true);
    EXPECT_EQ(f.achievements().friendRewardListObjects->count(), 3) << "the answer updates its row";
    EXPECT_EQ(f.friendRow(0)->Keep->text(), "FINISHED");
    EXPECT_FALSE(f.flyingCoins().isEmpty());
    f.sender.sent.clear();
    f.friendRow(0)->Btn->press();
    EXPECT_TRUE(f.sender.sent.isEmpty());

    // Closed and reopened: the same rows, nothing asked.
    f.achievements().ClickAchievementsBtnBack();
    f.achievements().ClickAchievementsBtn();
    f.tab("FriendRewards");
    EXPECT_EQ(f.achievements().friendRewardListObjects->count(), 3);
    // Reopening may send a level request again, so the check looks for the name "FriendReward" and
    // does not expect an empty list.
    EXPECT_FALSE(f.sentNames().contains("FriendReward"));
}

// Friend rows are kept between openings, so they must be dropped when the player changes, or the
// next one would see the rows of the last. Both ways of changing player are covered.
TEST(AchievementsPanel, SigningOutEmptiesTheFriendRowsSoTheNextPlayerAsksAfresh)
{
    PanelsFixture f;
    f.achievements().ClickAchievementsBtn();
    f.tab("FriendRewards");
    f.friendReward(7, 1, "available");
    // Hidden first so that showing the screen is a real change, whatever state it started in.
    f.screens.LoginScreen->setShown(false);
    f.screens.LoginScreen->setShown(true);
    EXPECT_EQ(f.achievements().friendRewardListObjects->count(), 0);

    // Another account signing in without the login screen (a restored session) too.
    f.friendReward(8, 1, "available");
    wire::PlayerData other;
    // The ID goes from 42 to 43 with no screen change, so filling the profile is the only event
    // that can empty the list here.
    other.ID = 43;
    f.profile.fill(other);
    EXPECT_EQ(f.achievements().friendRewardListObjects->count(), 0);
    f.sender.sent.clear();
    f.tab("FriendRewards");
    // A new request, with the new ID, shows that the rule of asking once was reset along with the
    // rows.
    EXPECT_EQ(f.sender.sent.last(), (FakeRequestSender::Request { "FriendReward", R"({"Id":"43"})" }));
}

// The boards share one request name, "ChipsLeader", and differ only in the LeaderValue code, so
// the code decides which board the server sends.
TEST(LeaderboardPanel, BoardsAskByCodeUnderTheirTitlesAndTheCountryBoardSendsNothing)
{
    PanelsFixture f;
    f.screens.MenuScreen->findChild<Button>(u"leaderboardBtn")->press();
    EXPECT_TRUE(f.earlierPresses.isEmpty());
    EXPECT_TRUE(f.leaderboard().shown());
    EXPECT_EQ(f.leaderboard().leaderboardTitleTxt->text(), "CHIPS LEADER");
    EXPECT_EQ(f.sender.sent.last(), (FakeRequestSender::Request { "ChipsLeader", R"({"LeaderValue":"0"})" }));
    EXPECT_EQ(f.loading.calls, QStringList { "show" });

    struct Case
    {
        const char *button, *code, *title;
        int selected;
    };
    // Opening selected the chips board, so starting with the jackpot and ending with chips makes
    // every step a change of board.
    const Case cases[] = {
        { "JackpotLeader", "2", "JACKPOT LEADER", 1 },
        { "BigJackpotLeader", "3", "BJP LEADER", 2 },
        { "ChipsLeader", "0", "CHIPS LEADER", 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        // Puts a row in the list first; otherwise the count of 0 after the click would prove
        // nothing.
        wire::ChipsLeaderResponse row;
        row.Status = QStringLiteral("yes");
        f.progression->OnChipsLeaderConnected(row);
        f.sender.sent.clear();
        f.leaderboard().clickLeaderBoardTab(QString::fromLatin1(c.button));
        EXPECT_EQ(f.leaderboard().leaderboardListObjects->count(), 0);
        EXPECT_EQ(f.sender.sent,
            (QList<FakeRequestSender::Request> {
                { "ChipsLeader", QStringLiteral(R"({"LeaderValue":"%1"})").arg(QLatin1String(c.code)) } }));
        EXPECT_EQ(f.leaderboard().leaderboardTitleTxt->text(), QLatin1String(c.title));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.leaderboard().leaderboardTabBtn[i]->look->source(),
                i == c.selected ? "tab_selected" : "tab_normal");
    }

    wire::ChipsLeaderResponse row;
    row.Status = QStringLiteral("yes");
    f.progression->OnChipsLeaderConnected(row);
    f.sender.sent.clear();
    // This tab clears the rows and leaves no tab button selected, yet sends nothing. The title
    // reads the same as for the chips board, the last one opened in the loop.
    f.leaderboard().clickLeaderBoardTab(QStringLiteral("CountryLeader"));
    EXPECT_TRUE(f.sender.sent.isEmpty());
    EXPECT_EQ(f.leaderboard().leaderboardListObjects->count(), 0);
    EXPECT_EQ(f.leaderboard().leaderboardTitleTxt->text(), "CHIPS LEADER");
    for (TabButton *tab : f.leaderboard().leaderboardTabBtn)
        EXPECT_EQ(tab->look->source(), "tab_normal");
}

// Level and Id are derived from the rank, so Ada with rank 1 must show level 11 and id 101.
// Distinct values reveal a text put in the wrong field.
TEST(LeaderboardPanel, RowsComeInArrivalOrderWithFormattedScoresAndAvatars)
{
    PanelsFixture f;
    f.leaderboard().clickLeaderBoard();
    f.loading.calls.clear();
    const std::tuple<const char *, qint32, qint64, qint32> players[] = {
        { "Ada", 1, 1'500'000, 5 },
        { "Bo", 2, 900, 0 },
    };
    for (const auto &[name, rank, chips, avatar] : players) {
        wire::ChipsLeaderResponse r;
        r.Status = QStringLiteral("yes");
        r.Name = QString::fromLatin1(name);
        r.Rank = rank;
        r.Level = 10 + rank;
        r.Chips = chips;
        r.Id = 100 + rank;
        r.Avatar = avatar;
        f.progression->OnChipsLeaderConnected(r);
    }
    // A "no" answer adds no row but still hides the overlay, which is why three hides are expected
    // for two rows.
    wire::ChipsLeaderResponse other;
    other.Status = QStringLiteral("no");
    other.Id = 101;
    f.progression->OnChipsLeaderConnected(other);

    ASSERT_EQ(f.leaderboard().leaderboardListObjects->count(), 2);
    const auto *first = f.leaderboard().leaderboardListObjects->at<LeaderboardRow>(0);
    EXPECT_EQ(first->NameTxt->text(), "Ada");
    EXPECT_EQ(first->RankTxt->text(), "1");
    EXPECT_EQ(first->LevelTxt->text(), "11");
    EXPECT_EQ(first->ScoreTxt->text(), "$1500000");
    EXPECT_EQ(first->idvalue->text(), "101");
    EXPECT_EQ(first->PlayerImg->source(), "avatar_5");
    EXPECT_EQ(f.leaderboard().leaderboardListObjects->at<LeaderboardRow>(1)->NameTxt->text(), "Bo");
    EXPECT_EQ(f.loading.calls, QStringList(3, "hide"));

    // Closed: the rows go, and late rows do not fill the hidden list.
    f.leaderboard().leaderboardBackBtn->press();
    EXPECT_FALSE(f.leaderboard().shown());
    // An answer can arrive after the panel has closed; adding it would leave a stale row for the
    // next opening.
    wire::ChipsLeaderResponse late;
    late.Status = QStringLiteral("yes");
    f.progression->OnChipsLeaderConnected(late);
    EXPECT_EQ(f.leaderboard().leaderboardListObjects->count(), 0);
}

// Pressing a tier only sends a request. The local tier changes when the server's answer arrives,
// so the profile still says Silver after three presses.
TEST(VipPanel, TheTileOpensItsButtonsAskForEachTierAndChangeNothingHere)
{
    PanelsFixture f;
    VipPanel &vip = *f.progression->vipPanel;
    f.screens.MenuScreen->findChild<Button>(u"vipBtn")->press();
    EXPECT_TRUE(f.earlierPresses.isEmpty());
    EXPECT_TRUE(vip.shown());
    vip.rubyBtn->press();
    vip.platinumBtn->press();
    vip.goldBtn->press();
    // Builds the expected request; this one names the player by email, where the reward requests
    // use the ID.
    const auto ask = [](const char *tier) {
        return FakeRequestSender::Request { "VIP",
            QStringLiteral(R"({"Email":"ada@example.com","Vip":"%1"})").arg(QLatin1String(tier)) };
    };
    EXPECT_EQ(
        f.sender.sent, (QList<FakeRequestSender::Request> { ask("Ruby"), ask("Platinum"), ask("Gold") }));
    EXPECT_EQ(f.profile.myPlayerData().Vip, "Silver");
    vip.vipBackBtn->press();
    EXPECT_FALSE(vip.shown());

    // The server's answer to "GETVIP" is the tier.
    wire::GETVIPResponse tier;
    tier.Vip = QStringLiteral("Gold");
    f.progression->OnGETVIPConnected(tier);
    EXPECT_EQ(f.profile.myPlayerData().Vip, "Gold");
    // An answer without a value must leave the known tier as it is.
    f.progression->OnGETVIPConnected(std::nullopt);
    EXPECT_EQ(f.profile.myPlayerData().Vip, "Gold");
}

// The two jackpot panels open independently, so both can be shown at once, and closing one is done
// by its own back button.
TEST(JackpotPanels, PanelsOpenAndCloseAndATableStartHidesTheBigJackpot)
{
    PanelsFixture f;
    JackpotPanels &j = *f.progression->jackpotPanels;
    j.jackPotBtn->press();
    j.bigJackPotBtn->press();
    EXPECT_TRUE(j.jackPotPanel->shown());
    EXPECT_TRUE(j.bigJackPotPanel->shown());
    j.jackPotBackBtn->press();
    EXPECT_FALSE(j.jackPotPanel->shown());
    // The game screen going from hidden to shown is what counts as a table start.
    f.screens.GameScreen->setShown(false);
    f.screens.GameScreen->setShown(true);
    EXPECT_FALSE(j.bigJackPotPanel->shown());
}

// The gate compares two times: equal ones block both the menu wheel and the spin, while 1001
// against 1000 seconds lets them through.
TEST(JackpotPanels, TheWheelOpensAndSpinsOnlyPastItsGateAndItsBackWaitsForTheSpin)
{
    PanelsFixture f;
    JackpotPanels &j = *f.progression->jackpotPanels;
    // Both times at their initial value: nothing happens.
    j.clickMenuWheel();
    j.clickSpinWheel();
    EXPECT_FALSE(j.spinPanel->shown());
    EXPECT_FALSE(j.spinWheelChe);

    j.previousTime = QDateTime::fromSecsSinceEpoch(1000, Qt::UTC);
    j.nowTime = j.previousTime.addSecs(1);
    j.clickMenuWheel();
    EXPECT_TRUE(j.spinPanel->shown());
    EXPECT_TRUE(j.spinBtn->shown());
    j.spinBtn->press();
    EXPECT_TRUE(j.spinWheelChe);
    EXPECT_EQ(j.spinWheelCount, 0.0F);
    // The target is checked by its range and for being a whole number from 400 to 499, not for one
    // fixed value.
    EXPECT_GE(j.spinWheelTargetValue, 400.0F);
    EXPECT_LE(j.spinWheelTargetValue, 499.0F);
    EXPECT_EQ(j.spinWheelTargetValue, std::floor(j.spinWheelTargetValue));
    j.clickSpinPanelBack();
    EXPECT_TRUE(j.spinPanel->shown()) << "not during a spin";
    // Ends the spin by setting the flag, without playing it out. The plus object is shown first so
    // that the back button has something to hide.
    j.spinWheelChe = false;
    j.spinPlusObj->setShown(true);
    j.clickSpinPanelBack();
    EXPECT_FALSE(j.spinPanel->shown());
    EXPECT_FALSE(j.spinPlusObj->shown());
}

} // namespace
