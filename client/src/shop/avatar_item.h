#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "wire/reply_records.h"

struct AvatarCatalogue;

/// @brief One avatar view: the picture, the name, a press target and the one frame visual
/// under AvatarFrameParent.
class AvatarItem : public Node
{
    Q_OBJECT
    Q_PROPERTY(Picture *AvatarImage MEMBER AvatarImage CONSTANT)
    Q_PROPERTY(Label *AvatarName MEMBER AvatarName CONSTANT)
    Q_PROPERTY(Button *AvatarButton MEMBER AvatarButton CONSTANT)
    Q_PROPERTY(Node *AvatarFrameParent MEMBER AvatarFrameParent CONSTANT)

public:
    /// Draws from @p catalogue, which must outlive the view.
    AvatarItem(const AvatarCatalogue &catalogue, QObject *owner = nullptr);
    /// A row template's form: draws nothing until setCatalogue().
    explicit AvatarItem(QObject *owner);

    void setCatalogue(const AvatarCatalogue &catalogue) { catalogue_ = &catalogue; }

    /// Draws that player's look; a redraw replaces the frame visual.
    void SetPlayerData(const wire::PlayerData &playerData);

    Picture *AvatarImage;
    Label *AvatarName;
    Button *AvatarButton;
    Node *AvatarFrameParent;

private:
    const AvatarCatalogue *catalogue_ = nullptr;
};
