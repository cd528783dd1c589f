#pragma once

#include "wire/reply_records.h"

#include <QObject>
#include <optional>

class PokerManager;

/// @brief Experience, levels, VIP, achievements, the daily reward, the daily spin and the leaderboards.
class ProgressionManager : public QObject
{
    Q_OBJECT

public:
    explicit ProgressionManager(PokerManager &manager);

    // Handlers of the received events, named after their events.
    void OnGETVIPConnected(const std::optional<wire::GETVIPResponse> &record);
    void OnHandRewardConnected(const std::optional<wire::HandRewardResponse> &record);
    void OnLevelRewardConnected(const std::optional<wire::LevelRewardResponse> &record);
    void OnFriendRewardConnected(const std::optional<wire::FriendRewardResponse> &record);
    void OnDailyRewardStatusData(const std::optional<wire::DailyRewardStatusDataResponse> &record);
    void OnDailyRewardCollected(const std::optional<wire::GetDailyRewardResponse> &record);
    void OnChipsLeaderConnected(const std::optional<wire::ChipsLeaderResponse> &record);

private:
    PokerManager &manager_;
};
