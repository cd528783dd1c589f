#pragma once

#include "contracts/subsystem_context.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "controls/row_list.h"
#include "controls/tab_button.h"
#include "wire/reply_records.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class Profile;

/// @brief A row of the level rewards: one rung of the ladder.
class LevelRewardRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *Level2 MEMBER Level2 CONSTANT)
    Q_PROPERTY(Label *Chips MEMBER Chips CONSTANT)
    Q_PROPERTY(Label *Chips2 MEMBER Chips2 CONSTANT)
    Q_PROPERTY(Label *Keep MEMBER Keep CONSTANT)
    Q_PROPERTY(Picture *BackImg MEMBER BackImg CONSTANT)
    Q_PROPERTY(Button *Btn MEMBER Btn CONSTANT)

public:
    explicit LevelRewardRow(QObject *owner = nullptr);

    /// The rung's level, decimal.
    Label *Level2;
    /// The rung's prize, as the balances write chips.
    Label *Chips;
    /// The row's place in the ladder, 0 to 27.
    Label *Chips2;
    /// "Keep Playing", "CLAIM" or "FINISHED".
    Label *Keep;
    Picture *BackImg;
    /// The claim button: it claims only while the row reads "CLAIM".
    Button *Btn;
};

/// @brief A row of the friend rewards: one referral the server counted.
class FriendRewardRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *Level MEMBER Level CONSTANT)
    Q_PROPERTY(Label *Level2 MEMBER Level2 CONSTANT)
    Q_PROPERTY(Label *Chips MEMBER Chips CONSTANT)
    Q_PROPERTY(Label *Keep MEMBER Keep CONSTANT)
    Q_PROPERTY(Picture *BackImg MEMBER BackImg CONSTANT)
    Q_PROPERTY(Button *Btn MEMBER Btn CONSTANT)

public:
    explicit FriendRewardRow(QObject *owner = nullptr);

    Label *Level;
    /// The referral's count, decimal.
    Label *Level2;
    Label *Chips;
    Label *Keep;
    Picture *BackImg;
    Button *Btn;
    /// The server's id of the reward, which a claim names.
    qint32 rewardId = 0;
};

/// @brief The achievements panel: hand, level and friend rewards on three tabs, and the
/// claims of the level and friend prizes.
///
/// The level rows are built on the device from the reward ladder when the level tab is
/// first chosen, and the server marks each rung; they go when the panel closes. Friend
/// rows come from the server one per event and stay for the signed-in player's run: they
/// are emptied when the player signs out. A claim asks the server, which credits the prize
/// once and answers with the row's new state; the coins fly only for a prize it paid.
class AchievementsPanel : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *achievementsBtn MEMBER achievementsBtn CONSTANT)
    Q_PROPERTY(QList<Node *> achievementTabBtn READ tabNodes CONSTANT)
    Q_PROPERTY(QList<Node *> achievementsTapPanel READ pageNodes CONSTANT)
    Q_PROPERTY(QStringList friendsBtnSprite MEMBER friendsBtnSprite CONSTANT)
    Q_PROPERTY(QString levelRewardSprite MEMBER levelRewardSprite CONSTANT)
    Q_PROPERTY(Node *levelRewardScrollContent MEMBER levelRewardScrollContent CONSTANT)
    Q_PROPERTY(RowList *levelRewardListObjects MEMBER levelRewardListObjects CONSTANT)
    Q_PROPERTY(Node *friendRewardScrollContent MEMBER friendRewardScrollContent CONSTANT)
    Q_PROPERTY(RowList *friendRewardListObjects MEMBER friendRewardListObjects CONSTANT)
    Q_PROPERTY(Button *achievementsBackBtn MEMBER achievementsBackBtn CONSTANT)

public:
    static constexpr qint64 kFriendRewardChips = 1'000'000'000;

    struct Services
    {
        /// @p chips as the balances write them.
        std::function<QString(qint64)> formatChips;
        /// The level-reward ladder: the rungs' levels and their prizes, index by index.
        const QList<qint32> *levels = nullptr;
        const QList<qint64> *prizes = nullptr;
    };

    /// The panel goes under @p parent; @p menuScreen holds the menu's tile that opens it.
    AchievementsPanel(Node *parent, Node *menuScreen, const SubsystemContext &context, const Profile &profile,
        Services services);

    /// Opens the panel on the level rewards.
    void ClickAchievementsBtn();
    /// The tab buttons' handler, decided by the pressed button's name.
    void clickAchievementsTab(const QString &name);
    /// Builds the 28 level rows and asks the server for their states.
    void levelRewardInit();
    void ClickAchievementsBtnBack();
    /// Sign-out: the friend rows belong to the player who leaves.
    void ClearFriendRewards();

    void OnLevelRewardConnected(const std::optional<wire::LevelRewardResponse> &record);
    void OnFriendRewardConnected(const std::optional<wire::FriendRewardResponse> &record);

    /// The claims: the player's id and the rung's level, or the friend reward's id.
    void levelRewardBtn(LevelRewardRow *row);
    void friendRewardBtn(FriendRewardRow *row);

    [[nodiscard]] QList<Node *> tabNodes() const
    {
        return { achievementTabBtn.begin(), achievementTabBtn.end() };
    }
    [[nodiscard]] QList<Node *> pageNodes() const { return achievementsTapPanel; }

    /// The menu's tile.
    Button *achievementsBtn = nullptr;
    QList<TabButton *> achievementTabBtn;
    QList<Node *> achievementsTapPanel;
    /// [0] normal, [1] selected: the looks of the tab buttons.
    QStringList friendsBtnSprite;
    /// The background of a row that can be claimed or is finished.
    QString levelRewardSprite;
    Node *levelRewardScrollContent;
    RowList *levelRewardListObjects;
    Node *friendRewardScrollContent;
    RowList *friendRewardListObjects;
    Button *achievementsBackBtn;

private:
    template<class Row> void markClaimable(Row *row, std::function<void()> claim);
    template<class Row> void markFinished(Row *row);
    void flyPrize(const Node *from, qint64 prize);

    SubsystemContext context_;
    const Profile &profile_;
    Services services_;
};
