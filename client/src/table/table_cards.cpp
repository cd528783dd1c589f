// The table's cards: the deal, the flights to the seats, the tilts, the turn-ups, the board
// and the fold sweep. Every movement is stepped per frame from fixed speeds per second.
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "table/hand_evaluator.h"
#include "table/table_layout.h"
#include "table/table_manager.h"
#include "ui/audio_manager.h"

#include <algorithm>

namespace {

// Clamping lets callers run t past 1, as a long frame or MoveCardToPot() does, without the card
// overshooting its target.
QPointF lerp(QPointF from, QPointF to, double t)
{
    const double c = std::clamp(t, 0.0, 1.0);
    return from + (to - from) * c;
}

} // namespace

Card *TableManager::makeCard(const QString &sprite, const QString &spokenName)
{
    auto *card = potBoard->make<Card>(sprite);
    card->show(sprite, spokenName);
    return card;
}

// Deleting through the slot also empties every other QPointer to the card, which is how a routine
// still moving it notices and ends. An empty slot is fine, as deleting null does nothing.
void TableManager::destroyCard(QPointer<Card> &slot)
{
    delete slot.data();
    slot = nullptr;
}

// Stops a deal still in progress first, so that two loops never deal into the same slots.
void TableManager::StartCardPassingProcess()
{
    dealHandle.stop();
    dealHandle = context_.services.loop.start(CardPassingLoop(), &routines_);
}

Routine TableManager::CardPassingLoop()
{
    // The first round places every seat's second card, the second round the first.
    for (const bool first : { false, true }) {
        // A seat that gets no card still takes its 0.2 seconds, so the rhythm of the deal does not
        // depend on who is playing.
        for (qint32 seat = 0; seat < seatCount; ++seat) {
            DealCardToPlayer(seat, first);
            co_await seconds(0.2);
        }
    }
    dealHandle = {};
    Log::info(QStringLiteral("Card Passed!"));
}

void TableManager::DealCardToPlayer(qint32 seat, bool first)
{
    // Checked anew for each card, so a player who folds between the two rounds gets no further
    // card.
    const PlayerItem *view = viewOfSeat(seat);
    if (foldedBeforeDeal_.contains(seat)) {
        Log::info(QStringLiteral("Player ") + QString::number(seat) + QStringLiteral(" folded already."));
        return;
    }
    if (!view || !view->IsActivePlayer || view->IsWaitingPlayer) {
        Log::info(
            QStringLiteral("Player ") + QString::number(seat) + QStringLiteral(" is not active or waiting."));
        return;
    }
    const QPointF offset = first ? QPointF(0.5, -0.6) : QPointF(6.0, -0.6);
    const QPointF target = view->CardParent->position() + layout_.toWorld(offset);
    Log::info(QStringLiteral("CardPassing: ") + (first ? QStringLiteral("First") : QStringLiteral("Second")));
    // Set as soon as the local player's first-round card is started, whereas the listeners hear
    // dealtIn() only in the second round.
    if (seat == you)
        dealtThisHand_ = true;
    // Slots 0 to 4 hold the seats' first cards and 5 to 9 their second ones. Seat 2 is thus dealt
    // slot 7 in the first round and slot 2 in the second.
    record(
        context_.services.loop.start(CallFrontCardRender(first ? seat : seat + 5, target, seat), &routines_));
    // The first card of the second round is the last one the local player is dealt.
    if (seat == you && first)
        notify([](TableListener &l) { l.dealtIn(); });
}

Routine TableManager::CallFrontCardRender(int slot, QPointF target, qint32 seat)
{
    co_await nextFrame();
    // A slot holds one card: a second deal of it replaces the first.
    destroyCard(cards[slot]);
    Card *card = makeCard(pictures_.frontCardSprite);
    cards[slot] = card;
    Log::info(QStringLiteral("Card Rendered: ") + card->cardName());
    card->setScale({ cardscale, cardscale });
    record(
        context_.services.loop.start(CarToPos(potBoard->position(), target, card, seat, slot), &routines_));
}

// The card is held weakly and checked after each wait, because it can be deleted while the routine
// is suspended. At 3 units a second the loop ends after about a sixth of a second with t at 0.5,
// half way, and the assignment after it puts the card exactly on the target. The local player's
// card is then turned up; the others are only tilted.
Routine TableManager::CarToPos(QPointF start, QPointF target, QPointer<Card> card, qint32 seat, int slot)
{
    FrameLoop &loop = context_.services.loop;
    context_.presentation.audioManager.PlaySfx(SfxType::CardPassingPlayer);
    double t = 0;
    while (t < 0.5) {
        if (!card)
            co_return;
        card->setPosition(lerp(start, target, t));
        card->setScale({ cardscale, cardscale });
        co_await nextFrame();
        t += loop.deltaTime() * 3;
    }
    if (!card)
        co_return;
    card->setPosition(target);
    if (seat == you)
        FlipOff(card, slot);
    else
        record(loop.start(OtherRotate(card, slot), &routines_));
}

// Tilts at 45 degrees a second: first cards to about 10 degrees, in roughly 0.22 seconds, and
// second cards to about 14 the other way, so that a pair fans out.
Routine TableManager::OtherRotate(QPointer<Card> card, int slot)
{
    const double limit = slot < 5 ? 10 : 14;
    const double sign = slot < 5 ? 1 : -1;
    double t = 0;
    while (t < limit) {
        if (!card)
            co_return;
        card->setRotation(sign * t);
        co_await nextFrame();
        t += context_.services.loop.deltaTime() * 45;
    }
}

void TableManager::FlipOff(Card *card, int slot)
{
    record(context_.services.loop.start(FlipOffRoutine(card, slot, false), &routines_));
}

// Narrows the front card for about 0.1 seconds, deletes it and hands its position to
// CallOpenCardRender(). A card that vanishes midway does not end the routine; the open card is
// still made.
Routine TableManager::FlipOffRoutine(QPointer<Card> card, int slot, bool reveal)
{
    FrameLoop &loop = context_.services.loop;
    context_.presentation.audioManager.PlaySfx(SfxType::CardFlipSound);
    double w = 0.3;
    while (w > 0) {
        if (card)
            card->setScale({ w, cardscale });
        co_await nextFrame();
        w -= loop.deltaTime() * 3;
    }
    QPointF position;
    if (card) {
        card->setScale({ 0, cardscale });
        position = card->position();
        delete card.data();
    }
    // The slot is also the index into the deck, read only now that the front card is gone. A deck
    // too short gives -1, a card shown by its back.
    const qint32 value = slot < totalCards2.size() ? totalCards2[slot] : -1;
    RoutineHandle next = loop.start(CallOpenCardRender(value, slot, position, reveal), &routines_);
    (reveal ? revealAnimations : activeCardAnimations).append(next);
}

Routine TableManager::CallOpenCardRender(qint32 value, int slot, QPointF position, bool reveal)
{
    co_await nextFrame();
    // A slot shows one open card, so turning it up again replaces the earlier one.
    destroyCard(openCards[slot]);
    // A card the player may not see (or a value no card has) shows its back.
    Card *card = makeCard(pictures_.cardFace(value), hand::cardName(value));
    openCards[slot] = card;
    card->setPosition(position);
    card->setScale({ cardscale, cardscale });
    card->setSiblingIndex(0);
    RoutineHandle next = context_.services.loop.start(FlipON(card, slot), &routines_);
    (reveal ? revealAnimations : activeCardAnimations).append(next);
}

// Holds the card at full size for about 0.13 seconds, then applies the tilt of its slot, which the
// new card does not inherit from the deleted one.
Routine TableManager::FlipON(QPointer<Card> card, int slot)
{
    double t = 0;
    while (t < 0.4) {
        if (!card)
            co_return;
        card->setScale({ cardscale, cardscale });
        co_await nextFrame();
        t += context_.services.loop.deltaTime() * 3;
    }
    if (!card)
        co_return;
    card->setScale({ cardscale, cardscale });
    co_await OtherRotate(card, slot);
}

void TableManager::CenterCardRender(int index, QPointF target)
{
    destroyCard(centerCards[index]);
    Card *card = makeCard(pictures_.frontCardSprite);
    centerCards[index] = card;
    // The board starts at deck entry 12: index 0 reads entry 12 and index 4 reads entry 16. The
    // face is settled here, before the flight, so a later change to the deck does not reach this
    // card.
    const int deckIndex = 12 + index;
    const qint32 value = deckIndex < totalCards2.size() ? totalCards2[deckIndex] : -1;
    record(context_.services.loop.start(
        CenterCardToPos(potBoard->position(), target, card, pictures_.cardFace(value), hand::cardName(value)),
        &routines_));
}

// Runs in phases of a third of a second each: fly to the place, rise, pause, show the face, pause
// for one and a half phases, and settle back. That makes 5.5 phases, about 1.8 seconds. Face and
// name are taken by value because the routine outlives its caller's temporaries.
Routine TableManager::CenterCardToPos(
    QPointF start, QPointF target, QPointer<Card> card, QString face, QString spokenName)
{
    FrameLoop &loop = context_.services.loop;
    AudioManager &audio = context_.presentation.audioManager;
    const auto step = [&loop] { return loop.deltaTime() * 3; };
    audio.PlaySfx(SfxType::CardPassingCenter);
    if (!card)
        co_return;
    card->setScale({ 0.6, 0.6 });

    for (double phase = 0; phase < 1; phase += step()) {
        if (!card)
            co_return;
        card->setPosition(lerp(start, target, phase));
        co_await nextFrame();
    }
    if (!card)
        co_return;
    card->setPosition(target);

    const QPointF raised = target + layout_.toWorld({ 0, 1 });
    for (double phase = 0; phase < 1; phase += step()) {
        if (!card)
            co_return;
        card->setPosition(lerp(target, raised, phase));
        co_await nextFrame();
    }
    if (!card)
        co_return;
    card->setPosition(raised);

    // A plain wait that does not touch the card, so one check after it is enough.
    for (double phase = 1; phase > 0; phase -= step())
        co_await nextFrame();
    if (!card)
        co_return;
    card->show(face, spokenName);
    for (double phase = 0; phase < 1; phase += step())
        co_await nextFrame();
    for (double phase = 0; phase < 0.5; phase += step())
        co_await nextFrame();

    for (double phase = 0; phase < 1; phase += step()) {
        if (!card)
            co_return;
        card->setPosition(lerp(raised, target, phase));
        co_await nextFrame();
    }
    if (!card)
        co_return;
    card->setPosition(target);
    audio.PlaySfx(SfxType::CardFlipSound);
}

// A seat may have front cards, open cards or both on the table, so all four slots are swept. These
// routines are not passed to record(), and the slots empty themselves when the cards are deleted.
void TableManager::AnimateFoldCards(qint32 seat)
{
    for (const QPointer<Card> &card : { cards[seat], cards[seat + 5], openCards[seat], openCards[seat + 5] })
        if (card)
            context_.services.loop.start(MoveCardToPot(card), &routines_);
}

Routine TableManager::MoveCardToPot(QPointer<Card> card)
{
    if (!card)
        co_return;
    const QPointF start = card->position();
    const QPointF end = potBoard->position();
    double t = 0;
    // The card reaches the pot at t = 1. In the second half it lies there at scale zero until it
    // is deleted.
    while (t < 2) {
        if (!card)
            co_return;
        card->setPosition(lerp(start, end, t));
        const double c = std::clamp(t, 0.0, 1.0);
        // The factor applies to the scale already reduced, so the shrinking compounds: steps at t
        // = 0.1 and 0.2 leave 0.9 × 0.8 = 0.72 of the size.
        card->setScale(card->scale() * (1 - c));
        co_await nextFrame();
        t += context_.services.loop.deltaTime() * 3;
    }
    delete card.data();
}

// Stops the movements but leaves the cards where they are; removing them is up to the caller. The
// deal loop has its own handle, dealHandle, and is not stopped here.
void TableManager::StopAllCardAnimations()
{
    for (RoutineHandle &handle : activeCardAnimations)
        handle.stop();
    activeCardAnimations.clear();
    for (RoutineHandle &handle : revealAnimations)
        handle.stop();
    revealAnimations.clear();
}
