#pragma once

#include "contracts/subsystem_context.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "platform/routine.h"
#include "progression/slot_prizes.h"
#include "ui/awaited_reply.h"
#include "wire/reply_records.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class Profile;

/// @brief The daily mega spin: a four-reel slot the player spins once every 24 hours for a
/// chip prize that the server draws, and the menu's ad reward of 1,000,000 chips.
///
/// A spin asks the server as it starts; the reels roll until the answer is in and stop on
/// the symbols of the prize the server paid (normal symbols only when it paid nothing). The
/// time of the last spin is kept per account in the preferences, as ISO 8601 UTC. A spin
/// that has started always runs to its end (time stored, prize announced), even when the
/// panel is hidden meanwhile. "You won" and the coins come only for a prize the server paid;
/// a refusal is shown as a toast, and no answer at all is told too.
class MegaSpinDailyManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Node *panel MEMBER panel CONSTANT)
    Q_PROPERTY(QList<Picture *> reels MEMBER reels CONSTANT)
    Q_PROPERTY(Button *spinButton MEMBER spinButton CONSTANT)
    Q_PROPERTY(Label *timeStatus MEMBER timeStatus CONSTANT)
    Q_PROPERTY(Label *bigWinTxt MEMBER bigWinTxt CONSTANT)
    Q_PROPERTY(Button *closeBtn MEMBER closeBtn CONSTANT)
    Q_PROPERTY(Button *adRewardBtn MEMBER adRewardBtn CONSTANT)
    Q_PROPERTY(bool isSpinning READ spinning NOTIFY isSpinningChanged)
    /// True while the menu's banner pulses: the menu is shown and the client is in front.
    Q_PROPERTY(bool pulsing READ pulsing NOTIFY pulsingChanged)
    /// The banner's wheel's turn in degrees, stepped with the pulse while it runs.
    Q_PROPERTY(double wheelTurn READ wheelTurn NOTIFY wheelTurnChanged)

public:
    /// Where the panel meets the menu screen.
    struct Menu
    {
        Node *menuScreen = nullptr;
        /// The parent of the menu's panels; the spin panel is made under it.
        Node *panelsParent = nullptr;
        /// The menu's mega spinner banner, which pulses while the menu is shown.
        Node *MegaSpinner = nullptr;
        /// Writes the prize for the result toast ("25M").
        std::function<QString(qint64)> formatCoins;
    };

    static constexpr qint64 adRewardChips = 1'000'000;

    MegaSpinDailyManager(
        const SubsystemContext &context, const Profile &profile, const Menu &menu, QObject *parent = nullptr);
    /// Ends the wheel's turn, whose tween writes into this object and outlives it otherwise.
    ~MegaSpinDailyManager() override;

    /// Whether what animates for ever may run (the client in front, "Less Motion" off): the
    /// banner pulses only then.
    void setAmbientMotion(bool motion);
    [[nodiscard]] bool pulsing() const { return pulsing_; }
    [[nodiscard]] double wheelTurn() const { return wheelTurn_; }

    /// The preference key of the signed-in player's last spin.
    [[nodiscard]] QString lastSpinKey() const;
    /// The stored time of the last spin, if there is one that can be read.
    [[nodiscard]] std::optional<QDateTime> lastSpinTime() const;
    [[nodiscard]] bool CanSpin() const;
    /// Seconds until the next spin; zero when one is available.
    [[nodiscard]] qint64 GetRemainingTime() const;
    void RefreshUI();
    void OnSpinButtonClicked();
    void ShowPanel() { panel->setShown(true); }
    void HidePanel() { panel->setShown(false); }
    /// The ad-reward button: the confirmation dialog, then the request on "Watch".
    void OnAdRewardButtonClick();
    /// The server's answer to a spin or ad reward.
    void OnSpinnerRewardConnected(const std::optional<wire::SpinnerRewardResponse> &record);
    /// The answer to a reward in flight may be lost with the connection.
    void OnConnectionLost();

    [[nodiscard]] bool spinning() const { return isSpinning; }

    /// Reads a stored spin time: ISO 8601 UTC, or the device culture's general date and time
    /// as older versions wrote it (taken as UTC).
    [[nodiscard]] static std::optional<QDateTime> parseStoredTime(const QString &text);
    /// "hh:mm:ss" with the total hours.
    [[nodiscard]] static QString hoursMinutesSeconds(qint64 seconds);

    int resetHours = 24;
    float reelSpinDuration = 1.2F;
    float reelStopDelay = 0.2F;
    bool isSpinning = false;

    Node *panel;
    QList<Picture *> reels;
    Button *spinButton;
    Label *timeStatus;
    /// The "BIG WIN" caption, shown from the big-win effect until the next spin or hiding.
    Label *bigWinTxt;
    Button *closeBtn;
    /// On the menu screen.
    Button *adRewardBtn;

Q_SIGNALS:
    void isSpinningChanged();
    void pulsingChanged();
    void wheelTurnChanged();

private:
    Routine spinRoutine(qint32 playerId);
    Routine refreshRepeat();
    void setSpinning(bool spinning);
    void showSymbol(Picture *reel, SlotPrizes::Symbol symbol);
    /// Starts or stops the pulse as the menu's showing and the client's being in front say.
    void followMenu();
    void startPulse();
    void stopPulse();
    void sendReward(qint32 playerId, qint64 amount, const QString &kind);
    /// The toast and the coins of an answer: what was paid, or why nothing was.
    void handOut(const wire::SpinnerRewardResponse &record);

    SubsystemContext context_;
    const Profile &profile_;
    Menu menu_;
    /// Owns the spin itself, which outlives the panel's hiding.
    RoutineOwner spinRoutines_;
    RoutineHandle refreshHandle_;
    bool motion_ = true;
    bool pulsing_ = false;
    double wheelTurn_ = 0;
    AwaitedReply rewardReply_;
    /// The server's answer to the spin that is rolling, once it is in.
    std::optional<wire::SpinnerRewardResponse> spinAnswer_;
};
