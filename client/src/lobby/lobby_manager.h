#pragma once

#include "contracts/starting_values.h"
#include "contracts/subsystem_context.h"
#include "platform/routine.h"
#include "wire/reply_records.h"

#include <QObject>
#include <optional>

/// @brief The lobby of tables by buy-in, the seat check and entering and leaving a room.
class LobbyManager : public QObject
{
    Q_OBJECT

public:
    explicit LobbyManager(const SubsystemContext &context, QObject *parent = nullptr);

    /// The table the player chose last: written here while the player picks a table, read
    /// by the table for its requests.
    [[nodiscard]] const StartingValues &startingValues() const { return startingValues_; }

    /// The owner of the timed routines its handlers run.
    [[nodiscard]] RoutineOwner *routines() { return &routines_; }

    // Handlers of the received events, named after their events.
    void OnGetDocumentsConnected(const std::optional<wire::GetDocumentsResponse> &record);
    void OnGetDocumentsConnected2(const std::optional<wire::GetDocumentsResponse> &record);
    void OnGetDocumentsConnected3(const std::optional<wire::GetDocumentsResponse> &record);
    void OnCheckSeatRoomConnected(const std::optional<wire::CheckSeatRoomResponseData> &record);
    void StartGame(const std::optional<wire::RoomData> &record);
    void OnRoomConnected(const std::optional<wire::RoomData> &record);
    Routine OnPlayerJoinConnected(std::optional<wire::PlayerJoinResponseData> record);
    Routine OnWatchPlayerJoinConnected(std::optional<wire::PlayerJoinResponseData> record);
    void OnYouConnected(const std::optional<wire::YouResponseData> &record);
    void OnPlayerLeaveConnected(const std::optional<wire::PlayerLeaveResponseData> &record);

private:
    SubsystemContext context_;
    StartingValues startingValues_;
    RoutineOwner routines_;
};
