#include "progression/progression_manager.h"

#include "core/poker_manager.h"

ProgressionManager::ProgressionManager(PokerManager &manager)
    : QObject(&manager)
    , manager_(manager)
{ }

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
