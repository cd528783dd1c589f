#pragma once

#include "contracts/subsystem_context.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "platform/routine.h"
#include "ui/awaited_reply.h"
#include "wire/reply_records.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <functional>

class Profile;

/// @brief One day of the daily-reward ladder: its background, tick, coin icon, lock, ribbon
/// and amount.
class DailyRewardItem : public Node
{
    Q_OBJECT
    Q_PROPERTY(Picture *background MEMBER background CONSTANT)
    Q_PROPERTY(Node *TikCompleted MEMBER TikCompleted CONSTANT)
    Q_PROPERTY(Node *CoinTypeIcon MEMBER CoinTypeIcon CONSTANT)
    Q_PROPERTY(Node *Lock MEMBER Lock CONSTANT)
    Q_PROPERTY(Picture *ribbonDaysRibon MEMBER ribbonDaysRibon CONSTANT)
    Q_PROPERTY(Label *ribonDaysText MEMBER ribonDaysText CONSTANT)
    Q_PROPERTY(Label *ClaimedOrCoinText MEMBER ClaimedOrCoinText CONSTANT)

public:
    explicit DailyRewardItem(QObject *owner = nullptr);

    Picture *background;
    Node *TikCompleted;
    Node *CoinTypeIcon;
    Node *Lock;
    Picture *ribbonDaysRibon;
    Label *ribonDaysText;
    Label *ClaimedOrCoinText;
};

/// @brief The daily-reward panel of the menu: seven days, the claim, the coin flight from the
/// claimed day, and the countdown to 10:10:12 UTC tomorrow while no claim is possible.
///
/// Each time it is shown it asks the server for the ladder's status. A reply that does not
/// fit the seven days (fewer amounts, a day outside 1 to 7) is logged and drawn with no claim
/// possible.
class DailyRewardPanelManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Node *panel MEMBER panel CONSTANT)
    Q_PROPERTY(Node *TimerParentObject MEMBER TimerParentObject CONSTANT)
    Q_PROPERTY(Label *CanClaimText MEMBER CanClaimText CONSTANT)
    Q_PROPERTY(Label *TimerText MEMBER TimerText CONSTANT)
    Q_PROPERTY(QList<DailyRewardItem *> ItemObjects MEMBER ItemObjects CONSTANT)
    Q_PROPERTY(Button *ClaimButton MEMBER ClaimButton CONSTANT)
    Q_PROPERTY(Button *closeBtn MEMBER closeBtn CONSTANT)

public:
    static constexpr int days = 7;

    /// @p panel is the menu's panel node; the panel's controls are made under it.
    /// The days' amounts are written by @p formatChips, the full form of the balance.
    DailyRewardPanelManager(const SubsystemContext &context, const Profile &profile, Node *panel,
        std::function<QString(qint64)> formatChips, QObject *parent = nullptr);

    void ShowDailyRewardPanel(const wire::DailyRewardStatusDataResponse &data);
    void OnClaimButtonClick();
    void OnClaimedCoin(qint64 CoinAmount);
    /// A claim reply that is not "success".
    void OnClaimRefused(const QString &status);
    void HideDailyRewardPanel();
    /// The connection dropped: a claim's answer may never come.
    void OnConnectionLost();

    /// Tomorrow (by the UTC date of @p nowUtc) at 10:10:12 UTC.
    [[nodiscard]] static QDateTime nextTarget(const QDateTime &nowUtc);
    /// "hh:mm:ss" of what remains until @p target, the hours counted in full ("25:10:12").
    [[nodiscard]] static QString countdownText(const QDateTime &nowUtc, const QDateTime &target);

    Node *panel;
    Node *TimerParentObject;
    Label *CanClaimText;
    Label *TimerText;
    QList<DailyRewardItem *> ItemObjects;
    Button *ClaimButton;
    Button *closeBtn;

    const QString completedBGSprite = QStringLiteral("daily/completed.svg");
    const QString canClaimBGSprite = QStringLiteral("daily/canclaim.svg");
    const QString lockedBGSprite = QStringLiteral("daily/locked.svg");

    qint32 completed = 0;
    bool canClaim = false;
    QList<qint32> coinAmounts;
    QDateTime targetUtc;
    RoutineHandle timerRoutine;

private:
    void redraw();
    Routine countdown();

    SubsystemContext context_;
    const Profile &profile_;
    /// A claim was sent and its reply has not come. The server pays a day once, so a claim
    /// pressed again after a lost answer cannot pay twice.
    std::function<QString(qint64)> formatChips_;
    AwaitedReply claimReply_;
};
