/*
 * Checks the way from an event's name and JSON text to the handler that gets the converted record.
 * The first tests run the dispatcher against a Recorder, whose handlers are expanded from the
 * event catalogue and only note how they were called, and compare the notes with a table written
 * by hand. RecorderBinding links the two: it names the owner of an event and starts routines on a
 * loop that the test has to set beforehand. The ConnectionCallbacks tests use the whole controller
 * over a FakeLink, where a fired event is queued and takes effect in the next frame step.
 */
#include "controller_fixture.h"
#include "core/dispatch_table.h"
#include "core/loading_screen_manager.h"
#include "lobby/lobby_manager.h"
#include "shop/shop_manager.h"
#include "table/player_item.h"
#include "table/table_manager.h"
#include "ui/toast_message.h"
#include "ui/ui_manager.h"

#include <QHash>
#include <algorithm>
#include <any>
#include <typeindex>

namespace {

// Every handler the catalogue names, recording which one was called, with what record type,
// for which owner and how (called, or started as a routine).
struct Recorder
{
    // One handler call. Apart from hasRecord, the fields have their counterparts in ReceivedRow,
    // so a call can be compared with its row field by field.
    struct Call
    {
        QString handler;
        std::type_index record;
        wire::Subsystem owner;
        wire::DispatchMode mode;
        bool hasRecord;
    };
    QList<Call> calls;
    // Each value is a whole std::optional of the record type, so reading it takes an any_cast to
    // exactly that type. A second call of the same handler replaces the first one's entry, while
    // calls keeps both.
    QHash<QString, std::any> records; ///< by handler name
    RoutineOwner owner;
    // record() copies this into the call, which is right only because the owner is looked up
    // before the handler runs. Handlers cannot know their owner themselves, as one recorder plays
    // all the subsystems.
    wire::Subsystem lastOwner = wire::Subsystem::core; ///< set by the binding's owner lookup

    RoutineOwner *routines() { return &owner; }

    // The generated handlers all end here. The record type comes from the template argument and
    // not from the value, so it is noted even when the conversion failed and r is empty.
    template<typename Record>
    void record(const char *handler, wire::DispatchMode mode, const std::optional<Record> &r)
    {
        calls.append({ QLatin1String(handler), typeid(Record), lastOwner, mode, r.has_value() });
        records.insert(QLatin1String(handler), r);
    }

// There is one macro for each dispatch mode, and the handler it defines has the signature that
// mode calls for. Besides defining the method, the handler's name is turned into the string that
// the table is compared with.
#define FELT_REC_call(Record, handler)                                                                       \
    void handler(const std::optional<wire::Record> &r)                                                       \
    {                                                                                                        \
        record(#handler, wire::DispatchMode::call, r);                                                       \
    }
// Looks like a plain call to the compiler; only the recorded mode differs, which lets the test
// tell a silent event from a called one.
#define FELT_REC_silent(Record, handler)                                                                     \
    void handler(const std::optional<wire::Record> &r)                                                       \
    {                                                                                                        \
        record(#handler, wire::DispatchMode::silent, r);                                                     \
    }
// The record is taken by value because a coroutine keeps its parameters in its own frame, whereas
// a reference could outlive the caller's object. The co_return is what makes this body a
// coroutine, so that there is a Routine to hand to start().
#define FELT_REC_routine(Record, handler)                                                                    \
    Routine handler(std::optional<wire::Record> r)                                                           \
    {                                                                                                        \
        record(#handler, wire::DispatchMode::routine, r);                                                    \
        co_return;                                                                                           \
    }
// Expands to nothing, since an ignored event has no handler to define.
#define FELT_REC_ignored(Record, handler)
// Pastes the mode onto the macro's name, so an entry with the mode routine becomes
// FELT_REC_routine(Record, handler). A mode without a macro above would not compile. The event
// name and the owner are dropped here; they come back through the dispatcher, as the name it is
// given and the owner it looks up.
#define FELT_REC(event, Record, owner, handler, mode) FELT_REC_##mode(Record, handler)
    // Defines a method for each catalogue entry that has a handler. Two entries with the same
    // handler and record would define one method twice, so GetDocuments, GetDocuments2 and
    // GetDocuments3, which share a record, each need a handler name of their own.
    FELT_RECEIVED_EVENTS(FELT_REC)
#undef FELT_REC
#undef FELT_REC_call
#undef FELT_REC_silent
#undef FELT_REC_routine
#undef FELT_REC_ignored
};

// Tells the dispatcher how to reach its target. Every subsystem leads to the same recorder here,
// so owner() leaves the subsystem it was asked for in lastOwner; otherwise a wrong owner in the
// catalogue would go unnoticed.
struct RecorderBinding
{
    // Static because start() is static and is given no loop. The pointer keeps its value from one
    // test to the next while the loops are local to the tests, so a test that dispatches a routine
    // event must first point it at its own loop.
    static inline FrameLoop *loop = nullptr;

    template<wire::Subsystem S> static Recorder &owner(Recorder &recorder)
    {
        recorder.lastOwner = S;
        return recorder;
    }
    static void start(Recorder &, Routine routine, RoutineOwner *owner)
    {
        loop->start(std::move(routine), owner);
    }
};

using RecorderDispatch = Dispatcher<RecorderBinding, Recorder>;

// Written out by hand from the protocol, not expanded from the catalogue: a misspelt event,
// a wrong record, handler or owner in the catalogue shows up here.
struct ReceivedRow
{
    const char *event;
    std::type_index record;
    const char *handler; ///< nullptr for an ignored event
    wire::Subsystem owner;
    wire::DispatchMode mode;
};

using namespace wire; // the record types, as the protocol names them

// A new event in the catalogue needs a row here as well, or the size check in the first test
// fails. The names are compared letter by letter, so unusual spellings such as AlreadyRegisterd
// have to stay as they are.
const ReceivedRow receivedRows[] = {
    { "AppInfo", typeid(AppInfoDataResponse), "OnAppInfo", Subsystem::account, DispatchMode::call },
    { "VerifyUser", typeid(VerifyUserResponse), "OnVerifyUserConnected", Subsystem::account,
        DispatchMode::call },
    { "AlreadyRegisterd", typeid(EmptyData), "OnAlreadyRegisterdConnected", Subsystem::account,
        DispatchMode::call },
    { "UpdatePlayerData", typeid(PlayerData), "OnUpdatePlayerData", Subsystem::account, DispatchMode::call },
    { "ContinueSockets", typeid(NoRecord), "OnContinueSocketsConnected", Subsystem::core,
        DispatchMode::silent },
    { "RoomFull", typeid(NoRecord), nullptr, Subsystem::core, DispatchMode::ignored },
    { "GetDocuments", typeid(GetDocumentsResponse), "OnGetDocumentsConnected", Subsystem::lobby,
        DispatchMode::call },
    { "GetDocuments2", typeid(GetDocumentsResponse), "OnGetDocumentsConnected2", Subsystem::lobby,
        DispatchMode::call },
    { "GetDocuments3", typeid(GetDocumentsResponse), "OnGetDocumentsConnected3", Subsystem::lobby,
        DispatchMode::call },
    { "CheckSeatRoom", typeid(CheckSeatRoomResponseData), "OnCheckSeatRoomConnected", Subsystem::lobby,
        DispatchMode::call },
    { "StartGame", typeid(RoomData), "StartGame", Subsystem::lobby, DispatchMode::call },
    { "RoomConnected", typeid(RoomData), "OnRoomConnected", Subsystem::lobby, DispatchMode::call },
    { "PlayerJoin", typeid(PlayerJoinResponseData), "OnPlayerJoinConnected", Subsystem::lobby,
        DispatchMode::routine },
    { "WatchPlayerJoin", typeid(PlayerJoinResponseData), "OnWatchPlayerJoinConnected", Subsystem::lobby,
        DispatchMode::routine },
    { "YOU", typeid(YouResponseData), "OnYouConnected", Subsystem::lobby, DispatchMode::call },
    { "PlayerLeave", typeid(PlayerLeaveResponseData), "OnPlayerLeaveConnected", Subsystem::lobby,
        DispatchMode::call },
    { "BlindBet", typeid(BlindBet), "OnBlindBetConnected", Subsystem::table, DispatchMode::routine },
    { "PassCard", typeid(PassCard), "OnPassCardConnected", Subsystem::table, DispatchMode::routine },
    { "CardOpen", typeid(CardOpen), "OnCardOpenConnected", Subsystem::table, DispatchMode::call },
    { "CenterCardOpen", typeid(CenterCardOpenResponse), "OnCenterCardOpenConnected", Subsystem::table,
        DispatchMode::call },
    { "StartPlay", typeid(StartPlay), "OnStartPlayConnected", Subsystem::table, DispatchMode::call },
    { "CurrPlay", typeid(CurrPlay), "OnCurrPlayConnected", Subsystem::table, DispatchMode::call },
    { "BET", typeid(Bet), "OnBETConnected", Subsystem::table, DispatchMode::call },
    { "RAISE", typeid(Raise), "OnRAISEConnected", Subsystem::table, DispatchMode::call },
    { "CHECK", typeid(Check), "OnCHECKConnected", Subsystem::table, DispatchMode::call },
    { "FOLD", typeid(Fold), "OnFOLDConnected", Subsystem::table, DispatchMode::call },
    { "ALLIN", typeid(Allin), "OnALLINConnected", Subsystem::table, DispatchMode::call },
    { "ChipsUpdate", typeid(ChipsUpdate), "OnChipsUpdateConnected", Subsystem::table, DispatchMode::call },
    { "WIN", typeid(Win), "OnWinConnected", Subsystem::table, DispatchMode::call },
    { "StartWinShare", typeid(StartWinShare), "OnStartWinShareConnected", Subsystem::table,
        DispatchMode::call },
    { "ChipsShare", typeid(ChipsShare), "OnChipsShareConnected", Subsystem::table, DispatchMode::call },
    { "ChipsShare2", typeid(ChipsShare), "OnChipsShare2Connected", Subsystem::table, DispatchMode::call },
    { "ChipsShareLoss", typeid(ChipsShareLoss), "OnChipsShareLossConnected", Subsystem::table,
        DispatchMode::call },
    { "NoChipsRemove", typeid(NoChipsRemove), "OnNoChipsRemoveConnected", Subsystem::table,
        DispatchMode::call },
    { "Reset", typeid(Reset), "OnResetConnected", Subsystem::table, DispatchMode::call },
    { "PlayerDetails", typeid(PlayerDetailsResponse), "OnPlayerDetailsConnected", Subsystem::social,
        DispatchMode::call },
    { "PlayerDetailsSingle", typeid(PlayerDetailsResponse), "OnPlayerDetailsSingleConnected",
        Subsystem::social, DispatchMode::call },
    { "CheckFriends", typeid(CheckFriendsResponse), "OnCheckFriendsConnected", Subsystem::social,
        DispatchMode::call },
    { "FriendsPanel", typeid(FriendsPanelResponse), "OnFriendsPanelConnected", Subsystem::social,
        DispatchMode::call },
    { "InvitationPanel", typeid(InvitationPanelResponse), "OnInvitationPanelConnected", Subsystem::social,
        DispatchMode::call },
    { "MessagesPanel", typeid(MessagesPanelResponse), "OnMessagesPanelConnected", Subsystem::social,
        DispatchMode::call },
    { "GetMessage", typeid(GetMessageResponse), "OnGetMessageConnected", Subsystem::social,
        DispatchMode::call },
    { "GetTransfer", typeid(GetTransferResponse), "OnGetTransferConnected", Subsystem::social,
        DispatchMode::call },
    { "TransferChips", typeid(TransferChipsResponse), "OnTransferChipsConnected", Subsystem::social,
        DispatchMode::call },
    { "Redeem", typeid(RedeemResponse), "OnRedeemConnected", Subsystem::social, DispatchMode::call },
    { "GETVIP", typeid(GETVIPResponse), "OnGETVIPConnected", Subsystem::progression, DispatchMode::call },
    { "HandReward", typeid(HandRewardResponse), "OnHandRewardConnected", Subsystem::progression,
        DispatchMode::call },
    { "LevelReward", typeid(LevelRewardResponse), "OnLevelRewardConnected", Subsystem::progression,
        DispatchMode::call },
    { "FriendReward", typeid(FriendRewardResponse), "OnFriendRewardConnected", Subsystem::progression,
        DispatchMode::call },
    { "GetDailyRewardStatusData", typeid(DailyRewardStatusDataResponse), "OnDailyRewardStatusData",
        Subsystem::progression, DispatchMode::call },
    { "GetDailyReward", typeid(GetDailyRewardResponse), "OnDailyRewardCollected", Subsystem::progression,
        DispatchMode::call },
    { "ChipsLeader", typeid(ChipsLeaderResponse), "OnChipsLeaderConnected", Subsystem::progression,
        DispatchMode::call },
    { "verifyAvatar", typeid(VerifyAvatarResponse), "OnverifyAvatarConnected", Subsystem::shop,
        DispatchMode::call },
    { "RevealCards", typeid(RevealCards), "OnRevealCardsConnected", Subsystem::table, DispatchMode::call },
    { "SitOut", typeid(SitOutResponse), "OnSitOutConnected", Subsystem::table, DispatchMode::call },
    { "StandUp", typeid(StandUp), "OnStandUpConnected", Subsystem::table, DispatchMode::call },
    { "TableTalk", typeid(TableTalk), "OnTableTalkConnected", Subsystem::table, DispatchMode::call },
    { "SitAndGoLobby", typeid(SitAndGoLobby), "OnSitAndGoLobbyConnected", Subsystem::lobby,
        DispatchMode::call },
    { "SitAndGo", typeid(SitAndGo), "OnSitAndGoConnected", Subsystem::table, DispatchMode::call },
    { "SitAndGoPlace", typeid(SitAndGoPlace), "OnSitAndGoPlaceConnected", Subsystem::table,
        DispatchMode::call },
    { "Refused", typeid(Refused), "OnRefusedConnected", Subsystem::core, DispatchMode::call },
    { "TransferReceived", typeid(TransferReceived), "OnTransferReceivedConnected", Subsystem::social,
        DispatchMode::call },
    { "SpinnerReward", typeid(SpinnerRewardResponse), "OnSpinnerRewardConnected", Subsystem::progression,
        DispatchMode::call },
    { "PurchaseChips", typeid(PurchaseChipsResponse), "OnPurchaseChipsConnected", Subsystem::shop,
        DispatchMode::call },
    { "PurchaseFrame", typeid(PurchaseFrameResponse), "OnPurchaseFrameConnected", Subsystem::shop,
        DispatchMode::call },
    { "PurchaseAvatar", typeid(PurchaseAvatarResponse), "OnPurchaseAvatarConnected", Subsystem::shop,
        DispatchMode::call },
    { "UpdateFrame", typeid(UpdateFrameResponse), "OnUpdateFrameConnected", Subsystem::shop,
        DispatchMode::call },
    { "Update_Name", typeid(UpdateNameResponse), "OnUpdateNameConnected", Subsystem::shop,
        DispatchMode::call },
};

TEST(Dispatch, EveryReceivedEventReachesItsOwnHandler)
{
    FrameLoop loop;
    RecorderBinding::loop = &loop;
    for (const ReceivedRow &row : receivedRows) {
        SCOPED_TRACE(row.event);
        // A new recorder and a new log for each row, so that the calls and warnings seen below
        // belong to this event alone.
        Recorder recorder;
        LogCapture log;
        // The data is an argument list with one empty object. Absent fields do not make the
        // conversion fail, which is why each handler is expected to get a record, even the one
        // whose type is NoRecord.
        RecorderDispatch::dispatch(recorder, QLatin1String(row.event), QStringLiteral("[{}]"));
        EXPECT_TRUE(log.lines(LogLevel::Warning).isEmpty()) << "the catalogue knows the name";
        // An ignored event must be known to the catalogue and yet reach no handler. Its row has a
        // null handler name and there is no call to look at, so the loop has to move on here.
        if (row.mode == DispatchMode::ignored) {
            EXPECT_TRUE(recorder.calls.isEmpty());
            continue;
        }
        // Stops the test unless there was exactly one call, because the next line reads the first
        // entry.
        ASSERT_EQ(recorder.calls.size(), 1);
        const Recorder::Call &call = recorder.calls[0];
        EXPECT_EQ(call.handler, QLatin1String(row.handler));
        EXPECT_EQ(call.record, row.record);
        EXPECT_EQ(call.owner, row.owner);
        EXPECT_EQ(call.mode, row.mode);
        EXPECT_TRUE(call.hasRecord);
    }

    // Nothing in the catalogue is missing from the table above.
    EXPECT_EQ(std::size(receivedRows), wire::receivedEvents.size());
    // Equal sizes alone would let a row that appears twice hide an event that has none, so each
    // catalogue name is looked up in the table as well. The other direction is covered above,
    // where a row unknown to the catalogue would log a warning.
    for (const wire::ReceivedEventInfo &info : wire::receivedEvents) {
        EXPECT_TRUE(std::any_of(std::begin(receivedRows), std::end(receivedRows),
            [&](const ReceivedRow &row) { return info.name == row.event; }))
            << info.name;
    }
}

TEST(Dispatch, HandlersGetTheConvertedRecordOrNothing)
{
    FrameLoop loop;
    RecorderBinding::loop = &loop;
    Recorder recorder;
    // BetAmount arrives as a number and Chips as a string; both must come out as integers,
    // "4880000" as 4880000.
    RecorderDispatch::dispatch(recorder, QStringLiteral("BET"),
        QStringLiteral(R"([{"BetAmount":120000,"Seat":2,"Chips":"4880000"}])"));
    // If the handler had not been called, the lookup would give an empty std::any and the cast
    // would throw. The assertion below therefore tests one thing: whether the conversion produced
    // a record.
    const auto bet
        = std::any_cast<std::optional<wire::Bet>>(recorder.records.value(QStringLiteral("OnBETConnected")));
    ASSERT_TRUE(bet);
    EXPECT_EQ(bet->BetAmount, 120000);
    EXPECT_EQ(bet->Seat, 2);
    EXPECT_EQ(bet->Chips, 4880000);

    // A routine handler starts at once and gets its record too.
    RecorderDispatch::dispatch(
        recorder, QStringLiteral("PassCard"), QStringLiteral(R"([{"Shuffle":"3,1,2"}])"));
    // The loop has not been stepped since the dispatch, so the entry exists only if the routine's
    // body ran during the dispatch itself.
    const auto pass = std::any_cast<std::optional<wire::PassCard>>(
        recorder.records.value(QStringLiteral("OnPassCardConnected")));
    ASSERT_TRUE(pass);
    EXPECT_EQ(pass->Shuffle, QStringLiteral("3,1,2"));

    // Captured from here on, so that the single error counted below comes from the FOLD event.
    LogCapture log;
    // Seat is present but null, which fails to convert, whereas a missing field would not. The
    // handler is called all the same, so handlers must be ready for an empty optional.
    RecorderDispatch::dispatch(recorder, QStringLiteral("FOLD"), QStringLiteral(R"([{"Seat":null}])"));
    ASSERT_EQ(recorder.calls.last().handler, QStringLiteral("OnFOLDConnected"));
    EXPECT_FALSE(recorder.calls.last().hasRecord) << "a failed conversion hands the handler no record";
    EXPECT_EQ(log.lines(LogLevel::Error).size(), 1);
}

TEST(Dispatch, UnlistedNamesWarnAndMatchingIsCaseSensitive)
{
    // The binding's loop is not set in this test, as none of the names below starts a routine.
    Recorder recorder;
    LogCapture log;
    RecorderDispatch::dispatch(recorder, QStringLiteral("RoomFull"), QStringLiteral("[]"));
    EXPECT_TRUE(log.entries().isEmpty()) << "RoomFull is ignored without a word";
    RecorderDispatch::dispatch(recorder, QStringLiteral("roomfull"), QStringLiteral("[]"));
    RecorderDispatch::dispatch(recorder, QStringLiteral("Bet"), QStringLiteral("[{}]"));
    // The two names differ from RoomFull and BET only in case. The whole list is compared, so each
    // must warn exactly once and in the order of the dispatches.
    EXPECT_EQ(log.lines(LogLevel::Warning),
        (QStringList {
            QStringLiteral("Unhandled event: roomfull"), QStringLiteral("Unhandled event: Bet") }));
    EXPECT_TRUE(recorder.calls.isEmpty());
}

using ConnectionCallbacks = ControllerFixture;

TEST_F(ConnectionCallbacks, KeepAliveOnlyUpdatesTheLastContact)
{
    startAndConnectWait();
    link->fireConnected();
    loop.step(0.125);
    const QDateTime before = manager->connection().previousTime2;
    // The clock and the frame loop keep separate time: the 0.125 s stepped below does not add to
    // the 30 s expected.
    clock.advance(30);
    // What connecting logged is dropped, so the empty log below shows that this event leaves no
    // trace, not even the [RECV] line that VerifyUser gets in the next test.
    log.clear();
    link->fireEvent(QStringLiteral("ContinueSockets"), QStringLiteral("[]"));
    loop.step(0.125);
    EXPECT_EQ(manager->connection().previousTime2, before.addSecs(30));
    EXPECT_TRUE(log.entries().isEmpty());
}

TEST_F(ConnectionCallbacks, ReceivedEventsAreLoggedWithPasswordsMasked)
{
    startAndConnectWait();
    log.clear();
    // No frame is stepped afterwards, so the line must be written as soon as the link delivers the
    // event, before the queued work runs.
    link->fireEvent(
        QStringLiteral("VerifyUser"), QStringLiteral(R"([{"Status":"yes","Password":"hunter2"}])"));
    const QStringList lines = log.lines(LogLevel::Info);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("[RECV] - Event: VerifyUser, Data: ")));
    EXPECT_FALSE(lines[0].contains(QStringLiteral("hunter2")));
}

TEST_F(ConnectionCallbacks, ARefusalIsShownAndEndsTheWait)
{
    startAndConnectWait();
    link->fireConnected();
    stepFor(1.0);
    // Puts the overlay up, so that there is a wait for the refusal to end.
    manager->loadingScreenManager()->ShowLoading();
    // The three fields go different ways: Message is what the player reads in the toast, while
    // Event and Reason appear only in the warning that is logged.
    link->fireEvent(QStringLiteral("Refused"),
        QStringLiteral(
            R"([{"Event":"UserRegister","Reason":"accounts-per-address","Message":"Too many new accounts from this address today."}])"));
    loop.step(0.125);
    EXPECT_FALSE(manager->loadingScreenManager()->shown());
    const auto *toast = manager->Canvas()->findChild<ToastMessage>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->toastText()->text(), QStringLiteral("Too many new accounts from this address today."));
    EXPECT_TRUE(log.contains(
        LogLevel::Warning, QStringLiteral("Refused by the server: UserRegister accounts-per-address")));
}

TEST_F(ConnectionCallbacks, ASeatedPlayersAvatarOpensThatPlayersProfile)
{
    startAndConnectWait();
    link->fireConnected();
    loop.step(0.125);
    // value() gives null when there is no such entry, hence the assertion before the pointer is
    // used.
    PlayerItem *seat = manager->table()->Players.value(2);
    ASSERT_NE(seat, nullptr);
    seat->AvatarButton->press();
    EXPECT_TRUE(link->sentNamed(QStringLiteral("PlayerDetailsSingle")).isEmpty())
        << "an empty place asks nothing";

    // The place is number 2 in Players but has the actual seat 4. With two different numbers the
    // test can tell which one is sent: the request must carry the actual seat, and as text.
    seat->setActualSeat(4);
    seat->AvatarButton->press();
    const QList<FakeLink::Request> asked = link->sentNamed(QStringLiteral("PlayerDetailsSingle"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].text->contains(QStringLiteral(R"("Seat":"4")"))) << asked[0].text->toStdString();
}

TEST_F(ConnectionCallbacks, ABuyInThePlayerCannotAffordOpensTheShop)
{
    startAndConnectWait();
    manager->lobby()->LoadModes();
    // first() needs a list that is not empty, so this has to stop the test before the next line.
    ASSERT_FALSE(manager->lobby()->buyInPanel->buyInItems->rows().isEmpty());
    auto *row = qobject_cast<BuyInItem *>(manager->lobby()->buyInPanel->buyInItems->rows().first());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->ButtonText->text(), QStringLiteral("BUY CHIPS")) << "a fresh profile has no chips";
    // The text checked above shows that this row offers chips instead of a seat, so the press must
    // swap the buy-in panel for the shop. The shop's animation flag is checked as well, since
    // showing the panel and starting its animation are separate matters.
    row->BuyInButton->press();
    EXPECT_FALSE(manager->lobby()->buyInPanel->shown());
    EXPECT_TRUE(manager->shop()->inAppPanel->shown());
    EXPECT_TRUE(manager->shop()->inAppAnimPanel->animator()->flag(QStringLiteral("InAppAnim")));
}

TEST_F(ConnectionCallbacks, ConnectedSendsAppInfo)
{
    startAndConnectWait();
    link->fireConnected();
    EXPECT_TRUE(link->sent.isEmpty()) << "callbacks only queue work";
    loop.step(0.125);
    EXPECT_TRUE(manager->connection().isConnected);
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Connected to server")));
    // The whole list of requests is compared, so nothing else may go out together with AppInfo.
    EXPECT_EQ(link->sent,
        (QList<FakeLink::Request> { { QStringLiteral("AppInfo"), QStringLiteral(R"({"S":null})") } }));
}

TEST_F(ConnectionCallbacks, DisconnectAndReconnectAttemptsDriveTheOverlay)
{
    startAndConnectWait();
    link->fireConnected();
    loop.step(0.125);
    // Hidden first, so that the overlay seen below can only have been brought up by the
    // disconnect.
    manager->loadingScreenManager()->HideLoading();

    link->fireDisconnected(QStringLiteral("transport close"));
    loop.step(0.125);
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Socket disconnected: transport close")));
    EXPECT_FALSE(manager->connection().isConnected);
    EXPECT_TRUE(manager->loadingScreenManager()->shown());
    EXPECT_EQ(manager->loadingScreenManager()->loadingTxt->text(), QStringLiteral("Reconnecting..."));

    stepFor(1.0); // the progress has reached 20
    // Hides the overlay while its progress stands at 20. The attempt that follows must change the
    // text and nothing else: the overlay stays hidden and the slider keeps its 20.
    manager->loadingScreenManager()->HideLoading();
    link->fireReconnectAttempt(3);
    loop.step(0.125);
    EXPECT_TRUE(log.contains(LogLevel::Info, QStringLiteral("Reconnect attempt: 3")));
    EXPECT_FALSE(manager->loadingScreenManager()->shown()) << "an attempt does not show the overlay";
    EXPECT_EQ(manager->loadingScreenManager()->loadingTxt->text(), QStringLiteral("Reconnecting 3"));
    EXPECT_EQ(manager->loadingScreenManager()->loadingSlider->value(), 20);

    // This is the second connection in the test. The first one has already sent an AppInfo, so two
    // are expected in all.
    link->fireConnected();
    loop.step(0.125);
    EXPECT_EQ(link->sentNamed(QStringLiteral("AppInfo")).size(), 2) << "every connection asks again";
}

TEST_F(ConnectionCallbacks, ClosingReleasesTheConnectionOnce)
{
    manager->Disabled2(); // nothing open: nothing happens
    startAndConnectWait();
    // Makes the close report an error. The error must be logged and nothing more: the callback
    // still runs and the controller still lets go of the connection.
    link->closeError = QStringLiteral("boom");
    FakeLink *closing = link;
    bool done = false;
    manager->Disabled2([&] { done = true; });
    // Checked without a step in between, so the callback has to run within Disabled2() itself.
    EXPECT_TRUE(done);
    // The object can still be read although the controller no longer offers it, because its
    // release waits in the queue. After the step at the end of the test the pointer must not be
    // used.
    EXPECT_EQ(closing->closes, 1);
    EXPECT_EQ(manager->ClientSocket(), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, QStringLiteral("Failed to close the connection: boom")));
    loop.step(0.125); // the closed connection is released from the queue
}

TEST_F(ConnectionCallbacks, ClosingIsNotALostConnection)
{
    startAndConnectWait();
    link->fireConnected();
    stepFor(1.0);
    manager->loadingScreenManager()->HideLoading();
    FakeLink *closing = link;
    manager->Disabled2();
    // Both are asked before the loop runs again, since the queued release may destroy the link.
    // With its callbacks gone, the link has no way to report its own closing as a lost connection.
    EXPECT_FALSE(closing->hasStatusCallbacks());
    EXPECT_FALSE(closing->hasAnyHandler());
    // Ten seconds of frames give a belated reaction time to show, be it the overlay or the
    // no-internet watch.
    stepFor(10.0);
    EXPECT_FALSE(log.contains(LogLevel::Info, QStringLiteral("Socket disconnected: io client disconnect")));
    EXPECT_FALSE(manager->loadingScreenManager()->shown()) << "no \"Reconnecting...\" after a close";
    EXPECT_FALSE(log.contains(LogLevel::Error, QStringLiteral("Failed to close the connection: ")));
    EXPECT_EQ(manager->uiManager()->noInternetUI(), nullptr) << "the no-internet watch does not start";
}

} // namespace
