#pragma once

#include "contracts/subsystem_context.h"
#include "contracts/table_seams.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "platform/routine.h"
#include "progression/achievements_panel.h"
#include "progression/daily_reward_panel_manager.h"
#include "progression/jackpot_panels.h"
#include "progression/leaderboard_panel.h"
#include "progression/mega_spin_daily_manager.h"
#include "progression/vip_panel.h"
#include "wire/reply_records.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class Profile;
class ProfileEditing;

/// @brief How the progression panels write chips and find avatar pictures (the controller
/// wires them).
struct ProgressionFormats
{
    std::function<QString(qint64)> formatChips = [](qint64 chips) { return QString::number(chips); };
    std::function<QString(qint32)> avatarPicture;
};

/// @brief The menu's parts that the reward panels take over; any left empty is made afresh.
struct ProgressionRewardMenu
{
    Node *menuScreen = nullptr;
    Node *panelsParent = nullptr;
    /// The menu's daily-reward panel node, which sign-in shows.
    Node *dailyRewardPanel = nullptr;
    Node *MegaSpinner = nullptr;
    /// The menu tiles that open the two panels.
    Button *dailyRewardBtn = nullptr;
    Button *megaSpinBtn = nullptr;
    std::function<QString(qint64)> formatCoins;
};

/// @brief Experience, levels, VIP, achievements, the daily reward, the daily spin and the leaderboards.
class ProgressionManager : public QObject, public HandExperience
{
    Q_OBJECT
    Q_PROPERTY(Label *xpAnimateTxt MEMBER xpAnimateTxt CONSTANT)
    Q_PROPERTY(AchievementsPanel *achievementPanel MEMBER achievementPanel CONSTANT)
    Q_PROPERTY(LeaderboardPanel *leaderboardPanel MEMBER leaderboardPanel CONSTANT)
    Q_PROPERTY(VipPanel *vipPanel MEMBER vipPanel CONSTANT)
    Q_PROPERTY(JackpotPanels *jackpotPanels MEMBER jackpotPanels CONSTANT)
    Q_PROPERTY(DailyRewardPanelManager *dailyRewardPanelManager MEMBER dailyRewardPanelManager CONSTANT)
    Q_PROPERTY(MegaSpinDailyManager *megaSpinDailyManager MEMBER megaSpinDailyManager CONSTANT)

public:
    using Formats = ProgressionFormats;
    using RewardMenu = ProgressionRewardMenu;

    ProgressionManager(const SubsystemContext &context, const Profile &profile,
        ProfileEditing &profileEditing, const Formats &formats = {}, const RewardMenu &menu = {},
        QObject *parent = nullptr);

    /// The experience step: 30 experience, at most one level up (with its reward report),
    /// the new values sent to the server and shown, and the "30 XP" effect.
    void xpCalculated() override;
    /// Shows the level and the experience on the menu (the controller wires it).
    std::function<void(qint32 level, qint32 xp)> showExperience;

    /// Builds the level-reward ladder afresh (start-up does, once per connection).
    void BuildRewardLadders();

    // Handlers of the received events, named after their events.
    void OnGETVIPConnected(const std::optional<wire::GETVIPResponse> &record);
    void OnHandRewardConnected(const std::optional<wire::HandRewardResponse> &record);
    void OnLevelRewardConnected(const std::optional<wire::LevelRewardResponse> &record);
    void OnFriendRewardConnected(const std::optional<wire::FriendRewardResponse> &record);
    void OnDailyRewardStatusData(const std::optional<wire::DailyRewardStatusDataResponse> &record);
    void OnDailyRewardCollected(const std::optional<wire::GetDailyRewardResponse> &record);
    /// The connection dropped: the panels waiting for an answer let go.
    void OnConnectionLost();
    void OnChipsLeaderConnected(const std::optional<wire::ChipsLeaderResponse> &record);
    void OnSpinnerRewardConnected(const std::optional<wire::SpinnerRewardResponse> &record);

    /// The levels that carry a reward, in ladder order, and the chip prize of each.
    QList<qint32> levelRewardLevels;
    QList<qint64> levelRewardLevels2;

    /// The floating "30 XP" text, hidden when idle, and the running particle effect.
    Label *xpAnimateTxt;
    Node *xpParticle = nullptr;

    /// The menu's panels: achievements, leaderboards, VIP, and the jackpots with the wheel.
    AchievementsPanel *achievementPanel;
    LeaderboardPanel *leaderboardPanel;
    VipPanel *vipPanel;
    JackpotPanels *jackpotPanels;
    /// The daily reward and the daily mega spin.
    DailyRewardPanelManager *dailyRewardPanelManager;
    MegaSpinDailyManager *megaSpinDailyManager;

private:
    Routine xpAnimate();

    SubsystemContext context_;
    const Profile &profile_;
    ProfileEditing &profileEditing_;
    RoutineOwner routines_;
    qint32 signedInId_ = 0;
};
