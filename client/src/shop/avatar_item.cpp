/*
 * Draws one player's picture, name and frame from a catalogue it points to but does not own.
 * SetPlayerData() does not watch the player, so callers repeat it after a change.
 */
#include "shop/avatar_item.h"

#include "shop/avatar_catalogue.h"

AvatarItem::AvatarItem(const AvatarCatalogue &catalogue, QObject *owner)
    : AvatarItem(owner)
{
    // Set in the body because a delegating constructor cannot also initialise members.
    catalogue_ = &catalogue;
}

AvatarItem::AvatarItem(QObject *owner)
    : Node(owner)
    , AvatarImage(make<Picture>("AvatarImage"))
    , AvatarName(make<Label>("AvatarName"))
    , AvatarButton(make<Button>("AvatarButton"))
    , AvatarFrameParent(make<Node>("AvatarFrameParent"))
{ }

void AvatarItem::SetPlayerData(const wire::PlayerData &playerData)
{
    // Without a catalogue the view falls back to this empty one, and both pictures get an empty
    // source.
    static const AvatarCatalogue none;
    const AvatarCatalogue &catalogue = catalogue_ ? *catalogue_ : none;
    AvatarName->setText(playerData.Name.value_or(QString()));
    AvatarImage->setSource(catalogue.GetAvatarSprite(playerData.Avatar));
    // Deleted at once rather than deferred, so a redraw never shows two frames.
    for (Node *old : AvatarFrameParent->childNodes())
        delete old;
    auto *frame = AvatarFrameParent->make<Picture>("Frame");
    frame->setSource(catalogue.GetAvatarFrameObject(playerData.Frame));
    frame->setLocalPosition({ 0, 0 });
}
