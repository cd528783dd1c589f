#pragma once

#include "contracts/subsystem_context.h"
#include "wire/reply_records.h"

#include <QObject>
#include <optional>

/// @brief Friends, invitations, player details, messages, chip transfers and redeem codes.
class SocialManager : public QObject
{
    Q_OBJECT

public:
    explicit SocialManager(const SubsystemContext &context, QObject *parent = nullptr);

    // Handlers of the received events, named after their events.
    void OnPlayerDetailsConnected(const std::optional<wire::PlayerDetailsResponse> &record);
    void OnPlayerDetailsSingleConnected(const std::optional<wire::PlayerDetailsResponse> &record);
    void OnCheckFriendsConnected(const std::optional<wire::CheckFriendsResponse> &record);
    void OnFriendsPanelConnected(const std::optional<wire::FriendsPanelResponse> &record);
    void OnInvitationPanelConnected(const std::optional<wire::InvitationPanelResponse> &record);
    void OnMessagesPanelConnected(const std::optional<wire::MessagesPanelResponse> &record);
    void OnGetMessageConnected(const std::optional<wire::GetMessageResponse> &record);
    void OnGetTransferConnected(const std::optional<wire::GetTransferResponse> &record);
    void OnTransferChipsConnected(const std::optional<wire::NoRecord> &record);
    void OnRedeemConnected(const std::optional<wire::RedeemResponse> &record);

private:
    SubsystemContext context_;
};
