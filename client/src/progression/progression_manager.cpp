/*
 * Builds the menu's progression panels, advances the player's level and experience, and routes
 * server answers. An experience step is worked out here first, then written to the profile, sent
 * to the server and shown on screen. BuildRewardLadders fills two lists that the step reads and
 * the achievements panel holds by address, so no level brings a reward report until it has run.
 * Daily reward answers are judged by status here, while achievement, leaderboard and spin answers
 * are passed on as they come.
 */
#include "progression/progression_manager.h"

#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "contracts/screens.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "progression/experience.h"
#include "progression/panel_parts.h"
#include "progression/reward_ladder.h"

ProgressionManager::ProgressionManager(const SubsystemContext &context, const Profile &profile,
    ProfileEditing &profileEditing, const Formats &formats, const RewardMenu &menu, QObject *parent)
    : QObject(parent)
    , xpAnimateTxt(context.screens.GameScreen->make<Label>("xpAnimateTxt"))
    , dailyRewardPanelManager(new DailyRewardPanelManager(context, profile,
          menu.dailyRewardPanel ? menu.dailyRewardPanel
                                : context.screens.MenuScreen->make<Node>("dailyRewardPanelManager"),
          formats.formatChips, this))
    , megaSpinDailyManager(new MegaSpinDailyManager(context, profile,
          MegaSpinDailyManager::Menu {
              menu.menuScreen, menu.panelsParent, menu.MegaSpinner, menu.formatCoins },
          this))
    , context_(context)
    , profile_(profile)
    , profileEditing_(profileEditing)
{
    xpAnimateTxt->setShown(false);
    Node *menuScreen = context.screens.MenuScreen;
    Node *panels = progression::menuPanels(menuScreen);
    // The panel gets the addresses of the two ladder lists, not copies. They are still empty here,
    // and what BuildRewardLadders puts in later is seen through the same pointers.
    achievementPanel = new AchievementsPanel(panels, menuScreen, context, profile,
        AchievementsPanel::Services { formats.formatChips, &levelRewardLevels, &levelRewardLevels2 });
    leaderboardPanel = new LeaderboardPanel(panels, menuScreen, context,
        LeaderboardPanel::Services { formats.formatChips, formats.avatarPicture });
    vipPanel = new VipPanel(panels, menuScreen, context, profile);
    jackpotPanels = new JackpotPanels(panels, menuScreen, context.screens.GameScreen, context);

    // The friend rows are the signed-in player's: they go when the player signs out, and
    // when another account's profile arrives.
    connect(
        context.screens.LoginScreen, &Node::shownChanged, this, [this, login = context.screens.LoginScreen] {
            if (login->shown())
                achievementPanel->ClearFriendRewards();
        });
    // The profile may change many times for one account, so the rows are cleared only when the ID
    // differs from the last one seen. The same player signing in again is covered by the login
    // screen handler above.
    connect(&profile_, &Profile::changed, this, [this] {
        if (profile_.myPlayerData().ID != signedInId_) {
            signedInId_ = profile_.myPlayerData().ID;
            achievementPanel->ClearFriendRewards();
        }
    });
    // The menu's tiles open the panels.
    if (menu.dailyRewardBtn) {
        menu.dailyRewardBtn->clearPress();
        menu.dailyRewardBtn->onPress([this] { dailyRewardPanelManager->panel->setShown(true); });
    }
    if (menu.megaSpinBtn) {
        menu.megaSpinBtn->clearPress();
        menu.megaSpinBtn->onPress([this] { megaSpinDailyManager->ShowPanel(); });
    }
}

void ProgressionManager::xpCalculated()
{
    const wire::PlayerData &player = profile_.myPlayerData();
    qint32 level = player.Level;
    qint32 xp = player.Xp + 30;
    const qint32 need = progression::calculateXP(level);
    // Experience counts from the start of the current level, so only the surplus is carried over:
    // if the level needed 100, 90 plus 30 would give the next level with 20. This is a single
    // test, not a loop, so a surplus that also covers the next level waits for the next step.
    if (xp >= need) {
        xp -= need;
        ++level;
        for (const qint32 rewardLevel : levelRewardLevels) {
            if (rewardLevel != level)
                continue;
            wire::WriteLevelRewardData reward;
            reward.Id = QString::number(player.ID);
            reward.Message = QString::number(level);
            context_.sender.send(reward);
        }
        // The cap must come after the reward loop. A player at 500 reaches 501 here, which matches
        // no rung, and drops back to 500; capping first would report the level 500 reward again
        // each time.
        level = std::min(level, 500);
    }
    profileEditing_.SetLevelAndXp(level, xp);

    wire::UpdateLevelXPData update;
    update.Email = profile_.myPlayerData().Email;
    update.Xp = QString::number(xp);
    update.Level = QString::number(level);
    context_.sender.send(update);

    if (showExperience)
        showExperience(level, xp);
    xpAnimateTxt->setText(QStringLiteral("30 XP"));
    // A new step restarts the effect.
    routines_.stopRoutines();
    context_.services.loop.start(xpAnimate(), &routines_);
}

Routine ProgressionManager::xpAnimate()
{
    // A routine stopped halfway never reaches its own clean-up, so its particle is still here and
    // must go before a new one is made. On a first run the pointer is null and the delete does
    // nothing.
    delete xpParticle;
    xpParticle = context_.screens.GameScreen->make<Node>("xpParticle");
    xpAnimateTxt->setShown(true);
    // Half of each frame's time: the effect lasts two seconds.
    double timer = 0;
    while (timer < 1) {
        co_await nextFrame();
        timer += context_.services.loop.deltaTime() / 2;
    }
    delete xpParticle;
    // Without the reset, the next run's opening delete would free the same node twice.
    xpParticle = nullptr;
    xpAnimateTxt->setShown(false);
}

void ProgressionManager::BuildRewardLadders()
{
    // Both lists are emptied first because this runs again on a new connection; otherwise each
    // level would stand twice and xpCalculated would send its reward report twice. The lists stay
    // paired by index: entry 0 is level 5 and 50,000,000 chips.
    levelRewardLevels.clear();
    levelRewardLevels2.clear();
    for (const RewardLadder::Step &step : RewardLadder::steps) {
        levelRewardLevels.append(step.level);
        levelRewardLevels2.append(step.prize);
    }
}

void ProgressionManager::OnGETVIPConnected(const std::optional<wire::GETVIPResponse> &record)
{
    // No record leaves the tier as it was, while a record without a tier sets it to an empty
    // string.
    if (record)
        profileEditing_.SetVip(record->Vip.value_or(QString()));
}

void ProgressionManager::OnHandRewardConnected(const std::optional<wire::HandRewardResponse> &)
{ }

void ProgressionManager::OnLevelRewardConnected(const std::optional<wire::LevelRewardResponse> &record)
{
    achievementPanel->OnLevelRewardConnected(record);
}

void ProgressionManager::OnFriendRewardConnected(const std::optional<wire::FriendRewardResponse> &record)
{
    achievementPanel->OnFriendRewardConnected(record);
}

void ProgressionManager::OnDailyRewardStatusData(
    const std::optional<wire::DailyRewardStatusDataResponse> &record)
{
    if (!record)
        return;
    const QString status = record->Status.value_or(QString());
    if (status == QLatin1String("success"))
        dailyRewardPanelManager->ShowDailyRewardPanel(*record);
    else
        Log::info(QStringLiteral("Daily Reward Status; ") + status);
}

void ProgressionManager::OnConnectionLost()
{
    dailyRewardPanelManager->OnConnectionLost();
    megaSpinDailyManager->OnConnectionLost();
}

void ProgressionManager::OnDailyRewardCollected(const std::optional<wire::GetDailyRewardResponse> &record)
{
    if (!record)
        return;
    const QString status = record->Status.value_or(QString());
    // Any status but "success", a missing one included, counts as a refusal, and its text is
    // handed to the panel.
    if (status == QLatin1String("success"))
        dailyRewardPanelManager->OnClaimedCoin(record->CoinAmount);
    else
        dailyRewardPanelManager->OnClaimRefused(status);
}

void ProgressionManager::OnSpinnerRewardConnected(const std::optional<wire::SpinnerRewardResponse> &record)
{
    megaSpinDailyManager->OnSpinnerRewardConnected(record);
}

void ProgressionManager::OnChipsLeaderConnected(const std::optional<wire::ChipsLeaderResponse> &record)
{
    leaderboardPanel->OnChipsLeaderConnected(record);
}
