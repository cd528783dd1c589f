/*
 * Turns two lists of macro rows, one for sent and one for received events, into enums, constant
 * tables, record type traits and compile-time visitors. Each list is expanded several times with a
 * different row macro, so enum values, table indexes and visiting order all follow from the order
 * of the rows. An event known at run time reaches its row through info() or name(); one known at
 * compile time reaches its record type through RequestRecord, ReceivedRecord or a tag.
 * requestEventOf goes the other way, from record type to event. The helper macros are undefined
 * after use, while the list macros stay defined for files that include this one.
 */
#pragma once

#include "wire/reply_records.h"
#include "wire/request_records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

// The one catalogue of every event the client sends or receives. Everything else (the
// enums, the name tables, the record traits, the dispatch table in core/, the protocol
// document) is expanded from these lists.
//
// Event names are written as identifiers and become the wire name by stringising, so
// "Update_Level_XP" or "verifyAvatar" are spelt exactly once. Records are named without
// their namespace: expand the lists inside namespace wire, or write wire::Record in the
// expansion.

// Requests: X(Event, Record, Sender). Sender is the subsystem that sends it (core, account,
// lobby, table, social, progression, shop).
#define FELT_REQUEST_EVENTS_BASE(X)                                                                          \
    X(AppInfo, EmptyObject, core)                                                                            \
    X(UserRegister, UserRegisterData, account)                                                               \
    X(VerifyUser, VerifyUserData, account)                                                                   \
    X(UpdatePlayerData, EmptyObject, account)                                                                \
    X(GETVIP, GetVipData, progression)                                                                       \
    X(VIP, VipData, progression)                                                                             \
    X(Update_Level_XP, UpdateLevelXPData, progression)                                                       \
    X(writeLevelReward, WriteLevelRewardData, progression)                                                   \
    X(GetDocuments, GetDocumentsData, lobby)                                                                 \
    X(CheckSeatRoom, CheckSeatRoomData, lobby)                                                               \
    X(StartGame, NoArgumentOrEmptyText, lobby)                                                               \
    X(Room, RoomData, lobby)                                                                                 \
    X(PlayerJoin, PlayerJoinData, lobby)                                                                     \
    X(PlayerLeave, PlayerLeaveData, lobby)                                                                   \
    X(BET, BetData, table)                                                                                   \
    X(RAISE, RaiseData, table)                                                                               \
    X(CHECK, CheckData, table)                                                                               \
    X(FOLD, FoldData, table)                                                                                 \
    X(AddFriend, AddFriendData, social)                                                                      \
    X(PlayerDetails, EmptyText, social)                                                                      \
    X(FriendsPanel, FriendsPanelData, social)                                                                \
    X(InvitationPanel, InvitationPanelData, social)                                                          \
    X(AcceptInvitation, AcceptInvitationData, social)                                                        \
    X(MessagesPanel, MessagesPanelData, social)                                                              \
    X(GetMessage, GetMessageData, social)                                                                    \
    X(WriteMessage, WriteMessageData, social)                                                                \
    X(GetTransfer, GetTransferData, social)                                                                  \
    X(Redeem, RedeemData, social)                                                                            \
    X(FriendReward, FriendRewardData, progression)                                                           \
    X(LevelReward, LevelRewardData, progression)                                                             \
    X(GetDailyRewardStatusData, GetDailyRewardStatusData, progression)                                       \
    X(GetDailyReward, GetDailyRewardStatusData, progression)                                                 \
    X(SpinnerReward, SpinnerRewardData, progression)                                                         \
    X(ChipsLeader, ChipsLeaderData, progression)                                                             \
    X(PurchaseChips, PurchaseChipsData, shop)                                                                \
    X(PurchaseFrame, PurchaseFrameData, shop)                                                                \
    X(PurchaseAvatar, PurchaseAvatarData, shop)                                                              \
    X(Update_Name, UpdateNameData, shop)                                                                     \
    X(UpdateAvatar, UpdateAvatarData, shop)                                                                  \
    X(UpdateFrame, UpdateFrameData, shop)

// Requests that our client and server add to the protocol.
#define FELT_REQUEST_EVENTS_EXTENSION(X)                                                                     \
    X(PlayerDetailsSingle, PlayerDetailsSingleData, social)                                                  \
    X(TransferChips, TransferChipsData, social)                                                              \
    X(ClaimLevelReward, ClaimLevelRewardData, progression)                                                   \
    X(ClaimFriendReward, ClaimFriendRewardData, progression)                                                 \
    X(SitOut, SitOutData, table)                                                                             \
    X(TableTalk, TableTalkData, table)                                                                       \
    X(SitAndGoLobby, SitAndGoLobbyData, lobby)

// The base rows must come first: the enum is expanded from this combined list, while the table is
// joined from the two partial lists in the same order. Swapping them here alone would make every
// lookup by event return the wrong row. With 40 base rows, PlayerDetailsSingle gets the value 40
// and SitAndGoLobby, the last extension, 46.
#define FELT_REQUEST_EVENTS(X) FELT_REQUEST_EVENTS_BASE(X) FELT_REQUEST_EVENTS_EXTENSION(X)

// Received events, the dispatch table: X(Event, Record, Owner, Handler, Mode).
// Owner is the subsystem whose object holds the handler (core is PokerManager itself).
// Mode: call (convert, then call the handler), routine (convert, then start the handler as
// a timed routine), silent (the keep-alive: no log line, no record), ignored (nothing at all).
#define FELT_RECEIVED_EVENTS_BASE(X)                                                                         \
    X(AppInfo, AppInfoDataResponse, account, OnAppInfo, call)                                                \
    X(VerifyUser, VerifyUserResponse, account, OnVerifyUserConnected, call)                                  \
    X(AlreadyRegisterd, EmptyData, account, OnAlreadyRegisterdConnected, call)                               \
    X(UpdatePlayerData, PlayerData, account, OnUpdatePlayerData, call)                                       \
    X(ContinueSockets, NoRecord, core, OnContinueSocketsConnected, silent)                                   \
    X(RoomFull, NoRecord, core, ignored, ignored)                                                            \
    X(GetDocuments, GetDocumentsResponse, lobby, OnGetDocumentsConnected, call)                              \
    X(GetDocuments2, GetDocumentsResponse, lobby, OnGetDocumentsConnected2, call)                            \
    X(GetDocuments3, GetDocumentsResponse, lobby, OnGetDocumentsConnected3, call)                            \
    X(CheckSeatRoom, CheckSeatRoomResponseData, lobby, OnCheckSeatRoomConnected, call)                       \
    X(StartGame, RoomData, lobby, StartGame, call)                                                           \
    X(RoomConnected, RoomData, lobby, OnRoomConnected, call)                                                 \
    X(PlayerJoin, PlayerJoinResponseData, lobby, OnPlayerJoinConnected, routine)                             \
    X(WatchPlayerJoin, PlayerJoinResponseData, lobby, OnWatchPlayerJoinConnected, routine)                   \
    X(YOU, YouResponseData, lobby, OnYouConnected, call)                                                     \
    X(PlayerLeave, PlayerLeaveResponseData, lobby, OnPlayerLeaveConnected, call)                             \
    X(BlindBet, BlindBet, table, OnBlindBetConnected, routine)                                               \
    X(PassCard, PassCard, table, OnPassCardConnected, routine)                                               \
    X(CardOpen, CardOpen, table, OnCardOpenConnected, call)                                                  \
    X(CenterCardOpen, CenterCardOpenResponse, table, OnCenterCardOpenConnected, call)                        \
    X(StartPlay, StartPlay, table, OnStartPlayConnected, call)                                               \
    X(CurrPlay, CurrPlay, table, OnCurrPlayConnected, call)                                                  \
    X(BET, Bet, table, OnBETConnected, call)                                                                 \
    X(RAISE, Raise, table, OnRAISEConnected, call)                                                           \
    X(CHECK, Check, table, OnCHECKConnected, call)                                                           \
    X(FOLD, Fold, table, OnFOLDConnected, call)                                                              \
    X(ALLIN, Allin, table, OnALLINConnected, call)                                                           \
    X(ChipsUpdate, ChipsUpdate, table, OnChipsUpdateConnected, call)                                         \
    X(WIN, Win, table, OnWinConnected, call)                                                                 \
    X(StartWinShare, StartWinShare, table, OnStartWinShareConnected, call)                                   \
    X(ChipsShare, ChipsShare, table, OnChipsShareConnected, call)                                            \
    X(ChipsShare2, ChipsShare, table, OnChipsShare2Connected, call)                                          \
    X(ChipsShareLoss, ChipsShareLoss, table, OnChipsShareLossConnected, call)                                \
    X(NoChipsRemove, NoChipsRemove, table, OnNoChipsRemoveConnected, call)                                   \
    X(Reset, Reset, table, OnResetConnected, call)                                                           \
    X(PlayerDetails, PlayerDetailsResponse, social, OnPlayerDetailsConnected, call)                          \
    X(PlayerDetailsSingle, PlayerDetailsResponse, social, OnPlayerDetailsSingleConnected, call)              \
    X(CheckFriends, CheckFriendsResponse, social, OnCheckFriendsConnected, call)                             \
    X(FriendsPanel, FriendsPanelResponse, social, OnFriendsPanelConnected, call)                             \
    X(InvitationPanel, InvitationPanelResponse, social, OnInvitationPanelConnected, call)                    \
    X(MessagesPanel, MessagesPanelResponse, social, OnMessagesPanelConnected, call)                          \
    X(GetMessage, GetMessageResponse, social, OnGetMessageConnected, call)                                   \
    X(GetTransfer, GetTransferResponse, social, OnGetTransferConnected, call)                                \
    X(TransferChips, TransferChipsResponse, social, OnTransferChipsConnected, call)                          \
    X(Redeem, RedeemResponse, social, OnRedeemConnected, call)                                               \
    X(GETVIP, GETVIPResponse, progression, OnGETVIPConnected, call)                                          \
    X(HandReward, HandRewardResponse, progression, OnHandRewardConnected, call)                              \
    X(LevelReward, LevelRewardResponse, progression, OnLevelRewardConnected, call)                           \
    X(FriendReward, FriendRewardResponse, progression, OnFriendRewardConnected, call)                        \
    X(GetDailyRewardStatusData, DailyRewardStatusDataResponse, progression, OnDailyRewardStatusData, call)   \
    X(GetDailyReward, GetDailyRewardResponse, progression, OnDailyRewardCollected, call)                     \
    X(ChipsLeader, ChipsLeaderResponse, progression, OnChipsLeaderConnected, call)                           \
    X(verifyAvatar, VerifyAvatarResponse, shop, OnverifyAvatarConnected, call)

// Pushes that our server adds to the protocol.
#define FELT_RECEIVED_EVENTS_EXTENSION(X)                                                                    \
    X(RevealCards, RevealCards, table, OnRevealCardsConnected, call)                                         \
    X(SitOut, SitOutResponse, table, OnSitOutConnected, call)                                                \
    X(StandUp, StandUp, table, OnStandUpConnected, call)                                                     \
    X(Refused, Refused, core, OnRefusedConnected, call)                                                      \
    X(TransferReceived, TransferReceived, social, OnTransferReceivedConnected, call)                         \
    X(SpinnerReward, SpinnerRewardResponse, progression, OnSpinnerRewardConnected, call)                     \
    X(PurchaseChips, PurchaseChipsResponse, shop, OnPurchaseChipsConnected, call)                            \
    X(PurchaseFrame, PurchaseFrameResponse, shop, OnPurchaseFrameConnected, call)                            \
    X(PurchaseAvatar, PurchaseAvatarResponse, shop, OnPurchaseAvatarConnected, call)                         \
    X(UpdateFrame, UpdateFrameResponse, shop, OnUpdateFrameConnected, call)                                  \
    X(Update_Name, UpdateNameResponse, shop, OnUpdateNameConnected, call)                                    \
    X(TableTalk, TableTalk, table, OnTableTalkConnected, call)                                               \
    X(SitAndGoLobby, SitAndGoLobby, lobby, OnSitAndGoLobbyConnected, call)                                   \
    X(SitAndGo, SitAndGo, table, OnSitAndGoConnected, call)                                                  \
    X(SitAndGoPlace, SitAndGoPlace, table, OnSitAndGoPlaceConnected, call)

// The same order rule holds as for the requests: base rows, then extensions. The 53 base rows take
// the values 0 to 52, so RevealCards is 53 and SitAndGoPlace, the last row, is 67.
#define FELT_RECEIVED_EVENTS(X) FELT_RECEIVED_EVENTS_BASE(X) FELT_RECEIVED_EVENTS_EXTENSION(X)

namespace wire {

/// @brief Marks "StartGame" from the client: sent with no argument (the join button) or with
/// the text "{}" (the automatic start).
struct NoArgumentOrEmptyText
{
};

/// @brief Marks "PlayerDetails" from the client: its one argument is the text "{}".
struct EmptyText
{
};

/// The subsystems that send requests and own handlers.
enum class Subsystem : std::uint8_t { core, account, lobby, table, social, progression, shop };

/// How the dispatcher treats a received event (see FELT_RECEIVED_EVENTS).
enum class DispatchMode : std::uint8_t { call, routine, silent, ignored };

// Keeps the first column and swallows the others, so one macro fits both the three-column request
// rows and the five-column received rows. The enums are scoped, which lets AppInfo stand in both
// of them and lets BlindBet be an event and a record type at once. The underlying byte leaves room
// for 256 events in each direction.
#define FELT_WIRE_ENUMERATOR(event, ...) event,
/// @brief Every event the client sends, in catalogue order.
enum class RequestEvent : std::uint8_t { FELT_REQUEST_EVENTS(FELT_WIRE_ENUMERATOR) };
/// @brief Every event the client receives, in catalogue order.
enum class ReceivedEvent : std::uint8_t { FELT_RECEIVED_EVENTS(FELT_WIRE_ENUMERATOR) };
#undef FELT_WIRE_ENUMERATOR

/// @brief One row of the request catalogue.
struct RequestEventInfo
{
    // Views a string literal made from the event column, so it stays valid for the whole run of
    // the program.
    std::string_view name;
    // The record's name as text, for display or documents; the type itself comes from
    // RequestRecord. For StartGame and PlayerDetails it is the name of a marker struct declared
    // above.
    std::string_view record;
    Subsystem sender;
    // True for rows of the extension list, false for rows of the base list; set by the list a row
    // stands in, not by a column of its own.
    bool extension;
};

/// @brief One row of the dispatch table.
struct ReceivedEventInfo
{
    // Spelt exactly as in the catalogue, letter case included: "verifyAvatar" and "BET" stay as
    // they are.
    std::string_view name;
    std::string_view record; ///< "NoRecord" for the events that carry none
    // The handler's name as text, not something that can be called. The RoomFull row has the word
    // "ignored" here, since its mode calls nothing.
    std::string_view handler;
    Subsystem owner;
    // Decides whether record and handler matter at all: in the silent and ignored rows the record
    // column is NoRecord.
    DispatchMode mode;
    bool extension;
};

// The # operator turns the columns into text, while the sender column is pasted behind Subsystem::
// and must therefore be one of its enumerators, or the build fails. FELT_WIRE_IS_EXTENSION is not
// looked up here but at each expansion of the row, which is why it may be defined further down and
// changed between the tables. The trailing comma separates the rows in the initialiser.
#define FELT_WIRE_REQUEST_INFO(event, Record, sender)                                                        \
    RequestEventInfo { #event, #Record, Subsystem::sender, FELT_WIRE_IS_EXTENSION },
// The initialiser order follows the struct, not the catalogue: the handler is the fourth column of
// a row but the third field, ahead of the owner. Changing the field order of ReceivedEventInfo
// means changing it here too.
#define FELT_WIRE_RECEIVED_INFO(event, Record, owner, handler, mode)                                         \
    ReceivedEventInfo { #event, #Record, #handler, Subsystem::owner, DispatchMode::mode,                     \
        FELT_WIRE_IS_EXTENSION },
// In force for the two base tables below; it must be undefined before it is given the other value.
#define FELT_WIRE_IS_EXTENSION false
// Left without a size so that the compiler counts the rows; the assertions below and join() both
// rely on that count.
inline constexpr RequestEventInfo baseRequestEvents[] = { FELT_REQUEST_EVENTS_BASE(FELT_WIRE_REQUEST_INFO) };
inline constexpr ReceivedEventInfo baseReceivedEvents[]
    = { FELT_RECEIVED_EVENTS_BASE(FELT_WIRE_RECEIVED_INFO) };
#undef FELT_WIRE_IS_EXTENSION
// The same row macros now mark their rows as extensions, which saves a column in every catalogue
// line.
#define FELT_WIRE_IS_EXTENSION true
inline constexpr RequestEventInfo extensionRequestEvents[]
    = { FELT_REQUEST_EVENTS_EXTENSION(FELT_WIRE_REQUEST_INFO) };
// Rows may be added to the extension lists without touching an assertion. Adding one at the end
// keeps the values of the existing events; adding one in the middle shifts those after it, in the
// enum and the table alike.
inline constexpr ReceivedEventInfo extensionReceivedEvents[]
    = { FELT_RECEIVED_EVENTS_EXTENSION(FELT_WIRE_RECEIVED_INFO) };
#undef FELT_WIRE_IS_EXTENSION
#undef FELT_WIRE_REQUEST_INFO
#undef FELT_WIRE_RECEIVED_INFO

namespace detail {
    // Taking the arrays by reference keeps their lengths in the type, so A and B are deduced and
    // the result has exactly A + B elements. It is constexpr because the joined tables are
    // compile-time constants. T has to be default constructible and assignable, as the elements
    // are first created empty and then overwritten.
    template<typename T, std::size_t A, std::size_t B>
    constexpr std::array<T, A + B> join(const T (&a)[A], const T (&b)[B])
    {
        std::array<T, A + B> out {};
        for (std::size_t i = 0; i < A; ++i)
            out[i] = a[i];
        // The second array starts where the first ended: for the requests A is 40, so the first
        // extension row lands in out[40], the index its enumerator has.
        for (std::size_t i = 0; i < B; ++i)
            out[A + i] = b[i];
        return out;
    }
} // namespace detail

/// Every request, indexed by RequestEvent: the original protocol's, then ours.
inline constexpr auto requestEvents = detail::join(baseRequestEvents, extensionRequestEvents);
/// Every received event, indexed by ReceivedEvent: the original protocol's, then ours.
inline constexpr auto receivedEvents = detail::join(baseReceivedEvents, extensionReceivedEvents);

// Guards the base list against a row added or lost by accident: such a change stops the build
// here. New events belong in the extension list, whose length is not fixed. The check covers the
// number of rows only, not their order or content.
static_assert(std::size(baseRequestEvents) == 40, "the original protocol has 40 requests");
static_assert(std::size(baseReceivedEvents) == 53, "the original protocol has 53 received events");

// The event's numeric value is the index, with no search and no range check, so the argument must
// be a declared enumerator. A number cast from elsewhere has to be checked against
// requestEvents.size() first. The reference points into a table with static storage and may be
// kept.
[[nodiscard]] constexpr const RequestEventInfo &info(RequestEvent event)
{
    return requestEvents[std::size_t(event)];
}
// An overload on the enum type, so the direction is chosen by the argument: StartGame as a
// RequestEvent gives the lobby row with NoArgumentOrEmptyText, as a ReceivedEvent the one with
// RoomData. The same precondition holds as for requests.
[[nodiscard]] constexpr const ReceivedEventInfo &info(ReceivedEvent event)
{
    return receivedEvents[std::size_t(event)];
}
// The result is the name used on the wire, not a display text. The enumerator and this text come
// from the same catalogue word, so renaming a row changes both.
[[nodiscard]] constexpr std::string_view name(RequestEvent event)
{
    return info(event).name;
}
// The opposite way, from a received name to its event, has no function here; it takes a search
// through receivedEvents.
[[nodiscard]] constexpr std::string_view name(ReceivedEvent event)
{
    return info(event).name;
}
/// The subsystem's name as the catalogue writes it ("core", "account", ...).
[[nodiscard]] constexpr std::string_view subsystemName(Subsystem subsystem)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a subsystem is added to the enum.
    switch (subsystem) {
    case Subsystem::core:
        return "core";
    case Subsystem::account:
        return "account";
    case Subsystem::lobby:
        return "lobby";
    case Subsystem::table:
        return "table";
    case Subsystem::social:
        return "social";
    case Subsystem::progression:
        return "progression";
    case Subsystem::shop:
        return "shop";
    }
    // Reached only for a value that is none of the enumerators, such as one cast from an integer;
    // the function still returns a valid text then.
    return "?";
}

/// The mode's name as the catalogue writes it ("call", "routine", ...).
[[nodiscard]] constexpr std::string_view dispatchModeName(DispatchMode mode)
{
    // Written without a default for the same reason as subsystemName: a new mode should draw a
    // compiler warning here.
    switch (mode) {
    case DispatchMode::call:
        return "call";
    case DispatchMode::routine:
        return "routine";
    case DispatchMode::silent:
        return "silent";
    case DispatchMode::ignored:
        return "ignored";
    }
    return "?";
}

// RequestRecord<E> and ReceivedRecord<E>: the record type of an event.
template<RequestEvent E> struct RequestRecordOf;
// Declared but never defined, as is its request twin: asking for the record of a value without a
// catalogue row is a compile error instead of a wrong type.
template<ReceivedEvent E> struct ReceivedRecordOf;
// Makes one full specialisation for each row. Two rows with the same event would specialise the
// same template twice, which does not compile, so an event can have only one record in each
// direction.
#define FELT_WIRE_REQUEST_RECORD(event, Record, ...)                                                         \
    template<> struct RequestRecordOf<RequestEvent::event>                                                   \
    {                                                                                                        \
        using type = Record;                                                                                 \
    };
// Different events may share a record: GetDocuments, GetDocuments2 and GetDocuments3 each get
// their own specialisation, all naming GetDocumentsResponse.
#define FELT_WIRE_RECEIVED_RECORD(event, Record, ...)                                                        \
    template<> struct ReceivedRecordOf<ReceivedEvent::event>                                                 \
    {                                                                                                        \
        using type = Record;                                                                                 \
    };
// Expanded inside namespace wire, where the specialisations must stand and where the bare record
// names are found. Every record named in the catalogue has to be declared by this point, through
// the included headers or the marker structs above.
FELT_REQUEST_EVENTS(FELT_WIRE_REQUEST_RECORD)
FELT_RECEIVED_EVENTS(FELT_WIRE_RECEIVED_RECORD)
#undef FELT_WIRE_REQUEST_RECORD
#undef FELT_WIRE_RECEIVED_RECORD
template<RequestEvent E> using RequestRecord = typename RequestRecordOf<E>::type;
// An event's record depends on the direction: for FOLD, RequestRecord gives FoldData and
// ReceivedRecord gives Fold.
template<ReceivedEvent E> using ReceivedRecord = typename ReceivedRecordOf<E>::type;

// Each row adds one term to a sum that starts with 0, giving 0 + 1 + 0 and so on. R is not a macro
// parameter but the template parameter of the variable below, so the macro works only where such
// an R is in scope. Types are compared, not spellings, so two aliases of one type would count as
// the same record. For EmptyObject the rows AppInfo and UpdatePlayerData both match.
#define FELT_WIRE_COUNT(event, Record, ...)                                                                  \
    +(std::is_same_v<R, Record> ? 1 : 0) // NOLINT(bugprone-macro-parentheses)
/// How many request events carry the record type @p R.
template<typename R> inline constexpr std::size_t requestEventCount = 0 FELT_REQUEST_EVENTS(FELT_WIRE_COUNT);
#undef FELT_WIRE_COUNT

// Yields one flag for each row in catalogue order, so the position of a flag is the value of its
// event. Like the counting macro it relies on an R from the surrounding template.
#define FELT_WIRE_MATCH(event, Record, ...) std::is_same_v<R, Record>,
/// The one request event that carries @p R. A record that serves several events (EmptyObject,
/// GetDailyRewardStatusData) has no such event: the caller names it.
template<typename R> [[nodiscard]] consteval RequestEvent requestEventOf()
{
    // This check also makes the search below end: exactly one match means that a true flag exists,
    // so the index cannot run past the array. Without it, a record that serves two events would
    // silently give the first of them.
    static_assert(requestEventCount<R> == 1,
        "this record is sent with several events, or with none: name the RequestEvent");
    constexpr bool matches[] = { FELT_REQUEST_EVENTS(FELT_WIRE_MATCH) };
    // For BetData the flags 0 to 13 are false and flag 14 is true, so the loop stops at 14, which
    // is RequestEvent::BET. Since the function is consteval, the search happens while compiling
    // and costs nothing at run time.
    std::size_t i = 0;
    while (!matches[i])
        ++i;
    return RequestEvent(i);
}
#undef FELT_WIRE_MATCH

/// @brief A received event as a compile-time value, handed to forEachReceivedEvent's callable.
template<ReceivedEvent E> struct ReceivedEventTag
{
    // A static constant, so a generic callable can take it from the type of its argument and use
    // it as a template argument, which an ordinary function parameter would not allow.
    static constexpr ReceivedEvent event = E;
    using Record = ReceivedRecord<E>;
    // Refers to the row in the joined table instead of copying it. Inside the tag this name hides
    // the info() functions.
    static constexpr const ReceivedEventInfo &info = receivedEvents[std::size_t(E)];
};

/// @brief A request event as a compile-time value, handed to forEachRequestEvent's callable.
template<RequestEvent E> struct RequestEventTag
{
    // Has the type RequestEvent, so it selects the request overloads of info() and name(), even
    // for an event name that is also received.
    static constexpr RequestEvent event = E;
    using Record = RequestRecord<E>;
    static constexpr const RequestEventInfo &info = requestEvents[std::size_t(E)];
};

// Each row becomes a complete statement with its own tag type, so the callable is instantiated
// once for each event and must accept all of the tags, as a generic lambda does. Its return value
// is discarded, so a callable cannot end the walk early by returning something.
#define FELT_WIRE_VISIT_RECEIVED(event, ...) f(ReceivedEventTag<ReceivedEvent::event> {});
#define FELT_WIRE_VISIT_REQUEST(event, ...) f(RequestEventTag<RequestEvent::event> {});

/// Calls @p f(ReceivedEventTag<E>{}) for every received event, in catalogue order.
template<typename F> constexpr void forEachReceivedEvent(F &&f)
{
    // The callable is used as an lvalue on each call and is not forwarded, since it is needed
    // again for the next event; state it holds carries over from one event to the next. The walk
    // includes ContinueSockets and RoomFull, whose Record is NoRecord, so a callable that converts
    // records has to treat those apart, for example by the mode in the tag's info.
    FELT_RECEIVED_EVENTS(FELT_WIRE_VISIT_RECEIVED)
}

/// Calls @p f(RequestEventTag<E>{}) for every request event, in catalogue order.
template<typename F> constexpr void forEachRequestEvent(F &&f)
{
    // The tags include the marker types NoArgumentOrEmptyText and EmptyText as Record. These have
    // no fields and only tell how the argument is written, so code that serialises by record type
    // needs its own case for each. The macro is replaced when this template is defined, so
    // undefining it below does not affect later instantiations.
    FELT_REQUEST_EVENTS(FELT_WIRE_VISIT_REQUEST)
}

#undef FELT_WIRE_VISIT_RECEIVED
#undef FELT_WIRE_VISIT_REQUEST

} // namespace wire
