#pragma once

#include "wire/field.h"
#include "wire/request_records.h" // RoomData travels both ways

/// The records of the server's replies and pushes, one struct each, fields in wire order.
namespace wire {

/// @brief Marks a received event that carries no record ("ContinueSockets", "RoomFull"):
/// nothing is read from its arguments.
struct NoRecord
{
};

/// @brief "TransferChips" from the server: a transfer booked. RequestId (ours) echoes the
/// request's identifier; a server without it sends no record.
struct TransferChipsResponse
{
    Text RequestId;
    // Every field is ours, which FELT_RECORD_EXTENDED cannot spell with an empty base list.
    static constexpr auto fields
        = std::make_tuple(::wire::field("RequestId", &TransferChipsResponse::RequestId, true));
    friend bool operator==(const TransferChipsResponse &, const TransferChipsResponse &) = default;
};

/// @brief "AppInfo" from the server.
struct AppInfoDataResponse
{
    Text Version;
    Text UpdateURL;
    FELT_RECORD(AppInfoDataResponse, Version, UpdateURL);
};

/// @brief A reply without fields ("AlreadyRegisterd").
struct EmptyData
{
    FELT_RECORD(EmptyData);
};

/// @brief "VerifyUser" from the server: Status "yes" or "no".
struct VerifyUserResponse
{
    Text Status;
    Text Email;
    Text Name;
    qint64 Chips = 0;
    qint32 Level = 0;
    qint32 Xp = 0;
    Text Vip;
    qint32 Id = 0;
    qint32 Avatar = 0;
    qint32 Frame = 0;
    qint64 Cash = 0;
    Text Guest;
    Text Referral_code;
    Text Mobile;
    Text VerifyMobile;
    qint32 Bonus = 0;
    Text RegValue;
    Text ImageUrl;
    Text Password;
    Text ReferByFriends;
    Int32Array OwnAvatars;
    Int32Array OwnFrames;
    FELT_RECORD(VerifyUserResponse, Status, Email, Name, Chips, Level, Xp, Vip, Id, Avatar, Frame, Cash,
        Guest, Referral_code, Mobile, VerifyMobile, Bonus, RegValue, ImageUrl, Password, ReferByFriends,
        OwnAvatars, OwnFrames);
};

/// @brief "UpdatePlayerData" from the server: the signed-in player's profile.
struct PlayerData
{
    qint32 ID = 0;
    Text Name;
    Text Email;
    qint32 Avatar = 0;
    Int32Array OwnAvatars;
    qint32 Frame = 0;
    Int32Array OwnFrames;
    qint64 Chips = 0;
    qint64 Cash = 0;
    qint32 Level = 0;
    qint32 Xp = 0;
    Text Vip;
    Text Status;
    Text Guest;
    Text Referby_friends;
    Text Mobile;
    Text Verify_mobile;
    qint32 Bonus = 0;
    Text Referral_code;
    Text RegValue;
    Text ImageUrl;
    FELT_RECORD(PlayerData, ID, Name, Email, Avatar, OwnAvatars, Frame, OwnFrames, Chips, Cash, Level, Xp,
        Vip, Status, Guest, Referby_friends, Mobile, Verify_mobile, Bonus, Referral_code, RegValue, ImageUrl);
};

/// @brief "GetDocuments", "GetDocuments2", "GetDocuments3": one lobby table.
struct GetDocumentsResponse
{
    Text Status;
    qint64 EntryFee = 0;
    qint32 Id = 0;
    qint32 RoomID = 0;
    qint64 Firstprize = 0;
    Text RoomLength;
    FELT_RECORD(GetDocumentsResponse, Status, EntryFee, Id, RoomID, Firstprize, RoomLength);
};

/// @brief "CheckSeatRoom" from the server.
struct CheckSeatRoomResponseData
{
    Text Status;
    FELT_RECORD(CheckSeatRoomResponseData, Status);
};

/// @brief "PlayerJoin" and "WatchPlayerJoin" from the server. SitOut (ours): 1 when the player
/// sits out, 0 when not, -1 (absent) from a server that offers no sitting out.
struct PlayerJoinResponseData
{
    qint32 Seat = 0;
    qint32 Avatar = 0;
    qint32 Frame = 0;
    Text Name;
    qint64 Chips = 0;
    qint32 Wait = 0;
    qint32 SitOut = -1;
    FELT_RECORD_EXTENDED(PlayerJoinResponseData, (Seat, Avatar, Frame, Name, Chips, Wait), (SitOut));
};

/// @brief "PlayerLeave" from the server.
struct PlayerLeaveResponseData
{
    qint32 Seat = 0;
    FELT_RECORD(PlayerLeaveResponseData, Seat);
};

/// @brief "YOU": the local player's seat.
struct YouResponseData
{
    qint32 Seat = 0;
    qint32 Wait = 0;
    qint32 TotalPlayer = 0;
    FELT_RECORD(YouResponseData, Seat, Wait, TotalPlayer);
};

/// @brief "BlindBet".
struct BlindBet
{
    qint32 SmallBlindseat = 0;
    qint32 BigBlindseat = 0;
    qint64 BetAmount = 0;
    qint32 DealerSeat = 0;
    FELT_RECORD(BlindBet, SmallBlindseat, BigBlindseat, BetAmount, DealerSeat);
};

/// @brief "PassCard": the hand's deck as 52 comma-separated card values.
struct PassCard
{
    Text Shuffle;
    FELT_RECORD(PassCard, Shuffle);
};

/// @brief "CardOpen".
struct CardOpen
{
    FELT_RECORD(CardOpen);
};

/// @brief "CenterCardOpen"; Cards (ours) holds the values of the board cards it opens,
/// comma-separated; Pots (ours) the main pot and each side pot, decimal, main pot first.
struct CenterCardOpenResponse
{
    Text PotValue;
    qint32 CenterCardValue = 0;
    Text Cards;
    Text Pots;
    FELT_RECORD_EXTENDED(CenterCardOpenResponse, (PotValue, CenterCardValue), (Cards, Pots));
};

/// @brief "StartPlay"; MinRaise (ours) is the smallest raise the server accepts, in chips
/// added (0 when the server does not say).
struct StartPlay
{
    qint32 CurrPlay = 0;
    qint64 MaxBet = 0;
    qint64 Chips = 0;
    qint64 StartBetAmount = 0;
    qint64 CurrBet = 0;
    qint64 MinRaise = 0;
    FELT_RECORD_EXTENDED(StartPlay, (CurrPlay, MaxBet, Chips, StartBetAmount, CurrBet), (MinRaise));
};

/// @brief "CurrPlay"; TimeBank (ours) is the seconds of time bank that follow the timer.
struct CurrPlay
{
    qint32 Timer = 0;
    qint32 CurrentSeat = 0;
    qint32 TimeBank = 0;
    FELT_RECORD_EXTENDED(CurrPlay, (Timer, CurrentSeat), (TimeBank));
};

/// @brief "BET" from the server.
struct Bet
{
    qint64 BetAmount = 0;
    qint32 Seat = 0;
    qint64 Chips = 0;
    FELT_RECORD(Bet, BetAmount, Seat, Chips);
};

/// @brief "RAISE" from the server.
struct Raise
{
    qint64 BetAmount = 0;
    qint32 Seat = 0;
    qint64 Chips = 0;
    FELT_RECORD(Raise, BetAmount, Seat, Chips);
};

/// @brief "ALLIN".
struct Allin
{
    qint64 BetAmount = 0;
    qint32 Seat = 0;
    qint64 Chips = 0;
    FELT_RECORD(Allin, BetAmount, Seat, Chips);
};

/// @brief "CHECK" from the server.
struct Check
{
    qint32 Seat = 0;
    qint64 CurrBet = 0;
    FELT_RECORD(Check, Seat, CurrBet);
};

/// @brief "FOLD" from the server.
struct Fold
{
    qint32 Seat = 0;
    FELT_RECORD(Fold, Seat);
};

/// @brief "ChipsUpdate"; Returned (ours) is the uncalled part of a bet given back to the
/// stack, and Bet (ours) what stays on the felt after it (both 0 on other updates).
struct ChipsUpdate
{
    qint32 Seat = 0;
    qint64 Chips = 0;
    qint64 Returned = 0;
    qint64 Bet = 0;
    FELT_RECORD_EXTENDED(ChipsUpdate, (Seat, Chips), (Returned, Bet));
};

/// @brief "WIN"; PotValue (ours) is the pot played for, decimal, and Pots (ours) its main pot
/// and side pots as in "CenterCardOpen"; unfilled from a server that does not send them.
struct Win
{
    Text PotValue;
    Text Pots;
    FELT_RECORD_EXTENDED(Win, (), (PotValue, Pots));
};

/// @brief "StartWinShare".
struct StartWinShare
{
    FELT_RECORD(StartWinShare);
};

/// @brief "ChipsShare" and "ChipsShare2": one winner's share of a pot; Pot (ours) is the
/// index of that pot among the "WIN" record's Pots (0, the main pot, when not sent).
struct ChipsShare
{
    qint32 Seat = 0;
    qint64 WinValue = 0;
    qint64 Chips = 0;
    Text HandName;
    Text StrDes;
    Text StrName;
    qint64 Bjp = 0;
    qint64 Jp = 0;
    qint32 Pot = 0;
    FELT_RECORD_EXTENDED(ChipsShare, (Seat, WinValue, Chips, HandName, StrDes, StrName, Bjp, Jp), (Pot));
};

/// @brief "ChipsShareLoss".
struct ChipsShareLoss
{
    qint32 Seat = 0;
    FELT_RECORD(ChipsShareLoss, Seat);
};

/// @brief "NoChipsRemove".
struct NoChipsRemove
{
    FELT_RECORD(NoChipsRemove);
};

/// @brief "Reset".
struct Reset
{
    FELT_RECORD(Reset);
};

/// @brief "verifyAvatar".
struct VerifyAvatarResponse
{
    qint32 Avatar = 0;
    FELT_RECORD(VerifyAvatarResponse, Avatar);
};

/// @brief "PlayerDetails" and "PlayerDetailsSingle" from the server; the frame and the
/// player's server seat are ours.
struct PlayerDetailsResponse
{
    Text Status;
    Text Name;
    qint32 Id = 0;
    qint64 Chips = 0;
    qint32 Bot = 0;
    qint32 Avatar = 0;
    qint32 Frame = 0;
    qint32 Seat = 0;
    FELT_RECORD_EXTENDED(PlayerDetailsResponse, (Status, Name, Id, Chips, Bot, Avatar), (Frame, Seat));
};

/// @brief "CheckFriends".
struct CheckFriendsResponse
{
    Text Status;
    FELT_RECORD(CheckFriendsResponse, Status);
};

/// @brief "FriendsPanel" from the server: one friend.
struct FriendsPanelResponse
{
    Text Status;
    Text Name;
    qint32 Id = 0;
    qint32 Avatar = 0;
    qint32 IdValue = 0;
    FELT_RECORD(FriendsPanelResponse, Status, Name, Id, Avatar, IdValue);
};

/// @brief "InvitationPanel" from the server: one invitation.
struct InvitationPanelResponse
{
    Text Status;
    Text Name;
    qint32 Id = 0;
    qint32 ToValue = 0;
    qint32 FromValue = 0;
    qint32 IdValue = 0;
    qint32 Avatar = 0;
    FELT_RECORD(InvitationPanelResponse, Status, Name, Id, ToValue, FromValue, IdValue, Avatar);
};

/// @brief "MessagesPanel" from the server: one conversation.
struct MessagesPanelResponse
{
    Text Status;
    Text Name;
    qint32 Id = 0;
    qint32 IdValue = 0;
    qint32 Avatar = 0;
    FELT_RECORD(MessagesPanelResponse, Status, Name, Id, IdValue, Avatar);
};

/// @brief "GetMessage" from the server: one line; Side "right" for the reader's own.
struct GetMessageResponse
{
    Text Side;
    Text Message;
    FELT_RECORD(GetMessageResponse, Side, Message);
};

/// @brief "GetTransfer" from the server: one transfer.
struct GetTransferResponse
{
    Text Status;
    Text Amount;
    Text Name;
    Text Name2;
    qint32 Id = 0;
    qint32 Avatar = 0;
    qint32 AvatarStr2 = 0;
    FELT_RECORD(GetTransferResponse, Status, Amount, Name, Name2, Id, Avatar, AvatarStr2);
};

/// @brief "Redeem" from the server: Status "yes", "no" or "already".
struct RedeemResponse
{
    Text Status;
    FELT_RECORD(RedeemResponse, Status);
};

/// @brief "ChipsLeader" from the server: one leaderboard row.
struct ChipsLeaderResponse
{
    Text Status;
    Text Name;
    qint32 Rank = 0;
    qint32 Level = 0;
    qint64 Chips = 0;
    qint32 Id = 0;
    qint32 Avatar = 0;
    FELT_RECORD(ChipsLeaderResponse, Status, Name, Rank, Level, Chips, Id, Avatar);
};

/// @brief "HandReward" from the server.
struct HandRewardResponse
{
    FELT_RECORD(HandRewardResponse);
};

/// @brief "LevelReward" from the server: one row of the level-reward ladder. Claimed (ours)
/// is true only on the answer to a claim that the server paid.
struct LevelRewardResponse
{
    Text Status2;
    qint32 Level = 0;
    Text Status;
    qint32 Id = 0;
    bool Claimed = false;
    FELT_RECORD_EXTENDED(LevelRewardResponse, (Status2, Level, Status, Id), (Claimed));
};

/// @brief "FriendReward" from the server: one friend-reward row. Claimed (ours) is true only
/// on the answer to a claim that the server paid.
struct FriendRewardResponse
{
    qint32 Count = 0;
    Text Status;
    qint32 Id = 0;
    bool Claimed = false;
    FELT_RECORD_EXTENDED(FriendRewardResponse, (Count, Status, Id), (Claimed));
};

/// @brief "GETVIP" from the server.
struct GETVIPResponse
{
    Text Vip;
    FELT_RECORD(GETVIPResponse, Vip);
};

/// @brief "GetDailyRewardStatusData" from the server.
struct DailyRewardStatusDataResponse
{
    Text Status;
    qint32 Completed = 0;
    Int32Array CoinAmounts;
    bool CanClaim = false;
    FELT_RECORD(DailyRewardStatusDataResponse, Status, Completed, CoinAmounts, CanClaim);
};

/// @brief "GetDailyReward" from the server.
struct GetDailyRewardResponse
{
    qint64 CoinAmount = 0;
    Text Status;
    FELT_RECORD(GetDailyRewardResponse, CoinAmount, Status);
};

// Pushes that our server adds to the protocol.

/// @brief "SitOut" (ours): the seat sits out from the next hand on (SitOut 1), or is back (0).
struct SitOutResponse
{
    qint32 Seat = 0;
    qint32 SitOut = 0;
    FELT_RECORD(SitOutResponse, Seat, SitOut);
};

/// @brief "StandUp" (ours): the local player was stood up (Reason "sat-out": after sitting
/// out Hands hands); the seat's "PlayerLeave" follows.
struct StandUp
{
    qint32 Seat = 0;
    Text Reason;
    qint32 Hands = 0;
    FELT_RECORD(StandUp, Seat, Reason, Hands);
};

/// @brief "RevealCards": the two hole cards of a hand shown at showdown, comma-separated:
/// the first for card slot Seat, the second for slot Seat + 5.
struct RevealCards
{
    qint32 Seat = 0;
    Text Cards;
    FELT_RECORD(RevealCards, Seat, Cards);
};

/// @brief "TableTalk" from our server: what the player at server seat Seat (account Id,
/// named Name) said to the table: a phrase or emote code (Phrase) or a line (Line).
struct TableTalk
{
    qint32 Seat = 0;
    qint64 Id = 0;
    Text Name;
    Text Phrase;
    Text Line;
    FELT_RECORD(TableTalk, Seat, Id, Name, Phrase, Line);
};

/// @brief "SitAndGo" (ours): a Sit & Go table's state: its status ("registering", "starting",
/// "running", "finished"), the buy-in and stack, this hand's level and blinds, the next
/// level's and the hands left before it, the prizes per place (first first, comma-separated),
/// the players registered or still in, and while registering the seconds until bots fill.
struct SitAndGo
{
    qint32 Room = 0;
    Text Status;
    qint64 BuyIn = 0;
    qint64 Stack = 0;
    qint32 Level = 0;
    qint64 SmallBlind = 0;
    qint64 BigBlind = 0;
    qint64 NextSmallBlind = 0;
    qint64 NextBigBlind = 0;
    qint32 HandsToNext = 0;
    qint32 HandsPerLevel = 0;
    Text Prizes;
    qint32 Players = 0;
    qint32 Seats = 0;
    qint32 StartsIn = 0;
    FELT_RECORD(SitAndGo, Room, Status, BuyIn, Stack, Level, SmallBlind, BigBlind, NextSmallBlind,
        NextBigBlind, HandsToNext, HandsPerLevel, Prizes, Players, Seats, StartsIn);
};

/// @brief "SitAndGoLobby" (ours): the Sit & Go open for registration, entered by its Room
/// like any table; EntryFee is its buy-in.
struct SitAndGoLobby
{
    qint32 Room = 0;
    qint64 EntryFee = 0;
    qint64 Stack = 0;
    Text Prizes;
    qint32 Players = 0;
    qint32 Seats = 0;
    qint32 HandsPerLevel = 0;
    FELT_RECORD(SitAndGoLobby, Room, EntryFee, Stack, Prizes, Players, Seats, HandsPerLevel);
};

/// @brief "SitAndGoPlace" (ours): a player finished the Sit & Go in Place with Prize; Shared
/// players (1 alone) went out level in the same hand and share that place and its prizes.
struct SitAndGoPlace
{
    qint32 Seat = 0;
    qint64 Id = 0;
    Text Name;
    qint32 Place = 0;
    qint64 Prize = 0;
    qint32 Shared = 1;
    FELT_RECORD(SitAndGoPlace, Seat, Id, Name, Place, Prize, Shared);
};

/// @brief "Refused": a request (or the connection itself) that the server turned down for a
/// reason the player should see; `Reason` is a stable code, `Message` the sentence to show.
struct Refused
{
    Text Event;
    Text Reason;
    Text Message;
    FELT_RECORD(Refused, Event, Reason, Message);
};

/// @brief "SpinnerReward" from our server: whether the spin or ad reward of `Kind` paid
/// `Amount` chips (`Claimed`), and why not otherwise (`Status`).
struct SpinnerRewardResponse
{
    Text Kind;
    qint64 Amount = 0;
    bool Claimed = false;
    Text Status;
    FELT_RECORD(SpinnerRewardResponse, Kind, Amount, Claimed, Status);
};

/// @brief "PurchaseChips" from our server: the chip pack of `Amount` chips was credited.
struct PurchaseChipsResponse
{
    qint64 Amount = 0;
    FELT_RECORD(PurchaseChipsResponse, Amount);
};

/// @brief "PurchaseFrame" from our server: frame `Frame` is the player's now.
struct PurchaseFrameResponse
{
    qint32 Frame = 0;
    FELT_RECORD(PurchaseFrameResponse, Frame);
};

/// @brief "PurchaseAvatar" from our server: avatar `Avatar` is the player's now.
struct PurchaseAvatarResponse
{
    qint32 Avatar = 0;
    FELT_RECORD(PurchaseAvatarResponse, Avatar);
};

/// @brief "UpdateFrame" from our server: the frame the player wears after the change asked.
struct UpdateFrameResponse
{
    qint32 Frame = 0;
    FELT_RECORD(UpdateFrameResponse, Frame);
};

/// @brief "Update_Name" from our server: the name was changed to `Name`, as the server keeps it.
struct UpdateNameResponse
{
    Text Name;
    FELT_RECORD(UpdateNameResponse, Name);
};

/// @brief "TransferReceived": a friend (`From`, their name) sent this player `Amount` chips.
struct TransferReceived
{
    Text From;
    qint64 Amount = 0;
    FELT_RECORD(TransferReceived, From, Amount);
};

} // namespace wire
