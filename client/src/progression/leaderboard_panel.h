#pragma once

#include "contracts/subsystem_context.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "controls/row_list.h"
#include "controls/tab_button.h"
#include "progression/achievements_panel.h"
#include "wire/reply_records.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

/// @brief A row of a leaderboard: one ranked player.
class LeaderboardRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *NameTxt MEMBER NameTxt CONSTANT)
    Q_PROPERTY(Label *RankTxt MEMBER RankTxt CONSTANT)
    Q_PROPERTY(Label *LevelTxt MEMBER LevelTxt CONSTANT)
    Q_PROPERTY(Label *ScoreTxt MEMBER ScoreTxt CONSTANT)
    Q_PROPERTY(Label *idvalue MEMBER idvalue CONSTANT)
    Q_PROPERTY(Picture *PlayerImg MEMBER PlayerImg CONSTANT)

public:
    explicit LeaderboardRow(QObject *owner = nullptr);

    Label *NameTxt;
    Label *RankTxt;
    Label *LevelTxt;
    Label *ScoreTxt;
    Label *idvalue;
    /// The player's avatar.
    Picture *PlayerImg;
};

/// @brief The leaderboard panel: the chips, jackpot and big-jackpot boards, asked for
/// with one event and a board code; the server sends one row per ranked player, in rank
/// order, and the rows are shown as they come.
class LeaderboardPanel : public Node
{
    Q_OBJECT
    Q_PROPERTY(Button *leaderboardBtn MEMBER leaderboardBtn CONSTANT)
    Q_PROPERTY(QList<Node *> leaderboardTabBtn READ tabNodes CONSTANT)
    Q_PROPERTY(QStringList friendsBtnSprite MEMBER friendsBtnSprite CONSTANT)
    Q_PROPERTY(Label *leaderboardTitleTxt MEMBER leaderboardTitleTxt CONSTANT)
    Q_PROPERTY(Node *leaderboardScrollContent MEMBER leaderboardScrollContent CONSTANT)
    Q_PROPERTY(RowList *leaderboardListObjects MEMBER leaderboardListObjects CONSTANT)
    Q_PROPERTY(Button *leaderboardBackBtn MEMBER leaderboardBackBtn CONSTANT)

public:
    struct Services
    {
        std::function<QString(qint64)> formatChips;
        /// The avatar picture of avatar number @p avatar.
        std::function<QString(qint32)> avatarPicture;
    };

    /// One board: its button's name, its code on the wire and its title.
    struct Board
    {
        const char *name;
        const char *code;
        const char *title;
    };
    static constexpr Board boards[] = {
        { "ChipsLeader", "0", "CHIPS LEADER" },
        { "JackpotLeader", "2", "JACKPOT LEADER" },
        { "BigJackpotLeader", "3", "BJP LEADER" },
    };

    LeaderboardPanel(Node *parent, Node *menuScreen, const SubsystemContext &context, Services services);

    /// The menu's button: the panel on the chips board.
    void clickLeaderBoard();
    /// The board buttons' handler, decided by the pressed button's name.
    void clickLeaderBoardTab(const QString &name);
    void clickLeaderBoardBack();
    void OnChipsLeaderConnected(const std::optional<wire::ChipsLeaderResponse> &record);

    [[nodiscard]] QList<Node *> tabNodes() const
    {
        return { leaderboardTabBtn.begin(), leaderboardTabBtn.end() };
    }

    Button *leaderboardBtn = nullptr;
    QList<TabButton *> leaderboardTabBtn;
    QStringList friendsBtnSprite;
    Label *leaderboardTitleTxt;
    Node *leaderboardScrollContent;
    RowList *leaderboardListObjects;
    Button *leaderboardBackBtn;

private:
    void ask(const Board &board);

    SubsystemContext context_;
    Services services_;
};
