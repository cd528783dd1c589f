/*
 * Takes the player from the menu or lobby to a seat at a table and back again. A press on a tile
 * or row stores the wanted buy-in in lobbyFilterValue and sends a request; the answer puts fee and
 * room number into startingValues_, which ClickPlay and the later room requests read, so it must
 * be filled first. Entry then runs in steps: the seat check, a two-second wait, the start request,
 * the room record, the player's join data and the seating on table_. Leaving goes through
 * confirmLeaving, and the menu returns when the server reports the player's own seat as left. The
 * steps are tied together by server answers, so state such as rejoin_, seatedRoom_ and
 * seatRefusalShown_ carries over between calls.
 */
#include "lobby/lobby_manager.h"

#include "contracts/loading_overlay.h"
#include "contracts/profile.h"
#include "contracts/request_sender.h"
#include "contracts/screens.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/random.h"
#include "ui/audio_manager.h"
#include "ui/ui_manager.h"
#include "wire/json_writer.h"

#include <QLocale>
#include <utility>

namespace {

// The category controls and the buy-in each stands for.
struct Category
{
    // Serves both as the object name of the tile's button and as the key categoryBuyIn looks up,
    // so the two uses must stay the same text.
    const char *name;
    // Needs 64 bits: from 4,000,000,000 upwards the amounts no longer fit a signed 32-bit integer.
    qint64 buyIn;
};
constexpr Category categories[] = {
    { "10M", 10'000'000 },
    { "100M", 100'000'000 },
    { "1B", 1'000'000'000 },
    { "4B", 4'000'000'000 },
    { "20B", 20'000'000'000 },
    { "100B", 100'000'000'000 },
};
// The menu's recommended tile asks for the smallest table.
constexpr Category recommended { "RecommedPanel", 10'000'000 };

} // namespace

BuyInItem::BuyInItem(QObject *owner)
    : Node(owner)
{
    // ButtonText becomes the button's own label, so LoadModes changes the caption by setting
    // ButtonText.
    BuyInButton->setLabel(ButtonText);
}

// The row list is built on buyInItemParent, so that member has to be initialised before
// buyInItems; members are initialised in the order of their declaration.
BuyInPanelManager::BuyInPanelManager(QObject *owner)
    : Node(owner)
    , buyInItems(new RowList(buyInItemParent))
{ }

LobbyManager::LobbyManager(const SubsystemContext &context, const Profile &profile, const ChipFormats &chips,
    QStringList tableImages, QObject *parent)
    : QObject(parent)
    , lobbiesPanel(context.screens.MenuScreen->make<Node>("lobbiesPanel"))
    , lobbiesBackBtn(lobbiesPanel->make<Button>("lobbiesBackBtn"))
    , noChipsPanel(context.screens.MenuScreen->make<Node>("noChipsPanel"))
    , noChipsTxt(noChipsPanel->make<Label>("noChipsTxt"))
    , noChipsShopBtn(noChipsPanel->make<Button>("noChipsShopBtn"))
    , noChipsCloseBtn(noChipsPanel->make<Button>("noChipsCloseBtn"))
    , bigJackPotPanel(context.screens.MenuScreen->make<Node>("bigJackPotPanel"))
    , buyInPanel(new BuyInPanelManager(context.screens.MenuScreen))
    , nameTxt2(context.screens.GameScreen->make<Label>("nameTxt2"))
    , TableImage(context.screens.GameScreen->make<Picture>("TableImage"))
    , TableImages(std::move(tableImages))
    , leaveRoomBtn(context.screens.GameScreen->make<Button>("leaveRoomBtn"))
    , similarTableBtn(context.screens.GameScreen->make<Button>("similarTableBtn"))
    , joinRoomBtn(context.screens.GameScreen->make<Button>("joinRoomBtn"))
    , sitAndGoBtn(lobbiesPanel->make<Button>("sitAndGoBtn"))
    , sitAndGoInfoTxt(lobbiesPanel->make<Label>("sitAndGoInfoTxt"))
    , context_(context)
    , profile_(profile)
    , chips_(chips)
{
    // The panel is created with new rather than through make, so its name and its place under the
    // menu screen are set by hand.
    buyInPanel->setObjectName(QStringLiteral("buyInPanel"));
    buyInPanel->setParentNode(context.screens.MenuScreen, Placement::KeepLocal);
    Node *tiles = context.screens.MenuScreen->make<Node>("mainPlayTiles");
    for (const Category &c : categories) {
        // The menu and the lobby each get a button of the same name under different parents; the
        // handlers attached below decide which flow a press starts.
        menuPlayTiles.append(tiles->make<Button>(c.name));
        lobbyCategoryTiles.append(lobbiesPanel->make<Button>(c.name));
    }
    // The recommended tile's name is the layout's; its caption says what it does.
    menuPlayTiles.append(captioned(tiles->make<Button>(recommended.name),
        QStringLiteral("Quick Seat %1").arg(chips_.compact(QString::number(recommended.buyIn)))));
    for (Button *tile : menuPlayTiles) {
        // The recommended tile already has its "Quick Seat" caption, so the check keeps the loop
        // from replacing it with the bare object name.
        if (!tile->label())
            captioned(tile, tile->objectName());
        tile->onPress([this, tile] { ClickMainPlay(tile->objectName()); });
    }
    for (Button *tile : lobbyCategoryTiles) {
        captioned(tile, tile->objectName());
        // A category leads on to the buy-in list, where the player picks the table.
        tile->onPress([this, tile] {
            // Order matters here: the choice is stored and the request sent, then showing the
            // panel raises shownChanged, whose handler fills the rows through LoadModes.
            ClickNormalTables(tile->objectName());
            buyInPanel->setShown(true);
        });
    }
    captioned(lobbiesBackBtn, QStringLiteral("Back"));
    captioned(buyInPanel->closeBtn, QStringLiteral("Close"));
    captioned(leaveRoomBtn, QStringLiteral("Leave Table"));
    captioned(similarTableBtn, QStringLiteral("Similar Table"));
    captioned(joinRoomBtn, QStringLiteral("Join"));
    // The menu's play card opens the lobby.
    if (auto *play = context.screens.MenuScreen->findChild<Button>(u"playBtn")) {
        // The menu's existing press handler is dropped first, otherwise a press would run it as
        // well as open the lobby.
        play->clearPress();
        play->onPress([this] { OpenLobby(); });
    }
    lobbiesBackBtn->onPress([this] { ClickBackLobbies(); });
    // Leaving and changing tables both pass through confirmLeaving, so a player in a hand is asked
    // first.
    leaveRoomBtn->onPress([this] { confirmLeaving([this] { ClickGotoLobby(); }); });
    similarTableBtn->onPress([this] { confirmLeaving([this] { ClickSimilarTable(); }); });
    joinRoomBtn->onPress([this] { ClickJoinRoom(); });
    captioned(sitAndGoBtn, QStringLiteral("Sit & Go"));
    sitAndGoBtn->onPress([this] { ClickSitAndGo(); });
    buyInPanel->closeBtn->onPress([this] { buyInPanel->setShown(false); });
    captioned(noChipsShopBtn, QStringLiteral("BUY CHIPS"));
    captioned(noChipsCloseBtn, QStringLiteral("Close"));
    noChipsShopBtn->onPress([this] {
        noChipsPanel->setShown(false);
        if (buyInPanel->ShopPanel)
            buyInPanel->ShopPanel->setShown(true);
    });
    noChipsCloseBtn->onPress([this] { noChipsPanel->setShown(false); });
    // The signal comes for hiding as well as showing; rows are rebuilt just on showing, so each
    // opening judges the player's current chips.
    connect(buyInPanel, &Node::shownChanged, this, [this] {
        if (buyInPanel->shown())
            LoadModes();
    });

    lobbiesPanel->setShown(false);
    noChipsPanel->setShown(false);
    bigJackPotPanel->setShown(false);
    buyInPanel->setShown(false);
    joinRoomBtn->setShown(false);
    // Offered only by a server that runs Sit & Go tables (it answers the lobby's question).
    sitAndGoBtn->setShown(false);
    sitAndGoInfoTxt->setShown(false);
}

// Looks the name up by exact, case-sensitive match. The recommended tile counts only with onMenu
// set: "RecommedPanel" gives 10,000,000 from the menu and nullopt from the lobby, while "1B" gives
// 1,000,000,000 from both.
std::optional<qint64> LobbyManager::categoryBuyIn(const QString &name, bool onMenu)
{
    if (onMenu && name == QLatin1String(recommended.name))
        return recommended.buyIn;
    for (const Category &c : categories)
        if (name == QLatin1String(c.name))
            return c.buyIn;
    return std::nullopt;
}

QString LobbyManager::compact(qint64 amount) const
{
    return chips_.compact(QString::number(amount));
}

// Asks for one room at the given buy-in. The loading overlay shown here stays up until an answer
// handler such as OnGetDocumentsConnected2 hides it.
void LobbyManager::askForRoom(qint64 buyIn)
{
    wire::GetDocumentsData request;
    request.One = QStringLiteral("yes");
    request.FValue = QString::number(buyIn);
    context_.sender.send(request);
    context_.presentation.loadingScreenManager.ShowLoading();
}

void LobbyManager::ClickMainPlay(const QString &controlName)
{
    // A name that matches no category leaves lobbyFilterValue as it was, and the request still
    // goes out with that earlier amount.
    if (const std::optional<qint64> buyIn = categoryBuyIn(controlName, true))
        lobbyFilterValue = *buyIn;
    askForRoom(lobbyFilterValue);
}

void LobbyManager::ClickNormalTables(const QString &controlName)
{
    if (const std::optional<qint64> buyIn = categoryBuyIn(controlName, false))
        lobbyFilterValue = *buyIn;
    // Unlike askForRoom, this request carries no amount; the chosen buy-in is kept just in
    // lobbyFilterValue.
    wire::GetDocumentsData request;
    request.One = QStringLiteral("no");
    context_.sender.send(request);
    context_.presentation.loadingScreenManager.ShowLoading();
}

void LobbyManager::OpenLobby()
{
    lobbiesPanel->setShown(true);
    // A server without Sit & Go tables refuses this quietly; the lobby then offers none.
    wire::SitAndGoLobbyData request;
    request.ID = QString::number(profile_.myPlayerData().ID);
    context_.sender.send(request);
}

void LobbyManager::OnSitAndGoLobbyConnected(const std::optional<wire::SitAndGoLobby> &record)
{
    // A missing record, or one without a positive room and fee, changes nothing: the button stays
    // hidden, or an offer received earlier stays in place.
    if (!record || record->Room <= 0 || record->EntryFee <= 0)
        return;
    // Kept for ClickSitAndGo, which takes the fee and room from this copy when the button is
    // pressed.
    sitAndGoOffer_ = *record;
    sitAndGoBtn->label()->setText(QStringLiteral("Sit & Go %1").arg(compact(record->EntryFee)));
    QStringList prizes;
    // Prizes arrive as comma-separated amounts. Empty pieces are skipped, so "500,,300" gives 1st
    // 500 and 2nd 300; an absent list gives none, amounts past the third are ignored, and text
    // that is not a number counts as 0.
    const QStringList amounts = record->Prizes.value_or(QString()).split(u',', Qt::SkipEmptyParts);
    static const char *const places[] = { "1st", "2nd", "3rd" };
    for (qsizetype i = 0; i < amounts.size() && i < 3; ++i)
        prizes << QLatin1String(places[i]) + u' ' + compact(amounts[i].toLongLong());
    const QString rise = record->HandsPerLevel == 1
        ? QStringLiteral("blinds up every hand")
        : QStringLiteral("blinds up every %1 hands").arg(record->HandsPerLevel);
    // The first arg fills both places of %1. The call with three arguments then fills %2 to %4 in
    // one pass, and the last one fills %5, so the order of the calls must follow the numbering.
    sitAndGoInfoTxt->setText(
        QStringLiteral("%1 seats · %2 chips each · %3 · %4 · %5 of %1 seated")
            .arg(record->Seats)
            .arg(QLocale(QLocale::English).toString(record->Stack), rise, prizes.join(QStringLiteral(", ")))
            .arg(record->Players));
    sitAndGoBtn->setShown(true);
    sitAndGoInfoTxt->setShown(true);
}

void LobbyManager::ClickSitAndGo()
{
    if (!sitAndGoOffer_)
        return;
    const qint64 buyIn = sitAndGoOffer_->EntryFee;
    // Chips equal to the fee are enough. A player who is short sees the no-chips panel, and
    // neither startingValues_ nor the lobby changes.
    if (const qint64 chips = profile_.myPlayerData().Chips; chips < buyIn) {
        noChipsTxt->setText(
            QStringLiteral("The Sit & Go's buy-in is %1 and you have %2. Buy chips to sit down.")
                .arg(chips_.full(buyIn), chips_.full(chips)));
        noChipsPanel->setShown(true);
        return;
    }
    lobbyFilterValue = buyIn;
    // Both values must be stored before ClickPlay, which builds its seat request from
    // startingValues_.room.
    startingValues_.startBet = buyIn;
    startingValues_.room = sitAndGoOffer_->Room;
    lobbiesPanel->setShown(false);
    ClickPlay();
}

void LobbyManager::ClickBackLobbies()
{
    lobbiesPanel->setShown(false);
}

void LobbyManager::LoadModes()
{
    RowList &rows = *buyInPanel->buyInItems;
    // The panel can be opened many times; without clearing, each opening would add a second set of
    // rows below the first.
    rows.clear();
    // Affordability is judged once, as the panel opens.
    const qint64 chips = profile_.myPlayerData().Chips;
    for (const qint64 buyIn : lobbyModesValue) {
        auto *row = rows.add<BuyInItem>();
        chips_.showCompact(*row->BuyInText, buyIn);
        // Multiplied first, then divided: 3 % and 6 % of the buy-in.
        const qint64 small = buyIn * 6 / 200;
        // A buy-in of 10,000,000 gives 300,000 and 600,000. Dividing first would lose the
        // remainder in integer arithmetic: 150 * 6 / 100 is 9, but 150 / 100 * 6 is 6.
        const qint64 big = buyIn * 6 / 100;
        row->StackText->setText(compact(small) + QStringLiteral(" / ") + compact(big),
            chips_.full(small) + QStringLiteral(" / ") + chips_.full(big));
        row->BuyInButton->clearPress();
        if (chips < buyIn) {
            row->ButtonText->setText(QStringLiteral("BUY CHIPS"));
            row->BuyInButton->onPress([this] {
                buyInPanel->setShown(false);
                if (buyInPanel->ShopPanel)
                    buyInPanel->ShopPanel->setShown(true);
            });
        } else {
            row->ButtonText->setText(QStringLiteral("START GAME"));
            // The amount is captured by value because the loop variable is gone by the time the
            // player presses.
            row->BuyInButton->onPress([this, buyIn] {
                buyInPanel->setShown(false);
                lobbyFilterValue = buyIn;
                askForRoom(buyIn);
            });
        }
    }
}

void LobbyManager::OnGetDocumentsConnected(const std::optional<wire::GetDocumentsResponse> &record)
{
    // This variant just logs the record and ends the loading overlay; it neither stores a room nor
    // starts play.
    if (record)
        Log::info(QStringLiteral("GetDocs: ") + QString::fromUtf8(wire::writeRecord(*record)));
    context_.presentation.loadingScreenManager.HideLoading();
}

void LobbyManager::recordRoom(const wire::GetDocumentsResponse &record)
{
    startingValues_.startBet = record.EntryFee;
    startingValues_.room = record.Id;
}

void LobbyManager::OnGetDocumentsConnected2(const std::optional<wire::GetDocumentsResponse> &record)
{
    // The fee must equal the buy-in asked for last. If the player asked for 10,000,000 and then
    // 100,000,000, a late answer for the first is not acted on, though it still hides the overlay.
    if (record && record->Status == QStringLiteral("yes") && record->EntryFee == lobbyFilterValue) {
        // Chips are read again here because they may have changed since the tile was pressed or
        // the buy-in rows were built.
        if (const qint64 chips = profile_.myPlayerData().Chips; chips < lobbyFilterValue) {
            noChipsTxt->setText(
                QStringLiteral("This table's buy-in is %1 and you have %2. Buy chips to sit down.")
                    .arg(chips_.full(lobbyFilterValue), chips_.full(chips)));
            noChipsPanel->setShown(true);
        } else {
            recordRoom(*record);
            ClickPlay();
        }
    }
    context_.presentation.loadingScreenManager.HideLoading();
}

void LobbyManager::OnGetDocumentsConnected3(const std::optional<wire::GetDocumentsResponse> &record)
{
    // Takes whatever room the record names, with no check of status, fee or chips, in contrast to
    // OnGetDocumentsConnected2.
    if (record) {
        recordRoom(*record);
        ClickPlay();
        lobbiesPanel->setShown(false);
    }
    context_.presentation.loadingScreenManager.HideLoading();
}

void LobbyManager::ClickPlay()
{
    // Zero means not seated; OnYouConnected sets the room number once the server has given a seat.
    seatedRoom_ = 0;
    bigJackPotPanel->setShown(false);
    context_.screens.LoadGameScene();
    nameTxt2->setText(profile_.myPlayerData().Name.value_or(QString()));
    wire::CheckSeatRoomData request;
    request.Room = QString::number(startingValues_.room);
    context_.sender.send(request);
    // With no images the picture is left alone; otherwise the upper bound passed would be -1.
    if (!TableImages.isEmpty())
        TableImage->setSource(TableImages[context_.services.random.range(0, TableImages.size() - 1)]);
}

void LobbyManager::ClickSimilarTable()
{
    // Leaves the current table, then asks for another like it. startingValues_ is not cleared by
    // leaving, so it still describes the old table when the second request is filled in.
    seatedRoom_ = 0;
    wire::PlayerLeaveData leave;
    leave.Room = QString();
    leave.Id = QString::number(profile_.myPlayerData().ID);
    context_.sender.send(leave);
    if (table_)
        table_->Reset();
    wire::GetDocumentsData request;
    request.One = QStringLiteral("similar");
    request.Room = QString::number(startingValues_.room);
    request.StartBet = QString::number(startingValues_.startBet);
    context_.sender.send(request);
    context_.presentation.loadingScreenManager.ShowLoading();
}

// ---- room entry

void LobbyManager::OnCheckSeatRoomConnected(const std::optional<wire::CheckSeatRoomResponseData> &record)
{
    // While a rejoin is being asked, this answer belongs to it and must not start the ordinary
    // entry or show the toast.
    if (rejoin_ == Rejoin::Asking) {
        rejoinAnswered(record && record->Status == QStringLiteral("yes"));
        return;
    }
    if (record && record->Status == QStringLiteral("yes")) {
        context_.services.loop.start(seatCheckPassed(), &routines_);
        return;
    }
    // Reads the flag and clears it in one step, so a refusal that came with its own message
    // suppresses one "Room is full." toast and not the next.
    if (!std::exchange(seatRefusalShown_, false))
        context_.presentation.uiManager.ShowToast(QStringLiteral("Room is full."));
    ClickGotoLobby();
}

void LobbyManager::OnRequestRefused(const wire::Refused &record)
{
    // Has an effect only if it runs before the seat answer is handled. A refusal without message
    // text leaves the flag false, so the general toast appears.
    if (record.Event == QStringLiteral("CheckSeatRoom"))
        seatRefusalShown_ = record.Message && !record.Message->isEmpty();
}

Routine LobbyManager::seatCheckPassed()
{
    co_await seconds(2);
    StartWithoutJoinButton();
}

void LobbyManager::StartWithoutJoinButton()
{
    context_.sender.sendEmptyText(wire::RequestEvent::StartGame);
}

void LobbyManager::ClickJoinRoom()
{
    context_.sender.sendWithoutArgument(wire::RequestEvent::StartGame);
}

void LobbyManager::StartGame(const std::optional<wire::RoomData> &record)
{
    // Missing data is replaced by an empty record, and fee and room are overwritten from
    // startingValues_, so the client's own choice is what goes out.
    wire::RoomData room = record.value_or(wire::RoomData {});
    room.StartBet = QString::number(startingValues_.startBet);
    room.Room = QString::number(startingValues_.room);
    context_.sender.send<wire::RequestEvent::Room>(room);
    if (table_)
        table_->Reset();
}

void LobbyManager::OnRoomConnected(const std::optional<wire::RoomData> &record)
{
    if (!record)
        return;
    const wire::PlayerData &player = profile_.myPlayerData();
    wire::PlayerJoinData join;
    join.Name = player.Name;
    // The room comes from the server's record, not from startingValues_; the other fields come
    // from the profile or are fixed.
    join.Room = record->Room;
    join.Chips = QString::number(player.Chips);
    join.Bjp = QStringLiteral("0");
    join.Jp = QStringLiteral("0");
    join.Avatar = player.Avatar;
    join.Frame = player.Frame;
    join.Level = QString::number(player.Level);
    join.Vip = player.Vip;
    join.Id = QString::number(player.ID);
    context_.sender.send(join);
}

void LobbyManager::OnYouConnected(const std::optional<wire::YouResponseData> &record)
{
    if (!record)
        return;
    seatedRoom_ = startingValues_.room;
    // Being given a seat completes a rejoin, so the asking state ends here and its loading overlay
    // goes away.
    if (rejoin_ == Rejoin::Asking) {
        rejoin_ = Rejoin::None;
        context_.presentation.loadingScreenManager.HideLoading();
    }
    if (table_)
        table_->SetYou(record->Seat, record->Wait);
}

// Waits in steps of 0.4 seconds while the table is still paying out a win, then seats the player.
// The record is taken by value because the routine outlives the caller's statement, and table_ is
// tested again after each wait since it may have changed.
Routine LobbyManager::joinWhenReady(wire::PlayerJoinResponseData record, bool watching)
{
    while (table_ && table_->processingWinShares()) {
        Log::info(watching ? QStringLiteral("Waiting For Reset Properly at watch player join")
                           : QStringLiteral("Waiting For Reset Properly at OnPlayerJoinConnected"));
        co_await seconds(0.4);
    }
    if (table_)
        table_->SeatPlayer(record, watching);
}

Routine LobbyManager::OnPlayerJoinConnected(std::optional<wire::PlayerJoinResponseData> record)
{
    if (record)
        co_await joinWhenReady(*record, false);
}

Routine LobbyManager::OnWatchPlayerJoinConnected(std::optional<wire::PlayerJoinResponseData> record)
{
    if (record)
        co_await joinWhenReady(*record, true);
}

void LobbyManager::OnPlayerLeaveConnected(const std::optional<wire::PlayerLeaveResponseData> &record)
{
    if (!record)
        return;
    // EmptySeat tells whether the seat was the player's own. wasMe can be true only when table_ is
    // set, which is why the branch below uses table_ without another check.
    const bool wasMe = table_ && table_->EmptySeat(record->Seat);
    context_.presentation.audioManager.PlaySfx(SfxType::Fold);
    if (wasMe) {
        seatedRoom_ = 0;
        table_->Reset();
        context_.screens.GameScreen->setShown(false);
        context_.screens.MenuScreen->setShown(true);
    }
    context_.presentation.loadingScreenManager.HideLoading();
}

void LobbyManager::confirmLeaving(const std::function<void()> &leave)
{
    // Outside a hand there is nothing to lose, so the action runs at once without a dialog.
    if (!table_ || !table_->inHand()) {
        leave();
        return;
    }
    context_.presentation.uiManager.ShowDialogueWindow(
        QStringLiteral("Leave this hand?"),
        QStringLiteral("You are still in this hand. Leaving now folds your cards, and the chips you "
                       "have already bet are lost."),
        [leave](bool confirmed) {
            // The lambda holds its own copy of leave, because the reference passed in may be gone
            // when the player answers. Choosing to stay does nothing.
            if (confirmed)
                leave();
        },
        true, QStringLiteral("LEAVE TABLE"), QStringLiteral("Stay"), QStringLiteral("Leave"));
}

// Sends the leave request but does not switch screens; OnPlayerLeaveConnected does that and hides
// the overlay once the server confirms. A refused seat check also ends here.
void LobbyManager::ClickGotoLobby()
{
    seatedRoom_ = 0;
    LoadingOverlay &loading = context_.presentation.loadingScreenManager;
    loading.ShowLoading();
    loading.SetLoadingText(QStringLiteral("Leaving Room..."), 50);
    wire::PlayerLeaveData leave;
    leave.Id = QString::number(profile_.myPlayerData().ID);
    leave.Room = QString::number(startingValues_.room);
    context_.sender.send(leave);
}
