#pragma once

#include "wire/field.h"

/// The records the client sends, one struct each, fields in wire order. Numbers that the
/// server expects as decimal text (identifiers, rooms, seats, amounts to bet) are Text.
namespace wire {

/// @brief "AppInfo" (S unfilled) and "UpdatePlayerData" (S the player's ID).
struct EmptyObject
{
    Text S;
    FELT_RECORD(EmptyObject, S);
};

/// @brief "UserRegister"; IdToken is ours, carried on the Google Sign-In path.
struct UserRegisterData
{
    Text Name;
    Text Email;
    Text Password;
    qint32 Avatar = 0;
    Text Login;
    Text IdToken;
    FELT_RECORD_EXTENDED(UserRegisterData, (Name, Email, Password, Avatar, Login), (IdToken));
};

/// @brief "VerifyUser".
struct VerifyUserData
{
    Text Email;
    Text Password;
    FELT_RECORD(VerifyUserData, Email, Password);
};

/// @brief "Room" from the client; also the record of the received "StartGame" and "RoomConnected".
struct RoomData
{
    Text StartBet;
    Text Room;
    FELT_RECORD(RoomData, StartBet, Room);
};

/// @brief "CheckSeatRoom"; Rejoin (ours) is "yes" when the client comes back to the seat it
/// held before a lost connection.
struct CheckSeatRoomData
{
    Text Room;
    Text Rejoin;
    FELT_RECORD_EXTENDED(CheckSeatRoomData, (Room), (Rejoin));
};

/// @brief "PlayerJoin" from the client.
struct PlayerJoinData
{
    Text Name;
    Text Room;
    Text Chips;
    Text Bjp;
    Text Jp;
    qint32 Avatar = 0;
    qint32 Frame = 0;
    Text Level;
    Text Vip;
    Text Id;
    FELT_RECORD(PlayerJoinData, Name, Room, Chips, Bjp, Jp, Avatar, Frame, Level, Vip, Id);
};

/// @brief "PlayerLeave" from the client.
struct PlayerLeaveData
{
    Text Room;
    Text Id;
    FELT_RECORD(PlayerLeaveData, Room, Id);
};

/// @brief "GetDocuments": One is "yes", "no" or "similar".
struct GetDocumentsData
{
    Text One;
    Text FValue;
    Text Room;
    Text StartBet;
    FELT_RECORD(GetDocumentsData, One, FValue, Room, StartBet);
};

/// @brief "BET" from the client (a bet or a call).
struct BetData
{
    Text ID;
    Text Room;
    FELT_RECORD(BetData, ID, Room);
};

/// @brief "CHECK" from the client.
struct CheckData
{
    Text ID;
    Text Room;
    FELT_RECORD(CheckData, ID, Room);
};

/// @brief "FOLD" from the client.
struct FoldData
{
    Text ID;
    Text Room;
    FELT_RECORD(FoldData, ID, Room);
};

/// @brief "RAISE" from the client.
struct RaiseData
{
    Text Raise;
    Text Room;
    Text ID;
    FELT_RECORD(RaiseData, Raise, Room, ID);
};

/// @brief "SitOut" from the client (ours): SitOut "yes" sits out from the next hand on, "no"
/// comes back.
struct SitOutData
{
    Text ID;
    Text Room;
    Text SitOut;
    FELT_RECORD(SitOutData, ID, Room, SitOut);
};

/// @brief "GETVIP" from the client.
struct GetVipData
{
    Text Email;
    FELT_RECORD(GetVipData, Email);
};

/// @brief "VIP": the tier "Ruby", "Platinum" or "Gold".
struct VipData
{
    Text Email;
    Text Vip;
    FELT_RECORD(VipData, Email, Vip);
};

/// @brief "Update_Level_XP".
struct UpdateLevelXPData
{
    Text Email;
    Text Xp;
    Text Level;
    FELT_RECORD(UpdateLevelXPData, Email, Xp, Level);
};

/// @brief "writeLevelReward": Message is the level just reached.
struct WriteLevelRewardData
{
    Text Id;
    Text Message;
    FELT_RECORD(WriteLevelRewardData, Id, Message);
};

/// @brief "FriendReward" from the client.
struct FriendRewardData
{
    Text Id;
    FELT_RECORD(FriendRewardData, Id);
};

/// @brief "LevelReward" from the client.
struct LevelRewardData
{
    Text Id;
    FELT_RECORD(LevelRewardData, Id);
};

/// @brief "GetDailyRewardStatusData" and "GetDailyReward" from the client.
struct GetDailyRewardStatusData
{
    Text Email;
    FELT_RECORD(GetDailyRewardStatusData, Email);
};

/// @brief "SpinnerReward": the chips won on the daily spin, or the ad reward; Kind (ours)
/// says which ("spin" or "ad").
struct SpinnerRewardData
{
    Text ID;
    qint64 Amount = 0;
    Text Kind;
    FELT_RECORD_EXTENDED(SpinnerRewardData, (ID, Amount), (Kind));
};

/// @brief "ChipsLeader" from the client: the board code.
struct ChipsLeaderData
{
    Text LeaderValue;
    FELT_RECORD(ChipsLeaderData, LeaderValue);
};

/// @brief "AddFriend": the player to invite, by server seat and (ours) by id; the server
/// prefers the id, which names exactly the player whose profile is open.
struct AddFriendData
{
    Text Seat;
    Text FriendId;
    FELT_RECORD_EXTENDED(AddFriendData, (Seat), (FriendId));
};

/// @brief "FriendsPanel" from the client.
struct FriendsPanelData
{
    Text Id;
    FELT_RECORD(FriendsPanelData, Id);
};

/// @brief "InvitationPanel" from the client.
struct InvitationPanelData
{
    Text Id;
    FELT_RECORD(InvitationPanelData, Id);
};

/// @brief "AcceptInvitation".
struct AcceptInvitationData
{
    Text Id;
    Text To;
    Text From;
    FELT_RECORD(AcceptInvitationData, Id, To, From);
};

/// @brief "MessagesPanel" from the client.
struct MessagesPanelData
{
    Text Id;
    FELT_RECORD(MessagesPanelData, Id);
};

/// @brief "GetMessage" from the client.
struct GetMessageData
{
    Text IdValue;
    Text IdValue2;
    FELT_RECORD(GetMessageData, IdValue, IdValue2);
};

/// @brief "WriteMessage".
struct WriteMessageData
{
    Text IdValue;
    Text IdValue2;
    Text Message;
    FELT_RECORD(WriteMessageData, IdValue, IdValue2, Message);
};

/// @brief "GetTransfer" from the client.
struct GetTransferData
{
    Text Id;
    FELT_RECORD(GetTransferData, Id);
};

/// @brief "Redeem" from the client.
struct RedeemData
{
    Text Id;
    Text Redeem;
    Text RedeemAmt;
    FELT_RECORD(RedeemData, Id, Redeem, RedeemAmt);
};

/// @brief "PurchaseChips".
struct PurchaseChipsData
{
    Text Id;
    qint64 Amount = 0;
    FELT_RECORD(PurchaseChipsData, Id, Amount);
};

/// @brief "PurchaseAvatar".
struct PurchaseAvatarData
{
    Text Id;
    qint32 Avatar = 0;
    FELT_RECORD(PurchaseAvatarData, Id, Avatar);
};

/// @brief "PurchaseFrame".
struct PurchaseFrameData
{
    Text Id;
    qint32 Frame = 0;
    FELT_RECORD(PurchaseFrameData, Id, Frame);
};

/// @brief "Update_Name".
struct UpdateNameData
{
    Text Email;
    Text Name;
    FELT_RECORD(UpdateNameData, Email, Name);
};

/// @brief "UpdateAvatar": the avatar number as decimal text.
struct UpdateAvatarData
{
    Text Id;
    Text Avatar;
    FELT_RECORD(UpdateAvatarData, Id, Avatar);
};

/// @brief "UpdateFrame": the frame number as decimal text.
struct UpdateFrameData
{
    Text Id;
    Text Frame;
    FELT_RECORD(UpdateFrameData, Id, Frame);
};

// Requests that our client and server add to the protocol.

/// @brief "PlayerDetailsSingle": the details of the player in one seat of a room.
struct PlayerDetailsSingleData
{
    Text Seat;
    Text Room;
    FELT_RECORD(PlayerDetailsSingleData, Seat, Room);
};

/// @brief "TransferChips" from the client: Amount chips from Id to the friend To; RequestId
/// names this transfer, so that the server books a repeat of it only once.
struct TransferChipsData
{
    Text Id;
    Text To;
    Text Amount;
    Text RequestId;
    FELT_RECORD(TransferChipsData, Id, To, Amount, RequestId);
};

/// @brief "TableTalk" from the client: a quick phrase or emote by its code (Phrase), or a
/// short line of free text (Line), said to the table of room Room; the other field is null.
struct TableTalkData
{
    Text ID;
    Text Room;
    Text Phrase;
    Text Line;
    FELT_RECORD(TableTalkData, ID, Room, Phrase, Line);
};

/// @brief "SitAndGoLobby" from the client (ours): asks for the Sit & Go open for registration.
struct SitAndGoLobbyData
{
    Text ID;
    FELT_RECORD(SitAndGoLobbyData, ID);
};

/// @brief "ClaimLevelReward": the prize of one row of the level-reward ladder.
struct ClaimLevelRewardData
{
    Text Id;
    Text Level;
    FELT_RECORD(ClaimLevelRewardData, Id, Level);
};

/// @brief "ClaimFriendReward": the prize of one friend-reward row.
struct ClaimFriendRewardData
{
    Text Id;
    Text RewardId;
    FELT_RECORD(ClaimFriendRewardData, Id, RewardId);
};

} // namespace wire
