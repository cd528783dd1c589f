/*
 * Draws one seat and runs its moving parts: the badge's flight to the pot, the two timer rings and
 * the fade-out. Most calls change the picture at once, while those three run over time on the
 * shared frame loop, and each ends its own earlier run before starting again. Lingering is a state
 * apart from being shown: linger() saves the chip text and sets it, and endLingering() clears it
 * and restores full opacity.
 */
#include "table/player_item.h"

#include "platform/frame_loop.h"
#include "table/table_layout.h"
#include "table/table_pictures.h"
#include "ui/audio_manager.h"

#include <algorithm>

PlayerItem::PlayerItem(Services services, const SeatAnchors &anchors, QObject *owner)
    : Node(owner)
    , services_(services)
{
    setPosition(anchors.anchor);
    TotalChips->setPosition(anchors.chipText);
    BetChipsObj->setPosition(anchors.bet);
    CardParent->setPosition(anchors.cardParent);
    badgeHome_ = anchors.bet;
    DealerIcon->setSource(services_.pictures.dealer);
    TimerImg->setSource(services_.pictures.timerRing);
    TimeBankImg->setSource(services_.pictures.timerRing);
    SitOutTxt->setText(QStringLiteral("Sitting out"));
    SitOutTxt->setShown(false);
    // This only empties the seat's contents; hiding the node itself is the separate step after it.
    HidePlayer();
    setShown(false);
}

void PlayerItem::SetPlayerData(const wire::PlayerData &data)
{
    playerData = data;
    AvatarName->setText(data.Name.value_or(QString()));
    AvatarImage->setSource(services_.pictures.avatars.GetAvatarSprite(data.Avatar));
    // The frame is one picture under its parent, replaced by the new look.
    AvatarFrame->setSource(services_.pictures.avatars.GetAvatarFrameObject(data.Frame));
    AvatarFrame->setLocalPosition({});
}

void PlayerItem::ShowActionStatus(const QString &betChipsText, ActionType actionType, const QString &exact)
{
    BetChipsObj->setShown(true);
    BetChipsBackground->setShown(true);
    // Clearing a seat hides the badge's picture too; a new badge brings it back.
    BetIcon->setShown(true);
    // Calls and folds show the picture alone, so their text is emptied and the background turned
    // off again below.
    const bool withAmount = actionType != ActionType::Call && actionType != ActionType::Fold;
    BetChips->setText(withAmount ? betChipsText : QString(), withAmount ? exact : QString());
    if (!withAmount)
        BetChipsBackground->setShown(false);
    // Indexed by ActionType's value: Bet (0) takes picture 5, Fold (3) takes 4, SmallBlind (4)
    // takes 0. Reordering the enum means reordering this table.
    static constexpr int pictureOf[] = { 5, 2, 3, 4, 0, 1 };
    BetIcon->setSource(services_.pictures.betSprite.value(pictureOf[int(actionType)]));
}

void PlayerItem::HideActionStatus()
{
    BetChipsObj->setShown(false);
}

void PlayerItem::AnimateActionStatus(QPointF potBoard)
{
    // An earlier flight must land first, which puts the badge back in its place. Otherwise the
    // position read next would be a point in mid-flight, and the badge would return there.
    FinishActionStatusFlight();
    const QPointF home = BetChipsObj->position();
    services_.loop.tweens().move(BetChipsObj, potBoard, 1.0).ease(Ease::Linear).onComplete([this, home] {
        BetChipsObj->setShown(false);
        BetChips->setText(QString());
        BetChipsObj->setPosition(home);
    });
}

void PlayerItem::FinishActionStatusFlight()
{
    services_.loop.tweens().killTweensOf(BetChipsObj, true);
}

void PlayerItem::StartTimer(double duration, double timeBank)
{
    // Without this an earlier countdown would go on setting the same rings alongside the new one.
    StopTimer();
    if (!TimerImg)
        return;
    TimerImg->setShown(true);
    TimerImg->setFillAmount(1);
    // Started among the node's own routines, so the countdown stops when the seat hides.
    timerRoutine = services_.loop.start(countdown(duration, timeBank), routines());
}

void PlayerItem::StopTimer()
{
    timerRoutine.stop();
    timerRoutine = {};
    if (TimerImg) {
        TimerImg->setFillAmount(0);
        TimerImg->setShown(false);
    }
    TimeBankImg->setFillAmount(0);
    TimeBankImg->setShown(false);
}

Routine PlayerItem::countdown(double duration, double timeBank)
{
    if (!TimerImg || duration <= 0)
        co_return;
    co_await drain(TimerImg, duration);
    // The time bank follows on its own ring, in its own colour, with its own warning.
    if (timeBank > 0) {
        // Reached only once the turn ring has emptied, because the first drain is awaited to its
        // end.
        TimeBankImg->setShown(true);
        TimeBankImg->setFillAmount(1);
        co_await drain(TimeBankImg, timeBank);
    }
}

Routine PlayerItem::drain(Picture *ring, double duration)
{
    // The ring's end moves a few dozen pixels a second: it is set about 30 times a second,
    // not at every frame, so that the frame driver may sleep between. The warning and the
    // end keep moments of their own.
    constexpr double ringStep = 1.0 / 30;
    // Absorbs rounding, so that a wake-up a hair before its moment counts as on time instead of
    // causing another tiny wait.
    constexpr double margin = 1e-9;
    const double warnAt = 0.7 * duration;
    const double start = services_.loop.time();
    double elapsed = 0;
    bool warned = false;
    for (;;) {
        // Tested before the end, so a late wake-up that passes both moments still plays the
        // warning. For 20 seconds the warning falls at 14.
        if (!warned && elapsed + margin >= warnAt) {
            services_.audio.PlaySfx(SfxType::PlayerTimerRunningOut);
            warned = true;
        }
        if (elapsed + margin >= duration) {
            ring->setFillAmount(0);
            ring->setShown(false);
            co_return;
        }
        // The wait is cut short to land on the next moment: at 13.98 of 20 seconds it is 0.02, up
        // to the warning, not the full step.
        double wait = std::min(ringStep, duration - elapsed);
        if (!warned)
            wait = std::min(wait, warnAt - elapsed);
        co_await seconds(wait);
        // Read from the clock rather than summed from the waits, so late wake-ups do not add up to
        // a longer turn.
        elapsed = services_.loop.time() - start;
        ring->setFillAmount(std::clamp(1 - elapsed / duration, 0.0, 1.0));
    }
}

void PlayerItem::ShowPlayer()
{
    BetChips->setText(QString());
    TotalChips->setText(QString());
    BetChipsObj->setShown(false);
    DealerIcon->setShown(false);
    BetIcon->setShown(false);
    StopTimer();
    // Waiting is cleared before active is set, so a seatChanged listener does not see both flags
    // on during this call.
    setIsWaitingPlayer(false);
    setIsActivePlayer(true);
}

// Unlike ShowPlayer(), this also clears the name and avatar. ActualSeat and playerData keep their
// values.
void PlayerItem::HidePlayer()
{
    AvatarName->setText(QString());
    AvatarImage->setSource(QString());
    BetChips->setText(QString());
    TotalChips->setText(QString());
    BetChipsObj->setShown(false);
    DealerIcon->setShown(false);
    BetIcon->setShown(false);
    StopTimer();
    setIsWaitingPlayer(false);
    setIsActivePlayer(false);
}

void PlayerItem::linger()
{
    if (!shown() || lingering_)
        return;
    lingering_ = true;
    // Copied because HidePlayer() empties the label, so this has to run before the seat is
    // cleared.
    lingeringChips_ = TotalChips->text();
    Q_EMIT lingeringChanged();
}

void PlayerItem::stopLingering()
{
    // The fade goes first; if it ran on, its next frame would lower the opacity that
    // endLingering() restores.
    fadeRoutines_.stopRoutines();
    endLingering();
}

void PlayerItem::endLingering()
{
    // Restored before the early return, so the seat is opaque again even if it was not lingering.
    setOpacity(1);
    if (!lingering_)
        return;
    lingering_ = false;
    lingeringChips_.clear();
    Q_EMIT lingeringChanged();
}

void PlayerItem::fadeOut()
{
    // A seat hidden by the reset but still lingering is being drawn, so it may fade too; linger()
    // then leaves its saved chips as they are.
    if (!shown() && !lingering_)
        return;
    linger();
    fadeRoutines_.stopRoutines();
    services_.loop.start(fade(), &fadeRoutines_);
}

Routine PlayerItem::fade()
{
    for (double elapsed = 0; elapsed < fadeSeconds; elapsed += services_.loop.deltaTime()) {
        // Falls in a straight line: 0.1 seconds into the 0.4 the opacity is 0.75.
        setOpacity(1 - elapsed / fadeSeconds);
        co_await nextFrame();
    }
    // Ends the lingering and resets the opacity together, so the seat is ready for its next
    // player.
    endLingering();
}

void PlayerItem::setIsWaitingPlayer(bool waiting)
{
    // Setting the value already held emits nothing, so repeated calls do not wake the listeners.
    if (IsWaitingPlayer == waiting)
        return;
    IsWaitingPlayer = waiting;
    Q_EMIT seatChanged();
}

void PlayerItem::setIsActivePlayer(bool active)
{
    if (IsActivePlayer == active)
        return;
    IsActivePlayer = active;
    Q_EMIT seatChanged();
}

void PlayerItem::setActualSeat(qint32 seat)
{
    if (ActualSeat == seat)
        return;
    ActualSeat = seat;
    Q_EMIT seatChanged();
}
