#include "social/social_manager.h"

SocialManager::SocialManager(const SubsystemContext &context, QObject *parent)
    : QObject(parent)
    , context_(context)
{ }

void SocialManager::OnPlayerDetailsConnected(const std::optional<wire::PlayerDetailsResponse> &)
{ }

void SocialManager::OnPlayerDetailsSingleConnected(const std::optional<wire::PlayerDetailsResponse> &)
{ }

void SocialManager::OnCheckFriendsConnected(const std::optional<wire::CheckFriendsResponse> &)
{ }

void SocialManager::OnFriendsPanelConnected(const std::optional<wire::FriendsPanelResponse> &)
{ }

void SocialManager::OnInvitationPanelConnected(const std::optional<wire::InvitationPanelResponse> &)
{ }

void SocialManager::OnMessagesPanelConnected(const std::optional<wire::MessagesPanelResponse> &)
{ }

void SocialManager::OnGetMessageConnected(const std::optional<wire::GetMessageResponse> &)
{ }

void SocialManager::OnGetTransferConnected(const std::optional<wire::GetTransferResponse> &)
{ }

void SocialManager::OnTransferChipsConnected(const std::optional<wire::NoRecord> &)
{ }

void SocialManager::OnRedeemConnected(const std::optional<wire::RedeemResponse> &)
{ }
