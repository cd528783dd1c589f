#pragma once

// Registers the social panels and their row templates into the QML module "Felt". They live
// in felt_social, which knows nothing of QML; these foreign declarations make them known to
// QML as uncreatable types bound to instances that the social subsystem makes and owns.

#include "social/social_manager.h"
#include "social/social_panels.h"

#include <QQmlEngine>

struct SocialManagerForeign
{
    Q_GADGET
    QML_FOREIGN(SocialManager)
    QML_NAMED_ELEMENT(SocialManager)
    QML_UNCREATABLE("created by the controller")
};

struct PlayerDetailPanelForeign
{
    Q_GADGET
    QML_FOREIGN(PlayerDetailPanel)
    QML_NAMED_ELEMENT(PlayerDetailPanel)
    QML_UNCREATABLE("created by the social subsystem")
};

struct PlayerProfilePanelForeign
{
    Q_GADGET
    QML_FOREIGN(PlayerProfilePanel)
    QML_NAMED_ELEMENT(PlayerProfilePanel)
    QML_UNCREATABLE("created by the social subsystem")
};

struct FriendsPanelForeign
{
    Q_GADGET
    QML_FOREIGN(FriendsPanel)
    QML_NAMED_ELEMENT(FriendsPanel)
    QML_UNCREATABLE("created by the social subsystem")
};

struct ChatPanelForeign
{
    Q_GADGET
    QML_FOREIGN(ChatPanel)
    QML_NAMED_ELEMENT(ChatPanel)
    QML_UNCREATABLE("created by the social subsystem")
};

struct SendChipPanelForeign
{
    Q_GADGET
    QML_FOREIGN(SendChipPanel)
    QML_NAMED_ELEMENT(SendChipPanel)
    QML_UNCREATABLE("created by the social subsystem")
};

// The row templates, which the lists hand to their delegates as "row".

struct PlayerDetailsRowForeign
{
    Q_GADGET
    QML_FOREIGN(PlayerDetailsRow)
    QML_NAMED_ELEMENT(PlayerDetailsRow)
    QML_UNCREATABLE("made by its list")
};

struct InvitationRowForeign
{
    Q_GADGET
    QML_FOREIGN(InvitationRow)
    QML_NAMED_ELEMENT(InvitationRow)
    QML_UNCREATABLE("made by its list")
};

struct FriendRowForeign
{
    Q_GADGET
    QML_FOREIGN(FriendRow)
    QML_NAMED_ELEMENT(FriendRow)
    QML_UNCREATABLE("made by its list")
};

struct ChatLineRowForeign
{
    Q_GADGET
    QML_FOREIGN(ChatLineRow)
    QML_NAMED_ELEMENT(ChatLineRow)
    QML_UNCREATABLE("made by its list")
};

struct TransferRowForeign
{
    Q_GADGET
    QML_FOREIGN(TransferRow)
    QML_NAMED_ELEMENT(TransferRow)
    QML_UNCREATABLE("made by its list")
};
