/*
 * Builds the seven-day reward panel under a given node and drives it from the server's replies.
 * Showing the panel sends a status request; ShowDailyRewardPanel stores the reply in completed,
 * canClaim and coinAmounts, and redraw sets the days from them and picks either the claim button
 * or the countdown. A claim press sends a second request and holds the button through claimReply_
 * until an answer, a lost connection or the next showing ends the wait. A paid claim plays the
 * coin flight and then hides the panel, which also stops the countdown.
 */
#include "progression/daily_reward_panel_manager.h"

#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "platform/clock.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "ui/ui_manager.h"
#include "wire/request_records.h"

#include <QTimeZone>

namespace {

const QTime claimTurn(10, 10, 12);
// Distance between neighbouring days. Day 4 is the centre, so day 1 lands at (1 - 4) * 156 = -468,
// day 4 at 0 and day 7 at 468.
constexpr double kDayPitch = 156;
constexpr double kDayRowY = 10;

} // namespace

DailyRewardItem::DailyRewardItem(QObject *owner)
    : Node(owner)
    , background(make<Picture>("background"))
    , TikCompleted(make<Node>("TikCompleted"))
    , CoinTypeIcon(make<Node>("CoinTypeIcon"))
    , Lock(make<Node>("Lock"))
    , ribbonDaysRibon(make<Picture>("ribbonDaysRibon"))
    , ribonDaysText(make<Label>("ribonDaysText"))
    , ClaimedOrCoinText(make<Label>("ClaimedOrCoinText"))
{ }

DailyRewardPanelManager::DailyRewardPanelManager(const SubsystemContext &context, const Profile &profile,
    Node *panel, std::function<QString(qint64)> formatChips, QObject *parent)
    : QObject(parent)
    , panel(panel)
    , TimerParentObject(panel->make<Node>("TimerParentObject"))
    , CanClaimText(panel->make<Label>("CanClaimText"))
    , TimerText(TimerParentObject->make<Label>("TimerText"))
    , ClaimButton(panel->make<Button>("ClaimButton"))
    , closeBtn(panel->make<Button>("dailyRewardCloseBtn"))
    , context_(context)
    , profile_(profile)
    , formatChips_(std::move(formatChips))
    , claimReply_(context.services.loop, context.presentation.uiManager,
          [this](bool waiting) { ClaimButton->setInteractable(!waiting); })
{
    auto caption = [](Button *button, const QString &text) {
        auto *label = button->make<Label>("caption");
        label->setText(text);
        button->setLabel(label);
    };
    caption(ClaimButton, QStringLiteral("CLAIM"));
    caption(closeBtn, QStringLiteral("Close"));
    CanClaimText->setText(QStringLiteral("Your reward is ready!"));
    // Day d is stored at index d - 1; redraw and OnClaimedCoin rely on all seven items being here
    // in that order.
    for (int d = 1; d <= days; ++d) {
        auto *item = panel->make<DailyRewardItem>(QStringLiteral("Day%1").arg(d));
        item->ribonDaysText->setText(QStringLiteral("Day ") + QString::number(d));
        item->background->setSource(lockedBGSprite);
        item->TikCompleted->setShown(false);
        item->Lock->setShown(true);
        // A row of seven across the panel's middle, in world units from its centre.
        item->setLocalPosition({ (d - 4) * kDayPitch, kDayRowY });
        ItemObjects.append(item);
    }
    // Nothing is claimable until the server's status says so.
    TimerParentObject->setShown(false);
    CanClaimText->setShown(false);
    ClaimButton->setShown(false);

    ClaimButton->onPress([this] { OnClaimButtonClick(); });
    closeBtn->onPress([this] { HideDailyRewardPanel(); });
    // HideDailyRewardPanel only changes the node's shown state, so stopping the countdown and
    // asking for a fresh status both hang on this signal, whoever shows or hides the panel.
    connect(panel, &Node::shownChanged, this, [this] {
        if (!this->panel->shown()) {
            // The panel's routines (the countdown) stop with it.
            timerRoutine.stop();
            return;
        }
        // Shown again: a claim still unanswered no longer holds the button.
        claimReply_.giveUp();
        wire::GetDailyRewardStatusData request;
        request.Email = profile_.myPlayerData().Email;
        context_.sender.send<wire::RequestEvent::GetDailyRewardStatusData>(request);
    });
}

QDateTime DailyRewardPanelManager::nextTarget(const QDateTime &nowUtc)
{
    // The day is added to the UTC date whatever the hour: at 09:00:00 on the 5th the target is the
    // 6th at 10:10:12, which is 25:10:12 away.
    return QDateTime(nowUtc.toUTC().date(), claimTurn, QTimeZone::utc()).addDays(1);
}

QString DailyRewardPanelManager::countdownText(const QDateTime &nowUtc, const QDateTime &target)
{
    const qint64 remaining = nowUtc.secsTo(target);
    if (remaining <= 0)
        return QStringLiteral("00:00:00");
    // 90612 seconds give 90612 / 3600 = 25 hours, 1510 % 60 = 10 minutes and 90612 % 60 = 12
    // seconds. The hours do not wrap at 24, since the text has no place for days.
    return QStringLiteral("%1:%2:%3")
        .arg(remaining / 3600, 2, 10, QLatin1Char('0'))
        .arg((remaining / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(remaining % 60, 2, 10, QLatin1Char('0'));
}

void DailyRewardPanelManager::ShowDailyRewardPanel(const wire::DailyRewardStatusDataResponse &data)
{
    completed = data.Completed;
    // A reply without amounts becomes an empty list, which the size check below turns into no
    // claim.
    coinAmounts = data.CoinAmounts.value_or(QList<qint32> {});
    canClaim = data.CanClaim;
    if (coinAmounts.size() < days || completed < 1 || completed > days) {
        Log::warning(QStringLiteral("Daily reward status out of shape: day %1 of %2 amounts; no claim")
                         .arg(completed)
                         .arg(coinAmounts.size()));
        canClaim = false;
    }
    redraw();
}

void DailyRewardPanelManager::redraw()
{
    // Stopped first because a new status can come while the previous countdown still runs, and
    // when a claim is now possible nothing further down would end it.
    timerRoutine.stop();
    TimerParentObject->setShown(!canClaim);
    CanClaimText->setShown(canClaim);
    ClaimButton->setShown(canClaim);
    if (!canClaim) {
        // Set before the routine starts, since countdown reads targetUtc on every pass.
        targetUtc = nextTarget(context_.services.clock.nowUtc());
        timerRoutine = context_.services.loop.start(countdown(), panel->routines());
    }

    const QColor black(0, 0, 0);
    const QColor green(0, 255, 0);
    const QColor blue(0, 0, 255);
    for (int d = 1; d <= days; ++d) {
        DailyRewardItem *item = ItemObjects[d - 1];
        // completed is the number of the current day, not of the last one claimed. With completed
        // 3 and a claim possible, days 1 and 2 are claimed, day 3 is claimable and days 4 to 7 are
        // locked; with no claim possible, day 3 is drawn locked too.
        const bool claimed = d < completed;
        const bool claimable = d == completed && canClaim;
        item->background->setSource(claimed ? completedBGSprite
                : claimable                 ? canClaimBGSprite
                                            : lockedBGSprite);
        item->TikCompleted->setShown(claimed);
        item->CoinTypeIcon->setShown(!claimed);
        item->Lock->setShown(!claimed && !claimable);
        item->ribbonDaysRibon->setTint(claimed ? black : claimable ? green : blue);
        item->ribonDaysText->setText(QStringLiteral("Day ") + QString::number(d));
        // A shorter amount list leaves the missing days blank.
        const QString amount = d > coinAmounts.size() ? QString()
            : formatChips_                            ? formatChips_(coinAmounts[d - 1])
                                                      : QString::number(coinAmounts[d - 1]);
        item->ClaimedOrCoinText->setText(claimed ? QStringLiteral("CLAIMED") : amount);
    }
}

Routine DailyRewardPanelManager::countdown()
{
    for (;;) {
        const QDateTime now = context_.services.clock.nowUtc();
        // Written before the end test, so the last pass leaves 00:00:00 on the label. The clock is
        // read anew on each pass, so late wake-ups do not add up to a drift.
        TimerText->setText(countdownText(now, targetUtc));
        if (now.secsTo(targetUtc) <= 0)
            co_return;
        co_await seconds(1);
    }
}

void DailyRewardPanelManager::OnClaimButtonClick()
{
    if (!canClaim) {
        context_.presentation.uiManager.ShowToast(QStringLiteral("Please wait for the next day."));
        return;
    }
    // One claim at a time: a second press before the reply would only be refused.
    if (claimReply_.waiting())
        return;
    wire::GetDailyRewardStatusData request;
    request.Email = profile_.myPlayerData().Email;
    // The claim reuses the status request's record; only the event given as template argument
    // tells the two apart.
    context_.sender.send<wire::RequestEvent::GetDailyReward>(request);
    claimReply_.begin();
}

void DailyRewardPanelManager::OnConnectionLost()
{
    claimReply_.giveUp();
}

void DailyRewardPanelManager::OnClaimedCoin(qint64 CoinAmount)
{
    claimReply_.answered();
    // Today's reward is spent; the panel hides once the coins have landed.
    canClaim = false;
    const bool dayInRange = completed >= 1 && completed <= days;
    // completed still names the day just claimed, so completed 3 starts the flight at
    // ItemObjects[2]. A day outside 1 to 7 has no item, and the panel's own position serves
    // instead.
    const QPointF from = dayInRange ? ItemObjects[completed - 1]->background->position() : panel->position();
    context_.presentation.uiManager.ShowCoinAnimation(from, CoinAmount, [this] { HideDailyRewardPanel(); });
}

void DailyRewardPanelManager::OnClaimRefused(const QString &status)
{
    // canClaim stays set after a refusal, so the same day can be tried again once the wait is
    // over.
    claimReply_.answered();
    context_.presentation.uiManager.ShowToast(QStringLiteral("Error: ") + status);
}

void DailyRewardPanelManager::HideDailyRewardPanel()
{
    panel->setShown(false);
}
