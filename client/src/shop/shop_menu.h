#pragma once

#include <QString>
#include <functional>

struct AvatarCatalogue;
class AvatarItem;
class Label;
class Node;

/// @brief The menu screen's parts that the shop and the customization draw on, and the
/// three things they ask of the rest of the client; the controller wires them.
struct ShopMenu
{
    /// Where the in-app panel and the photo panels are placed.
    Node *menuScreen = nullptr;
    /// The profile panel and the customization panel.
    Node *avaratPanel = nullptr;
    Node *avatarCustomizationPanel = nullptr;
    AvatarItem *AvatarPanelAvatarItem = nullptr;
    AvatarItem *MenuTopAvatarItem = nullptr;
    Label *topPlayerName = nullptr;
    const AvatarCatalogue *catalogue = nullptr;

    /// Slides the settings panel out.
    std::function<void()> closeSettings;
    /// @p chips in the full form of the balances.
    std::function<QString(qint64)> formatChips;
    /// Asks the server for the player's fresh profile.
    std::function<void()> refreshProfile;
};
