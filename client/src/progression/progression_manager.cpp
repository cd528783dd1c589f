#include "progression/progression_manager.h"

#include "progression/reward_ladder.h"

ProgressionManager::ProgressionManager(const SubsystemContext &context, QObject *parent)
    : QObject(parent)
    , context_(context)
{ }

void ProgressionManager::BuildRewardLadders()
{
    levelRewardLevels.clear();
    levelRewardLevels2.clear();
    for (const RewardLadder::Step &step : RewardLadder::steps) {
        levelRewardLevels.append(step.level);
        levelRewardLevels2.append(step.prize);
    }
}

void ProgressionManager::OnGETVIPConnected(const std::optional<wire::GETVIPResponse> &)
{ }

void ProgressionManager::OnHandRewardConnected(const std::optional<wire::HandRewardResponse> &)
{ }

void ProgressionManager::OnLevelRewardConnected(const std::optional<wire::LevelRewardResponse> &)
{ }

void ProgressionManager::OnFriendRewardConnected(const std::optional<wire::FriendRewardResponse> &)
{ }

void ProgressionManager::OnDailyRewardStatusData(const std::optional<wire::DailyRewardStatusDataResponse> &)
{ }

void ProgressionManager::OnDailyRewardCollected(const std::optional<wire::GetDailyRewardResponse> &)
{ }

void ProgressionManager::OnChipsLeaderConnected(const std::optional<wire::ChipsLeaderResponse> &)
{ }
