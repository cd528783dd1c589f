/*
 * Plays the server's table events onto the seat views, the cards, the pot and the bet panel, and
 * passes many of them on to the listeners. Seats come in two numberings: server seats key the card
 * slots, the bets and the deck, while places, turned so that the local player is 0, pick the views
 * in Players. A hand runs from the blinds through the deal, the bets and the board to the win,
 * whose shares queue in WinnersArr until ProcessWinShares shows them and resets the table. The
 * blind and deal routines hold back while ProcessingWinShares is set.
 */
#include "table/table_manager.h"

#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "contracts/screens.h"
#include "contracts/starting_values.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "table/hand_evaluator.h"
#include "table/shuffle.h"
#include "table/table_layout.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"

#include <QColor>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr int winLabelCount = 5;
/// How far a card of the hand being shown rises out of the others, in world units.
constexpr double raisedBy = 14;

/// An amount as its digits with a "," every three: 96729396 → "96,729,396".
QString grouped(qint64 amount)
{
    QString digits = QString::number(amount < 0 ? -amount : amount);
    // Going from the right keeps the positions still to come unmoved by the commas already put in:
    // 96729396 takes one at 5, then one at 2, and stops at -1. Three digits start at 0 and take
    // none.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u',');
    return amount < 0 ? QLatin1Char('-') + digits : digits;
}

/// The server's pots, decimal amounts comma-separated; empty when absent or when any piece is
/// not an amount, so that a malformed list never shows a wrong pot.
QList<qint64> readPots(const wire::Text &text)
{
    QList<qint64> pots;
    if (!text || text->trimmed().isEmpty())
        return pots;
    // split keeps empty pieces, so "300,,50" has a piece that is no number and the whole list is
    // dropped. "300, 50" reads as 300 and 50, since each piece is trimmed.
    for (const QString &piece : text->split(u',')) {
        bool ok = false;
        const qint64 amount = piece.trimmed().toLongLong(&ok, 10);
        if (!ok || amount < 0)
            return {};
        pots.append(amount);
    }
    return pots;
}

bool visibleCard(qint32 value)
{
    return value >= 0 && value <= 51;
}

} // namespace

TableManager::TableManager(
    const SubsystemContext &context, Seams seams, TablePictures pictures, QObject *parent)
    : QObject(parent)
    , context_(context)
    , seams_(seams)
    , pictures_(std::move(pictures))
    , layout_(TableLayout::standard())
{
    tableRoot = context_.screens.GameScreen->make<Node>("TablePanel");
    const PlayerItem::Services seatServices { context_.services.loop, context_.presentation.audioManager,
        pictures_ };
    for (int place = 0; place < seatCount; ++place) {
        auto *seat = new PlayerItem(seatServices, layout_.seat(place), tableRoot);
        seat->setObjectName(QStringLiteral("Player%1").arg(place));
        seat->setParentNode(tableRoot);
        Players.append(seat);
    }

    potTxtBoard = tableRoot->make<Node>("potTxtBoard");
    potTxtBoard->setPosition(layout_.potTxtBoard());
    potTxtBoard->setShown(false);
    potTextParent = potTxtBoard->make<Node>("potTextParent");
    potTextParent->setShown(false);
    potText = potTextParent->make<Label>("potText");
    for (int i = 0; i < TableLayout::sidePotCount; ++i) {
        auto *side = potTextParent->make<Label>(QStringLiteral("sidePotTxt%1").arg(i));
        side->setPosition(layout_.sidePot(i));
        sidePotTxt.append(side);
    }
    centerCardPos = tableRoot->make<Node>("centerCardPos");
    centerCardPos->setPosition(layout_.centerCardPos());
    // Cards are made as children of the pot, so it comes after the seats and the board.
    potBoard = tableRoot->make<Node>("potBoard");
    potBoard->setPosition(layout_.potBoard());

    winHandBg = tableRoot->make<Node>("winHandBg");
    winHandBg->setPosition(layout_.winHand());
    winHandBg->setShown(false);
    winHandTxt = winHandBg->make<Label>("winHandTxt");
    winCaption = tableRoot->make<Label>("winCaption");
    winCaption->setPosition(layout_.winCaption());
    winCaption->setShown(false);
    winnerGlow = tableRoot->make<Node>("winnerGlow");
    winnerGlow->setShown(false);
    winChips = tableRoot->make<Node>("winChips");
    winChips->setShown(false);
    for (int i = 0; i < winLabelCount; ++i) {
        auto *label = tableRoot->make<Label>(QStringLiteral("winShareTxt%1").arg(i));
        label->setShown(false);
        winShareTxt.append(label);
    }
    chipsTxt = tableRoot->make<Label>("chipsTxt");
    sitOutBtn = tableRoot->make<Button>("sitOutBtn");
    sitOutBtn->setLabel(sitOutBtn->make<Label>("Text"));
    sitOutBtn->onPress([this] { SitOutBtnClicked(); });
    showSittingOut(false);
    sitOutBtn->setShown(false);
    sitAndGo = new SitAndGoPanel(tableRoot, seams_.chips, seams_.roomExit);

    youPanel = new YouPanelManager(
        YouPanelManager::Services { context_.sender, context_.presentation.audioManager,
            context_.services.loop, seams_.profile, seams_.startingValues, seams_.chips },
        tableRoot);
    youPanel->setObjectName(QStringLiteral("YouPanel"));
    youPanel->setParentNode(tableRoot);

    // The balance at the table follows the profile, whichever edit changed it.
    connect(&seams_.profile, &Profile::changed, this,
        [this] { chipsTxt->setText(full(seams_.profile.myPlayerData().Chips)); });

    // Ten slots serve five seats: server seat s keeps its two hole cards at s and s + 5, the same
    // indices as in the deck. A QPointer turns null when its card is deleted, so a slot is tested
    // before use.
    cards = QList<QPointer<Card>>(10);
    openCards = QList<QPointer<Card>>(10);
    centerCards = QList<QPointer<Card>>(5);
}

TableManager::~TableManager()
{
    // The routines reach the controls: they stop before the controls go.
    routines_.stopRoutines();
}

void TableManager::ResetForStartUp()
{
    // The deck starts as 52 entries in order, so that later writes, which skip indices past its
    // end, find their place.
    totalCards2.clear();
    for (qint32 card = 0; card < 52; ++card)
        totalCards2.append(card);
    dealHandle.stop();
    dealHandle = {};
    StopAllCardAnimations();
    for (auto *slots : { &cards, &openCards, &centerCards })
        for (QPointer<Card> &slot : *slots)
            destroyCard(slot);
    for (PlayerItem *seat : Players) {
        seat->setShown(false);
        seat->setActualSeat(-1);
    }
}

// ---- helpers

QString TableManager::compact(qint64 amount) const
{
    return seams_.chips.compact(QString::number(amount));
}

QString TableManager::full(qint64 amount) const
{
    return seams_.chips.full(amount);
}

int TableManager::GetLocalSeat(qint32 serverSeat) const
{
    const auto n = qint32(Players.size());
    // Turns the server seats so that the local one lands on 0: with five seats and you = 3, server
    // seat 3 gives 5 % 5 = 0 and seat 1 gives 3. The second + n keeps the result from going
    // negative, as % takes the sign of its left side.
    return ((serverSeat + n - you) % n + n) % n;
}

std::optional<int> TableManager::placeOf(qint32 serverSeat, const char *where) const
{
    // A seat the table does not have would index past the places and the card slots.
    if (serverSeat < 0 || serverSeat >= seatCount) {
        Log::warning(QStringLiteral("Ignored seat %1 outside the table in %2")
                         .arg(serverSeat)
                         .arg(QLatin1String(where)));
        return std::nullopt;
    }
    return GetLocalSeat(serverSeat);
}

PlayerItem *TableManager::viewOfSeat(qint32 serverSeat) const
{
    // Searches by the server seat that SeatPlayer wrote into the view, so a seat nobody has joined
    // since the last reset gives null, where GetLocalSeat gives a place for any seat number.
    for (PlayerItem *seat : Players)
        if (seat->ActualSeat == serverSeat)
            return seat;
    return nullptr;
}

void TableManager::setOwnChips(qint32 serverSeat, qint64 chips)
{
    // A Sit & Go's seat holds tournament chips: the balance only pays the buy-in and gets the prize.
    if (serverSeat == you && !sitAndGo->active())
        seams_.profileEditing.SetChips(chips);
}

void TableManager::StopAllPlayersTimer()
{
    for (PlayerItem *seat : Players)
        seat->StopTimer();
}

void TableManager::ShowDealerIcon(int place)
{
    for (PlayerItem *seat : Players)
        seat->DealerIcon->setShown(false);
    Players[place]->DealerIcon->setShown(true);
}

// ---- seats (room entry)

void TableManager::SetYou(qint32 seat, qint32 waitFlag)
{
    if (seat < 0 || seat >= seatCount) {
        Log::warning(QStringLiteral("Ignored seat %1 outside the table in YOU").arg(seat));
        return;
    }
    // Places are worked out from this seat, so it has to be set before the joins and bets that use
    // it. A wait other than 0 keeps the board cards from being drawn and makes inHand false until
    // resetTable puts it back to 0.
    you = seat;
    wait = waitFlag;
}

void TableManager::SeatPlayer(const wire::PlayerJoinResponseData &record, bool watching)
{
    const std::optional<int> place = placeOf(record.Seat, watching ? "WatchPlayerJoin" : "PlayerJoin");
    if (!place)
        return;
    AudioManager &audio = context_.presentation.audioManager;
    if (!watching) {
        audio.PlaySfx(SfxType::PlayerJoin);
        Log::info(QStringLiteral("Player Connected on seat:") + QString::number(*place));
    }
    PlayerItem *seat = Players[*place];
    seat->setShown(true);
    seat->stopLingering();
    seat->HideActionStatus();
    seat->TotalChips->setText(full(record.Chips));
    seat->setActualSeat(record.Seat);
    if (watching)
        audio.PlaySfx(SfxType::PlayerJoin);
    // A watched seat is drawn but not active, which leaves it out of the pot sweeps, the card
    // reveals and the showdown count.
    seat->setIsActivePlayer(!watching);
    if (record.Wait == 1) {
        seat->AvatarImage->setTint(QColor::fromRgbF(0, 0, 0, 0.25F));
        seat->setIsWaitingPlayer(true);
    } else {
        seat->AvatarImage->setTint(QColor::fromRgbF(1, 1, 1, 1));
        seat->setIsWaitingPlayer(false);
    }
    seat->SitOutTxt->setShown(record.SitOut == 1);
    // Only a server that says who sits out offers it.
    if (record.Seat == you && record.SitOut >= 0) {
        sitOutBtn->setShown(true);
        showSittingOut(record.SitOut == 1);
    }
    wire::PlayerData looks;
    looks.Name = record.Name;
    looks.Avatar = record.Avatar;
    looks.Frame = record.Frame;
    seat->SetPlayerData(looks);
    notify([&](TableListener &l) { l.seatJoined(record); });
}

bool TableManager::EmptySeat(qint32 serverSeat)
{
    const std::optional<int> place = placeOf(serverSeat, "PlayerLeave");
    if (!place)
        return false;
    Players[*place]->StopTimer();
    Players[*place]->fadeOut();
    Players[*place]->setShown(false);
    Players[*place]->SitOutTxt->setShown(false);
    if (serverSeat == you) {
        sitOutBtn->setShown(false);
        showSittingOut(false);
    }
    return serverSeat == you;
}

// ---- the hand

Routine TableManager::OnBlindBetConnected(std::optional<wire::BlindBet> record)
{
    // The new hand's blinds can arrive while the last win is still being shown; the flag falls at
    // the end of resetTable, and this looks again every 0.3 seconds. The record is taken by value
    // because the routine can outlive the call that started it.
    while (ProcessingWinShares) {
        Log::info(QStringLiteral("Waiting For Reset Properly at blind bet"));
        co_await seconds(0.3);
    }
    if (!record)
        co_return;
    const std::optional<int> dealer = placeOf(record->DealerSeat, "BlindBet");
    const std::optional<int> small = placeOf(record->SmallBlindseat, "BlindBet");
    const std::optional<int> big = placeOf(record->BigBlindseat, "BlindBet");
    if (!dealer || !small || !big)
        co_return;
    handRunning_ = true;
    foldedThisHand_ = false;
    ShowDealerIcon(*dealer);
    // The join events of this hand came before its blinds: a seat still lingering from the
    // last hand has no player in this one.
    for (PlayerItem *seat : Players) {
        if (seat->lingering())
            seat->fadeOut();
        seat->HideActionStatus();
    }
    Players[*dealer]->HideActionStatus();
    // BetAmount is the big blind and the small one is half of it in whole chips: 100 gives 50, 25
    // gives 12.
    Players[*small]->ShowActionStatus(
        compact(record->BetAmount / 2), ActionType::SmallBlind, full(record->BetAmount / 2));
    SmallBlindBetSeatIndex = *small;
    BigBlindBetSeatIndex = *big;
    roundStartPot_ = 0;
    // The bets are keyed by server seat and hold what each has put in this round; later events
    // overwrite an entry rather than add to it. With blinds of 50 and 100 potBeforeCall gives 150,
    // and a raise by the small blind to 300 makes it 400.
    roundBets_
        = { { record->SmallBlindseat, record->BetAmount / 2 }, { record->BigBlindseat, record->BetAmount } };
    Players[*big]->ShowActionStatus(
        compact(record->BetAmount), ActionType::BigBlind, full(record->BetAmount));
    notify([&](TableListener &l) { l.handStarted(*record); });
}

Routine TableManager::OnPassCardConnected(std::optional<wire::PassCard> record)
{
    AudioManager &audio = context_.presentation.audioManager;
    while (ProcessingWinShares) {
        Log::info(QStringLiteral("Waiting For Reset Properly2"));
        audio.PlaySfx(SfxType::CardSuffle);
        co_await seconds(1);
    }
    audio.PlaySfx(SfxType::CardSuffle);
    if (!record) {
        Log::error(QStringLiteral("[OnPassCardConnected] passCard is NULL"));
        co_return;
    }
    if (!record->Shuffle || record->Shuffle->isEmpty()) {
        Log::error(QStringLiteral("[OnPassCardConnected] Shuffle string is NULL or EMPTY"));
        co_return;
    }
    // The deck is written before the deal begins. A missing or empty string has left the routine
    // above, so no deal starts from the last hand's deck.
    Shuffle::ReadInto(*record->Shuffle, totalCards2);
    co_await seconds(1);
    StartCardPassingProcess();
}

void TableManager::OnCardOpenConnected(const std::optional<wire::CardOpen> &)
{ }

void TableManager::OnStartPlayConnected(const std::optional<wire::StartPlay> &record)
{
    if (!record)
        return;
    const bool mine = record->CurrPlay == you;
    context_.presentation.audioManager.PlaySfx(mine ? SfxType::PlayerTurn : SfxType::PlayerTurnOppo);
    YouPanelManager &panel = *youPanel;
    panel.ShowBetAction();
    if (record->MaxBet == 0) {
        panel.ShowCheckAction();
        if (mine) {
            panel.rTotalChips = record->Chips;
            // With nothing to call, the opening bet is CurrBet, or StartBetAmount when that is 0,
            // capped at the stack. CurrBet 0, StartBetAmount 200 and Chips 150 give a raiseValue
            // of 150 and an all-in button; an opening equal to the stack is all-in too.
            const qint64 opening = record->CurrBet != 0 ? record->CurrBet : record->StartBetAmount;
            if (opening < record->Chips) {
                panel.raiseValue = opening;
            } else {
                panel.raiseValue = record->Chips;
                panel.ShowCallAction(QStringLiteral("ALL IN"), false);
            }
        }
    } else if (mine) {
        panel.rTotalChips = record->Chips;
        panel.ShowCallAction(compact(record->MaxBet), true, full(record->MaxBet));
        // The call button is first set to the bet to match and then replaced when the stack does
        // not exceed it: MaxBet 500 against 300 chips turns it to all-in and raiseValue to 300.
        if (record->MaxBet < record->Chips) {
            panel.raiseValue = record->MaxBet;
        } else {
            panel.raiseValue = record->Chips;
            panel.ShowCallAction(QStringLiteral("ALLIN"), false);
        }
    }
    panel.initRaiseValue = panel.raiseValue;
    if (mine) {
        panel.potValue = potBeforeCall();
        panel.callValue = record->MaxBet;
    }
    // The server's smallest raise, when it names one, is where the raise panel starts.
    if (mine && record->MinRaise > panel.initRaiseValue) {
        // MaxBet 200, Chips 300 and MinRaise 400 start at 200 and end here at 300: the smallest
        // raise cannot ask for more than the stack. A MinRaise at or below the starting value
        // changes nothing.
        panel.initRaiseValue = std::min(record->MinRaise, panel.rTotalChips);
        panel.raiseValue = panel.initRaiseValue;
    }
    if (mine)
        panel.ShowYouPanel();
    notify([&](TableListener &l) { l.turnStarted(*record, mine); });
}

void TableManager::OnCurrPlayConnected(const std::optional<wire::CurrPlay> &record)
{
    if (!record)
        return;
    const std::optional<int> place = placeOf(record->CurrentSeat, "CurrPlay");
    if (!place)
        return;
    // The other clocks stop first so that one seat at a time counts down. The clamp takes a Timer
    // of 0 to 1 and one of 30 to 10, and a negative TimeBank to 0.
    StopAllPlayersTimer();
    // A server that grants a time bank says how long it runs after the turn time.
    Players[*place]->StartTimer(
        std::clamp(record->Timer, 1, 10), std::clamp(record->TimeBank, 0, maxTimeBank));
    // The badge of an earlier action goes when the turn comes round to its seat again, but the two
    // blind places keep theirs through their turn.
    if (*place != SmallBlindBetSeatIndex && *place != BigBlindBetSeatIndex)
        Players[*place]->HideActionStatus();
}

void TableManager::OnBETConnected(const std::optional<wire::Bet> &record)
{
    if (!record)
        return;
    const std::optional<int> place = placeOf(record->Seat, "BET");
    if (!place)
        return;
    setOwnChips(record->Seat, record->Chips);
    Players[*place]->ShowActionStatus(compact(record->BetAmount), ActionType::Bet, full(record->BetAmount));
    Players[*place]->TotalChips->setText(full(record->Chips));
    roundBets_[record->Seat] = record->BetAmount;
    context_.presentation.audioManager.PlaySfx(SfxType::Bet);
    StopAllPlayersTimer();
    notify([&](TableListener &l) {
        l.actionTaken({ TableActionKind::Bet, record->Seat, record->BetAmount, record->Chips });
    });
}

void TableManager::OnRAISEConnected(const std::optional<wire::Raise> &record)
{
    if (!record)
        return;
    const std::optional<int> place = placeOf(record->Seat, "RAISE");
    if (!place)
        return;
    setOwnChips(record->Seat, record->Chips);
    context_.presentation.audioManager.PlaySfx(SfxType::Raise);
    Players[*place]->ShowActionStatus(compact(record->BetAmount), ActionType::Raise, full(record->BetAmount));
    Players[*place]->TotalChips->setText(full(record->Chips));
    roundBets_[record->Seat] = record->BetAmount;
    StopAllPlayersTimer();
    notify([&](TableListener &l) {
        l.actionTaken({ TableActionKind::Raise, record->Seat, record->BetAmount, record->Chips });
    });
}

void TableManager::OnALLINConnected(const std::optional<wire::Allin> &record)
{
    if (!record)
        return;
    const std::optional<int> place = placeOf(record->Seat, "ALLIN");
    if (!place)
        return;
    setOwnChips(record->Seat, record->Chips);
    Players[*place]->TotalChips->setText(QStringLiteral("All In"));
    roundBets_[record->Seat] = record->BetAmount;
    StopAllPlayersTimer();
    Players[*place]->ShowActionStatus(compact(record->BetAmount), ActionType::Bet, full(record->BetAmount));
    notify([&](TableListener &l) {
        l.actionTaken({ TableActionKind::AllIn, record->Seat, record->BetAmount, record->Chips });
    });
}

void TableManager::OnCHECKConnected(const std::optional<wire::Check> &record)
{
    if (!record)
        return;
    const std::optional<int> place = placeOf(record->Seat, "CHECK");
    if (!place)
        return;
    context_.presentation.audioManager.PlaySfx(SfxType::Check);
    StopAllPlayersTimer();
    // CurrBet tells two cases apart: 0 shows an empty badge of the Call kind, anything else a bet
    // badge with the amount. A zero also leaves the round's entry untouched, so a bet already
    // counted for the seat is not wiped.
    if (record->CurrBet == 0)
        Players[*place]->ShowActionStatus(QString(), ActionType::Call);
    else
        Players[*place]->ShowActionStatus(compact(record->CurrBet), ActionType::Bet, full(record->CurrBet));
    if (record->CurrBet > 0)
        roundBets_[record->Seat] = record->CurrBet;
    notify([&](TableListener &l) {
        l.actionTaken({ TableActionKind::Check, record->Seat, record->CurrBet, 0 });
    });
}

void TableManager::OnFOLDConnected(const std::optional<wire::Fold> &record)
{
    if (!record)
        return;
    const std::optional<int> place = placeOf(record->Seat, "FOLD");
    if (!place)
        return;
    // From here inHand is false although the hand goes on for the others.
    if (record->Seat == you) {
        youPanel->HideYouPanel();
        foldedThisHand_ = true;
    }
    context_.presentation.audioManager.PlaySfx(SfxType::Fold);
    Players[*place]->AvatarImage->setTint(QColor::fromRgbF(0.5F, 0.5F, 0.5F, 1));
    StopAllPlayersTimer();
    Players[*place]->ShowActionStatus(QString(), ActionType::Fold);
    // A player who takes a seat back mid-hand hears of the folds before the deal has begun:
    // those seats are not dealt. A fold during the deal leaves the deal as it is.
    if (!dealHandle.running() && !cards[record->Seat] && !openCards[record->Seat])
        foldedBeforeDeal_.insert(record->Seat);
    // shownDown leaves these seats out even when the deck holds their cards, so a hand won by
    // folds is not taken for a showdown.
    folded_.insert(record->Seat);
    AnimateFoldCards(record->Seat);
    notify([&](TableListener &l) { l.actionTaken({ TableActionKind::Fold, record->Seat, 0, 0 }); });
}

void TableManager::OnChipsUpdateConnected(const std::optional<wire::ChipsUpdate> &record)
{
    if (!record)
        return;
    const std::optional<int> place = placeOf(record->Seat, "ChipsUpdate");
    if (!place)
        return;
    setOwnChips(record->Seat, record->Chips);
    Players[*place]->TotalChips->setText(full(record->Chips));
    // An uncalled bet came back: the badge keeps only what was called.
    if (record->Returned > 0) {
        // A bet of 500 that was called for 300 comes back as Returned 200 and Bet 300: the entry
        // and the badge drop to 300, so potBeforeCall no longer counts the 200.
        roundBets_[record->Seat] = std::max<qint64>(record->Bet, 0);
        if (record->Bet > 0)
            Players[*place]->ShowActionStatus(compact(record->Bet), ActionType::Bet, full(record->Bet));
        else
            Players[*place]->HideActionStatus();
    }
    notify([&](TableListener &l) { l.chipsUpdated(*record); });
}

void TableManager::writeDeck(int from, const QString &values, int count)
{
    // Values go in place by place: "7,x,30" from 12 writes entries 12 and 14 and leaves 13 as it
    // was. Pieces beyond count and indices past the deck's end are passed over.
    const QStringList pieces = values.split(u',');
    for (int i = 0; i < count && i < pieces.size(); ++i) {
        bool ok = false;
        const qint32 value = pieces[i].trimmed().toInt(&ok, 10);
        if (ok && from + i < totalCards2.size())
            totalCards2[from + i] = value;
    }
}

void TableManager::OnCenterCardOpenConnected(const std::optional<wire::CenterCardOpenResponse> &record)
{
    if (!record)
        return;
    potTxtBoard->setShown(true);
    potTextParent->setShown(true);
    // A board card opens a betting round: the bets so far are in the server's pot.
    bool potRead = false;
    roundStartPot_ = record->PotValue.value_or(QString()).trimmed().toLongLong(&potRead, 10);
    if (!potRead || roundStartPot_ < 0)
        roundStartPot_ = 0;
    // roundStartPot_ now holds these bets: a pot of 300 made of three bets of 100 would come out
    // as 600 in potBeforeCall if they stayed.
    roundBets_.clear();
    // A server that names each pot apart shows them apart; otherwise the one total.
    shownPots = readPots(record->Pots);
    if (shownPots.isEmpty()) {
        showTotal(record->PotValue.value_or(QString()));
        for (Label *side : sidePotTxt)
            side->setText(QString());
    } else {
        showPots();
    }

    // The board's first index in the deck and the number of cards this street opens.
    struct Street
    {
        int first;
        int count;
    };
    std::optional<Street> street;
    // 1 opens board cards 0 to 2, which are deck entries 12 to 14; 2 opens card 3, entry 15; 3
    // opens card 4, entry 16. Any other value leaves street empty: the pot and the badges are
    // still handled, but no card opens.
    switch (record->CenterCardValue) {
    case 1:
        street = Street { 0, 3 };
        break;
    case 2:
        street = Street { 3, 1 };
        break;
    case 3:
        street = Street { 4, 1 };
        break;
    default:
        break;
    }
    // A server that keeps the board hidden until it opens sends the opened cards here.
    if (street && record->Cards && !record->Cards->isEmpty())
        writeDeck(12 + street->first, *record->Cards, street->count);
    // Taking the larger value means a repeated event cannot shrink the board: after the fourth
    // card it is 4, and a first street sent again leaves it at 4. openedBoard reads this many
    // cards.
    if (street)
        boardOpened_ = std::max(boardOpened_, street->first + street->count);
    // Cards step 5 table units to the right of centerCardPos, so card 2 stands 10 units along.
    // With wait set no card is drawn, while the deck, the count and the listeners are still kept
    // up to date.
    if (wait == 0 && street) {
        for (int i = street->first; i < street->first + street->count; ++i)
            CenterCardRender(i, centerCardPos->position() + layout_.toWorld({ 5.0 * i, 0 }));
    }
    for (PlayerItem *seat : Players)
        if (seat->IsActivePlayer)
            seat->AnimateActionStatus(potBoard->position());
    if (street)
        notify([&](TableListener &l) {
            l.boardOpened(street->first, street->count, record->PotValue.value_or(QString()));
        });
}

void TableManager::OnChipsShareConnected(const std::optional<wire::ChipsShare> &record)
{
    if (!record || !placeOf(record->Seat, "ChipsShare"))
        return;
    // The share waits here until OnStartWinShareConnected starts the presentation; several can
    // queue, and they are shown in order of arrival. The seat was checked above, so
    // ProcessWinShares turns it into a place without checking again.
    WinnersArr.append(*record);
    // The share carries the seat's new stack, not the amount won.
    if (record->Seat == you && !sitAndGo->active()) {
        seams_.profileEditing.SetChips(record->Chips);
        chipsTxt->setText(full(seams_.profile.myPlayerData().Chips));
    }
    notify([&](TableListener &l) { l.shareReceived(*record); });
}

void TableManager::OnChipsShare2Connected(const std::optional<wire::ChipsShare> &record)
{
    OnChipsShareConnected(record);
}

void TableManager::OnChipsShareLossConnected(const std::optional<wire::ChipsShareLoss> &)
{ }

void TableManager::OnWinConnected(const std::optional<wire::Win> &record)
{
    // Cleared first, so that cards revealed from now on are written to the deck but not turned
    // until OnStartWinShareConnected does it.
    handRunning_ = false;
    context_.presentation.audioManager.PlaySfx(SfxType::WinSoundSmall);
    youPanel->HideYouPanel();
    StopAllPlayersTimer();
    // A server that names the pot played for: the last street's bets join it on the felt, and
    // the pot shown is that one. Without it the pot stays as the last board card left it.
    if (record && record->PotValue) {
        sweepBets();
        sweptForWin_ = true;
        potTxtBoard->setShown(true);
        potTextParent->setShown(true);
        // Three steps down: the pot list, then PotValue read as a list, then PotValue as plain
        // text. A PotValue of 500 thus becomes one pot from which payShare can take the win; text
        // that is no amount leaves shownPots empty.
        shownPots = readPots(record->Pots);
        if (shownPots.isEmpty())
            shownPots = readPots(record->PotValue);
        if (shownPots.isEmpty())
            showTotal(*record->PotValue);
        else
            showPots();
    }
    notify([](TableListener &l) { l.handWon(); });
}

void TableManager::OnRevealCardsConnected(const std::optional<wire::RevealCards> &record)
{
    if (!record || !placeOf(record->Seat, "RevealCards") || !record->Cards)
        return;
    const QStringList pieces = record->Cards->split(u',');
    // The two cards go to deck entries Seat and Seat + 5, so seat 2 writes 2 and 7; a piece that
    // is no number leaves its entry as it was.
    const int slots[] = { record->Seat, record->Seat + 5 };
    for (int i = 0; i < 2 && i < pieces.size(); ++i) {
        bool ok = false;
        const qint32 value = pieces[i].trimmed().toInt(&ok, 10);
        // The deck may not hold the seat's slots yet (nothing dealt since start-up).
        if (ok && slots[i] < totalCards2.size())
            totalCards2[slots[i]] = value;
    }
    // A server that turns the hands up once no more betting can happen sends them while the
    // hand still runs: they turn face up at once, not at the showdown.
    const PlayerItem *view = viewOfSeat(record->Seat);
    // The local player's own cards are not turned by this, nor are those of an inactive or waiting
    // seat. Each flip is a routine of its own under routines_, which the destructor stops.
    if (handRunning_ && record->Seat != you && view && view->IsActivePlayer && !view->IsWaitingPlayer)
        for (const int slot : slots)
            if (cards[slot])
                revealAnimations.append(
                    context_.services.loop.start(FlipOffRoutine(cards[slot], slot, true), &routines_));
    notify([&](TableListener &l) { l.cardsRevealed(record->Seat); });
}

void TableManager::OnTableTalkConnected(const std::optional<wire::TableTalk> &record)
{
    if (record)
        notify([&](TableListener &l) { l.talkHeard(*record); });
}

void TableManager::showSittingOut(bool sittingOut)
{
    sittingOut_ = sittingOut;
    sitOutBtn->label()->setText(
        sittingOut ? QStringLiteral("I'm back") : QStringLiteral("Sit out next hand"));
}

void TableManager::SitOutBtnClicked()
{
    wire::SitOutData request;
    request.ID = QString::number(seams_.profile.myPlayerData().ID);
    request.Room = QString::number(seams_.startingValues.room);
    // Asks for the opposite of the current state. The flag itself changes when OnSitOutConnected
    // brings the answer, so a request without one leaves the button as it was.
    request.SitOut = sittingOut_ ? QStringLiteral("no") : QStringLiteral("yes");
    context_.sender.send(request);
}

void TableManager::OnSitOutConnected(const std::optional<wire::SitOutResponse> &record)
{
    if (!record || !placeOf(record->Seat, "SitOut"))
        return;
    const bool out = record->SitOut == 1;
    if (record->Seat == you)
        showSittingOut(out);
    // A seat dealt into the running hand plays it out: it shows sitting out from the next one.
    PlayerItem *seat = Players[GetLocalSeat(record->Seat)];
    const bool dealtIn = handRunning_ && seat->IsActivePlayer && !seat->IsWaitingPlayer;
    seat->SitOutTxt->setShown(out && !dealtIn);
}

void TableManager::OnStandUpConnected(const std::optional<wire::StandUp> &record)
{
    if (!record)
        return;
    context_.presentation.uiManager.ShowToast(record->Reason == QStringLiteral("sat-out")
            ? QStringLiteral("You sat out %1 hands and gave up your seat.").arg(record->Hands)
            : QStringLiteral("You gave up your seat."));
}

void TableManager::refreshBalance()
{
    wire::EmptyObject request;
    request.S = QString::number(seams_.profile.myPlayerData().ID);
    context_.sender.send<wire::RequestEvent::UpdatePlayerData>(request);
}

void TableManager::OnSitAndGoConnected(const std::optional<wire::SitAndGo> &record)
{
    if (!record || record->Room != seams_.startingValues.room)
        return;
    // Read before apply overwrites it, so the balance is asked for on the step into running and
    // not on each later update.
    const bool wasRunning = sitAndGo->status() == QLatin1String("running");
    sitAndGo->apply(*record);
    // The buy-in left the balance as the tournament started: the profile asks for it afresh.
    if (!wasRunning && sitAndGo->status() == QLatin1String("running"))
        refreshBalance();
}

void TableManager::OnSitAndGoPlaceConnected(const std::optional<wire::SitAndGoPlace> &record)
{
    if (!record || !sitAndGo->active())
        return;
    const qint64 me = seams_.profile.myPlayerData().ID;
    sitAndGo->placed(*record, me);
    // The server tells a person's place once the prize is booked.
    if (record->Id == me)
        refreshBalance();
}

void TableManager::OnStartWinShareConnected(const std::optional<wire::StartWinShare> &)
{
    // A second start drops the routine still running; the shares it had not taken are still in
    // WinnersArr and go to the new one.
    winShareHandle.stop();
    winShareHandle = context_.services.loop.start(ProcessWinShares(), &routines_);
    // Slots 9 and 4 both belong to seat 4, 8 and 3 to seat 3, and so on down. The local player's
    // are left out, and an empty slot has no card to turn.
    for (int slot = 9; slot >= 0; --slot) {
        const qint32 seat = slot % 5;
        if (seat == you)
            continue;
        const PlayerItem *view = viewOfSeat(seat);
        if (view && view->IsActivePlayer && !view->IsWaitingPlayer && cards[slot])
            revealAnimations.append(
                context_.services.loop.start(FlipOffRoutine(cards[slot], slot, true), &routines_));
    }
}

Routine TableManager::ProcessWinShares()
{
    // Holds back the next hand's blinds and deal; resetTable clears it, whether this routine gets
    // to its end or another reset stops it.
    ProcessingWinShares = true;
    for (Label *label : winShareTxt)
        label->setShown(false);
    // The last street's bets reach the pot before the first winner is shown.
    if (std::exchange(sweptForWin_, false) && betsInFlight()) {
        auto swept = [this] { return !betsInFlight(); };
        co_await until(swept);
    }
    QStringList caption;
    int labelIndex = 0;
    // Each share takes four seconds: 0.5 with the banner, 0.5 with the hand raised, and 3 more.
    // Its chips and label leave after the first half second and fly for 0.8, so they have time to
    // land before the next share uses winChips. Two winners take eight seconds.
    while (!WinnersArr.isEmpty()) {
        const wire::ChipsShare share = WinnersArr.takeFirst();
        const int place = GetLocalSeat(share.Seat);
        PlayerItem *winner = Players[place];
        winHandBg->setShown(true);
        winHandTxt->setText(share.StrName.value_or(QString()));
        winHandBg->animator()->setFlag(QStringLiteral("WinHand"), true);
        winnerGlow->setPosition(winner->position());
        winnerGlow->setShown(true);
        caption.append(shareCaption(share, *winner));
        winCaption->setText(caption.join(u'\n'));
        winCaption->setShown(true);
        co_await seconds(0.5);
        // The shown hands are face up by now: the winner's five cards rise out of the rest.
        highlightHand(share);
        if (share.WinValue > 0 && !winShareTxt.isEmpty()) {
            // More shares than labels: the last label serves the rest.
            Label *label = winShareTxt[std::min(labelIndex, int(winShareTxt.size()) - 1)];
            payShare(share, label, winner->TotalChips, layout_.seat(place).winLabelTarget());
        }
        co_await seconds(0.5);
        for (const QPointer<Card> &card : cards)
            if (card)
                card->setShown(false);
        co_await seconds(3);
        clearHighlight();
        winnerGlow->setShown(false);
        ++labelIndex;
    }
    // The Presentation cause keeps resetTable from stopping the very routine it is called from.
    resetTable(ResetCause::Presentation);
}

void TableManager::payShare(
    const wire::ChipsShare &share, Label *label, Label *stackText, QPointF labelTarget)
{
    Tweens &tweens = context_.services.loop.tweens();
    // Flights from an earlier share are ended before their nodes are placed anew; the last label
    // and winChips can serve more than one share.
    tweens.killTweensOf(label, true);
    tweens.killTweensOf(winChips, true);
    // The win stays exact: every digit, grouped by thousands.
    label->setShown(true);
    label->setText(grouped(share.WinValue));
    label->setPosition(potTxtBoard->position());
    // The share leaves its pot as its chips fly; the stack changes only when they land.
    if (!shownPots.isEmpty()) {
        // Pot 0 is the main pot, and a number past the end counts as the last one. With pots of
        // 300 and 100, a win of 100 from pot 1 leaves 300 and 0, and showPots blanks the side
        // label.
        const qsizetype pot = std::clamp<qsizetype>(share.Pot, 0, shownPots.size() - 1);
        shownPots[pot] = std::max<qint64>(0, shownPots[pot] - share.WinValue);
        showPots();
    }
    winChips->setPosition(potBoard->position());
    winChips->setShown(true);
    tweens.move(winChips, stackText->position(), 0.8).ease(Ease::InOutQuad).onComplete([this] {
        winChips->setShown(false);
    });
    // The text is made now and copied into the callback, which runs after this method has
    // returned, when the reference to share may no longer hold.
    const QString stack = full(share.Chips);
    // The amount lands beside the stack, never on the name plate it would hide.
    tweens.move(label, labelTarget, 0.8).ease(Ease::InOutQuad).onComplete([label, stackText, stack] {
        stackText->setText(stack);
        label->setShown(false);
    });
}

// ---- the pot and the showdown

qint64 TableManager::potBeforeCall() const
{
    // Amounts from the server are not trusted to add up within 64 bits.
    __int128 pot = roundStartPot_;
    // A start of 300 with bets of 100 and 50 gives 450; a negative bet counts as 0. A sum past the
    // range of qint64 is cut to its largest value instead of wrapping into a negative pot.
    for (qint64 bet : roundBets_)
        pot += std::max<qint64>(bet, 0);
    return qint64(std::min<__int128>(pot, std::numeric_limits<qint64>::max()));
}

void TableManager::showTotal(const QString &digits)
{
    bool ok = false;
    const qint64 amount = digits.toLongLong(&ok);
    potText->setText(seams_.chips.compact(digits), ok ? full(amount) : QString());
}

void TableManager::showPots()
{
    // Pot 0 goes to the main text and pot i + 1 to side label i: pots of 500 and 200 fill potText
    // and the first side label and blank the other two. A pot paid down to 0 is blanked as well.
    const auto show = [this](Label *label, qsizetype i) {
        if (i < shownPots.size() && shownPots[i] > 0)
            seams_.chips.showCompact(*label, shownPots[i]);
        else
            label->setText(QString());
    };
    show(potText, 0);
    for (qsizetype i = 0; i < sidePotTxt.size(); ++i)
        show(sidePotTxt[i], i + 1);
}

void TableManager::sweepBets()
{
    for (PlayerItem *seat : Players)
        if (seat->IsActivePlayer && seat->BetChipsObj->shown())
            seat->AnimateActionStatus(potBoard->position());
}

bool TableManager::betsInFlight() const
{
    const Tweens &tweens = context_.services.loop.tweens();
    return std::any_of(Players.begin(), Players.end(),
        [&tweens](const PlayerItem *seat) { return tweens.isTweening(seat->BetChipsObj); });
}

QList<int> TableManager::openedBoard() const
{
    QList<int> board;
    // The deck can hold board cards not opened yet, so boardOpened_ sets the limit and not the
    // deck's size: with 4 open this reads entries 12 to 15.
    for (int i = 0; i < boardOpened_ && 12 + i < totalCards2.size(); ++i)
        board.append(totalCards2[12 + i]);
    return board;
}

bool TableManager::shownDown() const
{
    // A showdown is two or more hands still in and face up; a hand won by folds shows none.
    int shown = 0;
    // A seat counts with an active player, no fold and both cards known; value gives -1 for an
    // entry the deck lacks, which visibleCard turns down.
    for (qint32 seat = 0; seat < seatCount; ++seat) {
        const PlayerItem *view = viewOfSeat(seat);
        if (view && view->IsActivePlayer && !view->IsWaitingPlayer && !folded_.contains(seat)
            && visibleCard(totalCards2.value(seat, -1)) && visibleCard(totalCards2.value(seat + 5, -1)))
            ++shown;
    }
    return shown >= 2;
}

QString TableManager::winningHand(const wire::ChipsShare &share) const
{
    const qint32 seat = share.Seat;
    if (!shownDown())
        return {};
    const QList<int> hole { totalCards2.value(seat, -1), totalCards2.value(seat + 5, -1) };
    if (!visibleCard(hole[0]) || !visibleCard(hole[1]))
        return {};
    // Two hole cards and up to five from the board go in. An empty name from this method makes
    // highlightHand leave the cards alone and shareCaption fall back on the server's text.
    const std::optional<hand::Value> best = hand::evaluate(hole + openedBoard());
    if (!best)
        return {};
    // The server decides the hand: a name of ours that is not of the category it sends
    // ("Full House" for "Full House, Sixes over Jacks") is not shown, nor are its cards.
    const QString ours = hand::name(*best);
    const QString theirs = share.StrName.value_or(QString());
    // The comma and the " of" make sure a whole category is matched: "Straight" does not pass for
    // a name that begins "Straight Flush", as a plain prefix would. Without a name from the server
    // ours stands.
    const bool agrees = theirs.isEmpty() || ours == theirs || ours.startsWith(theirs + QLatin1Char(','))
        || ours.startsWith(theirs + QStringLiteral(" of"));
    return agrees ? ours : QString();
}

QString TableManager::shareCaption(const wire::ChipsShare &share, const PlayerItem &winner) const
{
    QString who = winner.AvatarName->text();
    if (who.isEmpty())
        who = QStringLiteral("Seat %1").arg(share.Seat + 1);
    // With side pots each line names its pot: "wins the 39M main pot", "the 96M side pot".
    QString text = who + QStringLiteral(" wins ");
    // payShare lowers a paid pot to 0 but keeps it in the list, so the count here stays the same
    // from the first winner to the last. With three pots, a win from pot 2 ends in "side pot 2",
    // and one from pot 0 in "main pot".
    if (shownPots.size() < 2)
        text += compact(share.WinValue);
    else if (share.Pot <= 0)
        text += QStringLiteral("the %1 main pot").arg(compact(share.WinValue));
    else if (shownPots.size() == 2)
        text += QStringLiteral("the %1 side pot").arg(compact(share.WinValue));
    else
        text += QStringLiteral("the %1 side pot %2").arg(compact(share.WinValue)).arg(share.Pot);
    // Our name comes first, and the server's serves when ours was turned down; a hand won by folds
    // gets neither, and its line ends without a "with".
    QString hand = winningHand(share);
    if (hand.isEmpty() && shownDown())
        hand = share.StrName.value_or(QString());
    if (!hand.isEmpty())
        text += QStringLiteral(" with ") + hand;
    return text;
}

void TableManager::highlightHand(const wire::ChipsShare &share)
{
    clearHighlight();
    // A name also proves that both hole cards are in the deck, which is why the entries below are
    // read without a bounds check.
    if (winningHand(share).isEmpty())
        return;
    const qint32 seat = share.Seat;
    const QList<int> five
        = hand::bestFive(QList<int> { totalCards2[seat], totalCards2[seat + 5] } + openedBoard());
    QList<int> remaining = five;
    // Each face-up card on the table: the winner's five rise, every other one dims.
    const auto mark = [&](const QPointer<Card> &card, qint32 value) {
        if (!card)
            return;
        if (remaining.removeOne(value)) {
            card->setPosition(card->position() + QPointF(0, raisedBy));
            raisedCards_.append(card);
        } else {
            card->setDimmed(true);
        }
    };
    mark(openCards[seat], totalCards2[seat]);
    mark(openCards[seat + 5], totalCards2[seat + 5]);
    for (int i = 0; i < centerCards.size(); ++i)
        mark(centerCards[i], totalCards2.value(12 + i, -1));
    for (int slot = 0; slot < openCards.size(); ++slot)
        if (slot % seatCount != seat && openCards[slot])
            openCards[slot]->setDimmed(true);
}

void TableManager::clearHighlight()
{
    // Moves each card down by just what highlightHand added; emptying the list afterwards keeps a
    // second call from lowering it again.
    for (const QPointer<Card> &card : raisedCards_)
        if (card)
            card->setPosition(card->position() - QPointF(0, raisedBy));
    raisedCards_.clear();
    for (auto *slots : { &openCards, &centerCards })
        for (const QPointer<Card> &card : *slots)
            if (card)
                card->setDimmed(false);
}

void TableManager::clearShowdown()
{
    context_.services.loop.tweens().killTweensOf(winChips, false);
    winChips->setShown(false);
    winnerGlow->setShown(false);
    winCaption->setShown(false);
    winCaption->setText(QString());
    // No card is moved back here: resetTable has already put every slot through destroyCard.
    raisedCards_.clear();
    shownPots.clear();
    for (Label *side : sidePotTxt)
        side->setText(QString());
    folded_.clear();
    boardOpened_ = 0;
    roundStartPot_ = 0;
    roundBets_.clear();
    sweptForWin_ = false;
}

void TableManager::OnResetConnected(const std::optional<wire::Reset> &)
{
    // The server's reset does not touch the table; ProcessWinShares resets it once the last share
    // has been shown.
    Log::info(QStringLiteral("Will Manually Reset After Winshare"));
}

void TableManager::OnNoChipsRemoveConnected(const std::optional<wire::NoChipsRemove> &)
{
    seams_.roomExit.ClickGotoLobby();
}

// ---- the table reset

void TableManager::Reset()
{
    resetTable(ResetCause::Other);
}

bool TableManager::inHand() const
{
    // Place 0 is the local player's, so Players[0] stands for them here. One who has folded, waits
    // for a hand or is just watching is not in the hand, though it runs on.
    return handRunning_ && !foldedThisHand_ && wait == 0 && Players[0]->isActivePlayer()
        && !Players[0]->isWaitingPlayer();
}

void TableManager::resetTable(ResetCause cause)
{
    if (cause == ResetCause::Other && winShareHandle.running()) {
        // A late end of the presentation would reset the next room's seats, and a label
        // still in flight would write a stale stack: both stop here, where they are.
        winShareHandle.stop();
        for (Label *label : winShareTxt) {
            context_.services.loop.tweens().killTweensOf(label, false);
            label->setShown(false);
        }
    }
    winShareHandle = {};
    handRunning_ = false;
    foldedThisHand_ = false;
    // Held up through the clearing and dropped near the end, so a routine waiting to start the
    // next hand meets a table that is already cleared.
    ProcessingWinShares = true;
    StopAllPlayersTimer();
    WinnersArr.clear();
    foldedBeforeDeal_.clear();
    dealHandle.stop();
    dealHandle = {};
    StopAllCardAnimations();
    for (auto *slots : { &cards, &openCards, &centerCards })
        for (QPointer<Card> &slot : *slots)
            destroyCard(slot);
    for (PlayerItem *seat : Players) {
        seat->FinishActionStatusFlight();
        // Between hands a seat stays drawn until the next hand's joins fill it again; any
        // other reset (leaving, another table) clears the table at once.
        if (cause == ResetCause::Presentation)
            seat->linger();
        else
            seat->stopLingering();
        seat->setShown(false);
        seat->TotalChips->setText(QString());
        seat->AvatarImage->setTint(QColor::fromRgbF(1, 1, 1, 1));
        seat->HideActionStatus();
        seat->setActualSeat(-1);
        seat->DealerIcon->setShown(false);
        seat->setIsWaitingPlayer(false);
        seat->setIsActivePlayer(false);
        seat->SitOutTxt->setShown(false);
    }
    // Leaving the table, or another table: nothing to sit out of.
    if (cause == ResetCause::Other) {
        sitOutBtn->setShown(false);
        showSittingOut(false);
        sitAndGo->clear();
    }
    potText->setText(QString());
    potTextParent->setShown(false);
    youPanel->HideYouPanel();
    wait = 0;
    winHandBg->setShown(false);
    clearShowdown();
    ProcessingWinShares = false;

    // Worked out before dealtThisHand_ is cleared. Experience is reported for a hand that was
    // dealt and whose win was shown to its end; a reset for another cause earns none.
    const bool earned = cause == ResetCause::Presentation && dealtThisHand_;
    dealtThisHand_ = false;
    if (earned)
        seams_.experience.xpCalculated();
    notify([cause](TableListener &l) { l.tableReset(cause == ResetCause::Presentation); });
}
