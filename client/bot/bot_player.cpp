/*
 * Plays poker through the client's own controls, one frame() call after each step of the client's
 * loop. frame() is a state machine that goes from sign-in to menu, lobby, seat and table, with the
 * shop as a detour, and each state acts on what the screens show. Pauses run on the loop's clock,
 * while the stall, seating and run limits count real time. A hand's end is seen when the table's
 * win presentation switches off, and it triggers the checks of table, memory and balance. A
 * balance check spans frames: askForBalance() notes the client's figures and compareBalance()
 * judges them once the reply has been counted.
 */
#include "bot_player.h"

#include "account/account_manager.h"
#include "account/login_screen_manager.h"
#include "controls/label.h"
#include "core/chip_format.h"
#include "core/loading_screen_manager.h"
#include "core/poker_manager.h"
#include "lobby/lobby_manager.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "shop/shop_item.h"
#include "shop/shop_manager.h"
#include "shop/shop_panel_manager.h"
#include "table/player_item.h"
#include "table/table_manager.h"
#include "table/you_panel_manager.h"
#include "timing_link.h"
#include "ui/dialogue_controller.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

// Pauses a person would make on the menu and in the lobby, in seconds of the client's clock.
constexpr double kMenuPause = 0.5;
// Real seconds the login screen may show a refusal before the run gives up.
constexpr double kSignInSeconds = 5;
// Real seconds to wait for a seat before trying again from the menu: at least the first,
// plus up to the second at random, so that bots turned away together do not all come back
// together for the same few seats.
constexpr double kSeatingSeconds = 10;
constexpr double kSeatingJitter = 20;
// Real seconds a Sit & Go may take to fill its seats and seat the bot (the server's wait for
// bots, scaled by its pace, plus the seat check).
constexpr double kSitAndGoSeatingSeconds = 60;

} // namespace

// The manager must already have its table, because the seat views are read and watched here. The
// manager, loop and timings are held by reference and must outlive the bot; the options are
// copied.
BotPlayer::BotPlayer(
    PokerManager &manager, FrameLoop &loop, const EventTimings &timings, const BotOptions &options)
    : manager_(manager)
    , loop_(loop)
    , timings_(timings)
    , options_(options)
    , rng_(options.seed)
{
    // Both clocks must run before the first frame(), since a QElapsedTimer that was never started
    // gives no meaningful elapsed time.
    runClock_.start();
    sinceProgress_.start();
    const QList<PlayerItem *> &seats = manager_.table()->Players;
    // Sized before the handlers are connected, because each handler writes to its own place in
    // this list.
    seatHidden_.fill(false, seats.size());
    for (int place = 0; place < seats.size(); ++place) {
        PlayerItem *seat = seats[place];
        // Looking once per frame would miss a seat that is hidden and shown again within one step
        // of the loop, so the hiding is recorded as it happens. play() sets the marks anew when a
        // win presentation begins.
        QObject::connect(seat, &Node::shownChanged, &guard_, [this, seat, place] {
            if (!seat->shown())
                seatHidden_[place] = true;
        });
    }
}

// Finds the VmRSS line and takes its number: "VmRSS:   51234 kB" loses its six-character label and
// the padding, is split at the space and gives 51234.
qint64 BotPlayer::residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Restarts both measures a state relies on: the short pause on the loop's clock and the real time
// since progress. Time limits inside a state therefore count from its entry, or from later
// progress.
void BotPlayer::enter(State state)
{
    state_ = state;
    waitUntil_ = loop_.time() + kMenuPause;
    progress();
}

// Goes straight to Done without a closing balance check. The text left in the report is what makes
// the whole run count as failed.
void BotPlayer::fail(const QString &why)
{
    report_.failure = why;
    Log::error(QStringLiteral("felt-bot: ") + why);
    state_ = State::Done;
}

// The menu node being shown is not enough: the bot is at the menu when neither the login nor the
// game screen is shown along with it.
bool BotPlayer::atMenu() const
{
    return manager_.MenuScreen()->shown() && !manager_.LoginScreen()->shown()
        && !manager_.GameScreen()->shown();
}

bool BotPlayer::loadingShown() const
{
    return manager_.loadingScreenManager()->shown();
}

// A limit of 0 is off. The time limit is real time in milliseconds, so 90 seconds is reached at
// 90000 whatever the client's speed. A Sit & Go place above 0 also ends the run.
bool BotPlayer::runOver() const
{
    return stopRequested_ || report_.sitAndGoPlace > 0
        || (options_.hands > 0 && report_.hands >= options_.hands)
        || (options_.seconds > 0 && double(runClock_.elapsed()) >= options_.seconds * 1000.0);
}

DialogueController *BotPlayer::openDialogue() const
{
    // Dialogs are placed on the canvas; the one drawn on top is the last shown.
    const QList<Node *> layer = manager_.Canvas()->childNodes();
    // Walks from the last child to the first, so that with two dialogs open the upper one is
    // answered first.
    for (qsizetype i = layer.size() - 1; i >= 0; --i)
        if (auto *dialogue = qobject_cast<DialogueController *>(layer[i]);
            dialogue && dialogue->effectiveShown())
            return dialogue;
    return nullptr;
}

void BotPlayer::frame()
{
    if (state_ == State::Done)
        return;
    // Tested ahead of the state's own work, so a state that waits for a screen or reply that does
    // not come still ends the run.
    if (double(sinceProgress_.elapsed()) > options_.stallSeconds * 1000.0) {
        fail(QStringLiteral("no progress for %1 s (state %2)").arg(options_.stallSeconds).arg(int(state_)));
        return;
    }
    // The reply is handled before the switch, so that Finishing can see the check as done in this
    // same frame. A counter is compared instead of the payload, because two replies may carry
    // equal text.
    if (checking_ && timings_.profileReplies > repliesBefore_)
        compareBalance();

    switch (state_) {
    case State::Starting:
        // A remembered sign-in goes straight to the menu.
        if (atMenu() && !loadingShown())
            enter(State::AtMenu);
        else if (manager_.LoginScreen()->shown() && !loadingShown())
            startSignIn();
        break;
    case State::SigningIn: {
        const Label &status = *manager_.account()->loginScreenManager->errorTxt;
        // Success is looked for first. A status text counts as a refusal only after five real
        // seconds, so a message shown briefly during the sign-in does not end the run.
        if (atMenu() && !loadingShown())
            enter(State::AtMenu);
        else if (manager_.LoginScreen()->shown() && !loadingShown() && !status.text().isEmpty()
            && double(sinceProgress_.elapsed()) > kSignInSeconds * 1000.0)
            fail(QStringLiteral("not signed in: ") + status.text());
        break;
    }
    case State::AtMenu:
        if (loadingShown() || loop_.time() < waitUntil_)
            break;
        // Limits are also tested here because a run can reach them, or be asked to stop, away from
        // the table, where no hand end would notice.
        if (runOver()) {
            askForBalance();
            enter(State::Finishing);
        } else {
            openLobby();
        }
        break;
    case State::ChoosingBuyIn:
        if (manager_.lobby()->buyInPanel->shown() && !loadingShown() && loop_.time() >= waitUntil_)
            chooseBuyIn();
        break;
    case State::ChoosingSitAndGo:
        chooseSitAndGo();
        break;
    case State::Seating: {
        const TableManager &table = *manager_.table();
        // Being seated means that the first seat view is shown and stands for the player's own
        // seat number; the game screen alone does not prove it.
        if (table.Players[0]->shown() && table.Players[0]->actualSeat() == table.you) {
            enter(State::Playing);
            // Clears what an earlier stay at a table left behind, so that a stale flag does not
            // count a hand or press a button on the new one.
            presenting_ = dealtIn_ = panelWasShown_ = false;
            decideAt_ = -1;
        } else if (double(sinceProgress_.elapsed()) > seatingSeconds_ * 1000.0) {
            // No seat (the room filled up meanwhile): from the menu again, as a person would.
            ++report_.seatRetries;
            // If the game screen did open without a seat for the bot, the room is left first, so
            // that the next try starts from the menu.
            if (manager_.GameScreen()->shown())
                manager_.lobby()->leaveRoomBtn->press();
            enter(State::AtMenu);
        }
        break;
    }
    case State::Playing:
        play();
        break;
    case State::Buying:
        buyChips();
        break;
    case State::Finishing:
        // Waits for the last balance reply. Should none come, the stall limit ends the run as
        // failed.
        if (!checking_)
            state_ = State::Done;
        break;
    case State::Done:
        break;
    }
}

// Presses one button and moves on at once; the answer is watched for in SigningIn.
void BotPlayer::startSignIn()
{
    LoginScreenManager &login = *manager_.account()->loginScreenManager;
    if (options_.email.isEmpty()) {
        login.guestLoginBtn->press();
    } else {
        login.emailInput->setText(options_.email);
        login.passwordInput->setText(options_.password);
        login.emailLoginBtn->press();
    }
    enter(State::SigningIn);
}

void BotPlayer::openLobby()
{
    LobbyManager &lobby = *manager_.lobby();
    if (auto *play = manager_.MenuScreen()->findChild<Button>(u"playBtn"))
        play->press();
    // The Sit & Go has a button of its own in the lobby, so no category is opened for it.
    if (options_.sitAndGo) {
        enter(State::ChoosingSitAndGo);
        return;
    }
    if (lobby.lobbyCategoryTiles.isEmpty()) {
        fail(QStringLiteral("the lobby has no category"));
        return;
    }
    lobby.lobbyCategoryTiles.first()->press();
    enter(State::ChoosingBuyIn);
}

// Relies on the rows standing in the same order as lobbyModesValue: a buy-in found at position 3
// takes row 3. An amount missing from the list, or one past the rows shown, fails the run.
void BotPlayer::chooseBuyIn()
{
    LobbyManager &lobby = *manager_.lobby();
    const auto &modes = LobbyManager::lobbyModesValue;
    const auto it = std::find(modes.begin(), modes.end(), options_.buyIn);
    const int index = int(it - modes.begin());
    if (it == modes.end() || index >= lobby.buyInPanel->buyInItems->count()) {
        fail(QStringLiteral("the lobby has no buy-in of %1").arg(options_.buyIn));
        return;
    }
    auto *row = lobby.buyInPanel->buyInItems->at<BuyInItem>(index);
    // Read before the press, since the row's text tells whether the balance covers the buy-in. Any
    // other text is taken to mean that the press leads to the shop.
    const bool affordable = row->ButtonText->text() == QLatin1String("START GAME");
    row->BuyInButton->press();
    // Drawn anew for each try: a draw of 0.25 gives 10 + 20 * 0.25 = 15 seconds.
    seatingSeconds_ = kSeatingSeconds + kSeatingJitter * uniform();
    enter(affordable ? State::Seating : State::Buying);
}

void BotPlayer::chooseSitAndGo()
{
    LobbyManager &lobby = *manager_.lobby();
    if (loop_.time() < waitUntil_ || loadingShown())
        return;
    // The lobby offers it once the server answered the lobby's question.
    if (!lobby.sitAndGoBtn->effectiveShown()) {
        // The ten seconds count from entering this state, because nothing in it reports progress
        // while the button is missing.
        if (double(sinceProgress_.elapsed()) > kSeatingSeconds * 1000.0)
            fail(QStringLiteral("the lobby offers no Sit & Go"));
        return;
    }
    lobby.sitAndGoBtn->press();
    // Looked at right after the press, as the refusal appears within that call; otherwise the bot
    // would wait a full minute for a seat.
    if (lobby.noChipsPanel->shown()) {
        fail(QStringLiteral("the balance does not cover the Sit & Go's buy-in"));
        return;
    }
    seatingSeconds_ = kSitAndGoSeatingSeconds;
    enter(State::Seating);
}

bool BotPlayer::leaveWithResult()
{
    const SitAndGoPanel &panel = *manager_.table()->sitAndGo;
    // A place of 0 means that the bot is still playing. The panel must also be visible, since its
    // leave button is pressed below.
    if (!panel.active() || panel.myPlace() == 0 || !panel.ResultPanel->effectiveShown())
        return false;
    // Stored before leaving: the place makes runOver() true, so the bot finishes at the menu or at
    // a hand end, and it keeps play() from taking the result twice.
    report_.sitAndGoPlace = panel.myPlace();
    report_.sitAndGoPrize = panel.myPrize();
    Log::info(
        QStringLiteral("felt-bot: Sit & Go place %1, prize %2").arg(panel.myPlace()).arg(panel.myPrize()));
    panel.ResultLeaveBtn->press();
    progress();
    return true;
}

// Called each frame, and takes one step per call: confirm an open dialog, go back once the chips
// suffice, or else press a pack. Confirming counts as progress but pressing a pack does not, so
// presses that lead nowhere run into the stall limit.
void BotPlayer::buyChips()
{
    ShopManager &shop = *manager_.shop();
    const qint64 chips = manager_.account()->profile().myPlayerData().Chips;
    if (loop_.time() < waitUntil_)
        return;
    // An open dialog holds this back even when the chips suffice, so that it is confirmed before
    // the shop is left.
    if (chips >= options_.buyIn && !openDialogue()) {
        ++report_.rebuys;
        shop.shopBackBtn->press();
        enter(State::AtMenu);
        return;
    }
    if (DialogueController *dialogue = openDialogue()) {
        dialogue->confirmButton()->press();
        waitUntil_ = loop_.time() + kMenuPause;
        progress();
        return;
    }
    if (!shop.inAppPanel->effectiveShown() || loadingShown())
        return;
    // The largest pack: one purchase covers many buy-ins.
    RowList &packs = *shop.shopPanelManager->ShopCoinsList;
    ShopItem *best = nullptr;
    for (int i = 0; i < packs.count(); ++i) {
        auto *item = packs.at<ShopItem>(i);
        if (!best || item->itemData.coinReward > best->itemData.coinReward)
            best = item;
    }
    if (!best) {
        fail(QStringLiteral("the shop has no chips to buy"));
        return;
    }
    best->ItemButton->press();
    // The purchase is booked at once; the coin flight asks for the fresh profile when it ends.
    waitUntil_ = loop_.time() + kMenuPause;
}

void BotPlayer::play()
{
    const TableManager &table = *manager_.table();
    if (atMenu() && !table.ProcessingWinShares) {
        // Sent back to the menu (out of chips, or the table closed).
        ++report_.tableExits;
        enter(State::AtMenu);
        return;
    }
    // Remembered as soon as it is seen, because the bot's cards are gone again when the hand's end
    // is counted.
    if (table.cards.value(table.you) || table.openCards.value(table.you))
        dealtIn_ = true;
    // A hand ends on the change from presenting to not presenting. This is tested before the start
    // of a presentation, and presenting_ is updated after both, so each change is noticed once.
    if (presenting_ && !table.ProcessingWinShares) {
        presenting_ = false;
        handEnded();
        // handEnded() may have ended the run, and then no further button may be pressed.
        if (state_ != State::Playing)
            return;
    }
    // At the start of a presentation a seat counts as hidden if it is not shown now; the handlers
    // from the constructor add those hidden later.
    if (!presenting_ && table.ProcessingWinShares) {
        for (int place = 0; place < table.Players.size(); ++place)
            seatHidden_[place] = !table.Players[place]->shown();
    }
    presenting_ = table.ProcessingWinShares;

    if (options_.sitAndGo && report_.sitAndGoPlace == 0 && leaveWithResult())
        return;
    const YouPanelManager &panel = *table.youPanel;
    if (!panel.effectiveShown()) {
        panelWasShown_ = false;
        decideAt_ = -1;
        return;
    }
    if (!panelWasShown_) {
        panelWasShown_ = true;
        // The delay is drawn once per turn, not once per frame. With the default 0.6 s a draw of
        // 0.5 waits 0.3 s of the client's clock, which is 0.03 real seconds at speed 10.
        decideAt_ = loop_.time() + options_.thinkSeconds * uniform();
    }
    if (decideAt_ >= 0 && loop_.time() >= decideAt_) {
        decideAt_ = -1;
        // Should the panel stay up, the next frame counts as a fresh turn.
        panelWasShown_ = false;
        decide();
    }
}

QString BotPlayer::leftOnTable() const
{
    const TableManager &table = *manager_.table();
    QStringList left;
    const auto cardsIn = [](const QList<QPointer<Card>> &slots) {
        return std::count_if(
            slots.begin(), slots.end(), [](const QPointer<Card> &card) { return bool(card); });
    };
    // A slot whose card was destroyed counts as empty, because a QPointer clears itself. Own, open
    // and centre cards are added up, so 2 + 0 + 5 reads "7 cards".
    if (const auto n = cardsIn(table.cards) + cardsIn(table.openCards) + cardsIn(table.centerCards))
        left << QStringLiteral("%1 cards").arg(n);
    // A seat shown again at once by the next hand's join (in the same frame as the reset)
    // was hidden in between.
    for (int place = 0; place < table.Players.size(); ++place)
        if (table.Players[place]->shown() && !seatHidden_.value(place))
            left << QStringLiteral("seat view %1").arg(place);
    if (!table.potText->text().isEmpty() || table.potTextParent->shown())
        left << QStringLiteral("the pot \"%1\"").arg(table.potText->text());
    if (table.youPanel->shown())
        left << QStringLiteral("the action panel");
    if (table.winHandBg->shown())
        left << QStringLiteral("the win banner");
    return left.join(QStringLiteral(", "));
}

void BotPlayer::handEnded()
{
    ++report_.hands;
    report_.handsDealtIn += dealtIn_ ? 1 : 0;
    dealtIn_ = false;
    if (const QString left = leftOnTable(); !left.isEmpty()) {
        ++report_.uncleanResets;
        Log::warning(QStringLiteral("felt-bot: hand %1 ended with this left on the table: %2")
                         .arg(report_.hands)
                         .arg(left));
    }
    const qint64 rss = residentKb();
    report_.rssMaxKb = std::max(report_.rssMaxKb, rss);
    // The first reading stands in until the warm-up is over. With a warm-up of 20, a run of 12
    // hands keeps the figure of hand 1, and a longer one replaces it at hand 20.
    if (report_.hands == options_.warmupHands || report_.rssWarmKb == 0)
        report_.rssWarmKb = rss;
    progress();
    if (runOver()) {
        askForBalance();
        enter(State::Finishing);
    } else if (options_.checkEvery > 0 && report_.hands % options_.checkEvery == 0 && !checking_) {
        askForBalance();
    }
}

void BotPlayer::decide()
{
    YouPanelManager &panel = *manager_.table()->youPanel;
    ++report_.turns;
    // The draws come from one seeded sequence, so adding, dropping or reordering one changes the
    // later choices for the same seed.
    const double r = uniform();
    const bool canRaise = panel.RaiseBtnObj->shown();
    const bool canBet = panel.BetBtnObj->shown();
    const auto raise = [&] {
        ++report_.raises;
        // With both buttons shown the choice is even; with one shown, that one is pressed. A bet
        // needs no size or confirmation.
        if (canBet && (!canRaise || uniform() < 0.5)) {
            panel.BetBtnObj->press();
            return;
        }
        panel.RaiseBtnObj->press();
        const double size = uniform();
        if (size < 0.5) {
            // Counts down to 0 inclusive, which gives one to three presses: a draw of 0.8 makes
            // int(2.4) = 2, and so three.
            for (int i = int(uniform() * 3); i >= 0; --i)
                panel.PlusBtn->press();
        } else if (size < 0.7) {
            panel.HalfPotBtn->press();
        }
        panel.ConfirmBtnObj->press();
    };
    if (panel.CheckBtnObj->shown()) {
        // Nobody folds when checking is free.
        if (r < 0.2 && (canRaise || canBet)) {
            raise();
        } else {
            ++report_.checks;
            panel.CheckBtnObj->press();
        }
    } else if (r < 0.25 || !panel.CallBtnObj->shown()) {
        ++report_.folds;
        panel.FoldBtnObj->press();
    } else if (r < 0.9 || !canRaise) {
        ++report_.calls;
        panel.CallBtnObj->press();
    } else {
        raise();
    }
    progress();
}

// Notes the client's own figures and the reply count before asking, so that the refresh cannot
// alter what is compared and its reply is counted as new.
void BotPlayer::askForBalance()
{
    const bool atTable = manager_.GameScreen()->shown();
    profileAtEnd_ = manager_.account()->profile().myPlayerData().Chips;
    screenAtEnd_ = atTable ? manager_.table()->chipsTxt->text() : manager_.chipsTxt()->text();
    repliesBefore_ = timings_.profileReplies;
    checking_ = true;
    // The profile refresh the client makes itself, answered with the server's record.
    manager_.account()->UpdatePlayerData();
}

void BotPlayer::compareBalance()
{
    checking_ = false;
    // A payload that is not an array with a Chips number in its first object yields -1, which the
    // test below counts as a disagreement.
    const QJsonValue first = QJsonDocument::fromJson(timings_.lastProfilePayload.toUtf8()).array().at(0);
    const qint64 server = first.toObject().value(u"Chips").toInteger(-1);
    ++report_.balanceChecks;
    report_.serverChips = server;
    report_.profileChips = profileAtEnd_;
    report_.screenChips = screenAtEnd_;
    // The screen holds formatted text, so the server's number goes through the client's own
    // formatter before the two are compared.
    const bool agree
        = server >= 0 && profileAtEnd_ == server && screenAtEnd_ == ChipFormat::ChipsToTxt(server);
    if (!agree) {
        ++report_.balanceMismatches;
        Log::warning(QStringLiteral("felt-bot: balance on the server %1, in the profile %2, on screen \"%3\"")
                         .arg(server)
                         .arg(profileAtEnd_)
                         .arg(screenAtEnd_));
    }
    progress();
}
