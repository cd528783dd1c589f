#include "lobby/lobby_manager.h"

LobbyManager::LobbyManager(const SubsystemContext &context, QObject *parent)
    : QObject(parent)
    , context_(context)
{ }

void LobbyManager::OnGetDocumentsConnected(const std::optional<wire::GetDocumentsResponse> &)
{ }

void LobbyManager::OnGetDocumentsConnected2(const std::optional<wire::GetDocumentsResponse> &)
{ }

void LobbyManager::OnGetDocumentsConnected3(const std::optional<wire::GetDocumentsResponse> &)
{ }

void LobbyManager::OnCheckSeatRoomConnected(const std::optional<wire::CheckSeatRoomResponseData> &)
{ }

void LobbyManager::StartGame(const std::optional<wire::RoomData> &)
{ }

void LobbyManager::OnRoomConnected(const std::optional<wire::RoomData> &)
{ }

Routine LobbyManager::OnPlayerJoinConnected(std::optional<wire::PlayerJoinResponseData>)
{
    co_return;
}

Routine LobbyManager::OnWatchPlayerJoinConnected(std::optional<wire::PlayerJoinResponseData>)
{
    co_return;
}

void LobbyManager::OnYouConnected(const std::optional<wire::YouResponseData> &)
{ }

void LobbyManager::OnPlayerLeaveConnected(const std::optional<wire::PlayerLeaveResponseData> &)
{ }
