#pragma once

#include "contracts/subsystem_context.h"
#include "wire/reply_records.h"

#include <QList>
#include <QObject>
#include <optional>

/// @brief Experience, levels, VIP, achievements, the daily reward, the daily spin and the leaderboards.
class ProgressionManager : public QObject
{
    Q_OBJECT

public:
    explicit ProgressionManager(const SubsystemContext &context, QObject *parent = nullptr);

    /// Builds the level-reward ladder afresh (start-up does, once per connection).
    void BuildRewardLadders();

    // Handlers of the received events, named after their events.
    void OnGETVIPConnected(const std::optional<wire::GETVIPResponse> &record);
    void OnHandRewardConnected(const std::optional<wire::HandRewardResponse> &record);
    void OnLevelRewardConnected(const std::optional<wire::LevelRewardResponse> &record);
    void OnFriendRewardConnected(const std::optional<wire::FriendRewardResponse> &record);
    void OnDailyRewardStatusData(const std::optional<wire::DailyRewardStatusDataResponse> &record);
    void OnDailyRewardCollected(const std::optional<wire::GetDailyRewardResponse> &record);
    void OnChipsLeaderConnected(const std::optional<wire::ChipsLeaderResponse> &record);

    /// The levels that carry a reward, in ladder order, and the chip prize of each.
    QList<qint32> levelRewardLevels;
    QList<qint64> levelRewardLevels2;

private:
    SubsystemContext context_;
};
