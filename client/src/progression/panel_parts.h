#pragma once

#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"

#include <QString>
#include <functional>

namespace progression {

/// The menu's tile @p name under @p menuScreen, opened by @p open;
/// nullptr when the menu has no such tile.
inline Button *takeOverTile(Node *menuScreen, QStringView name, std::function<void()> open)
{
    Button *tile = menuScreen ? menuScreen->findChild<Button>(name) : nullptr;
    if (tile) {
        tile->clearPress();
        tile->onPress(std::move(open));
    }
    return tile;
}

/// Where the progression panels go: the menu's panels, hidden whenever the menu is shown
/// again, or the menu screen itself when it has none.
inline Node *menuPanels(Node *menuScreen)
{
    Node *panels = menuScreen->findChild<Node>(u"menuPanelsParent");
    return panels ? panels : menuScreen;
}

} // namespace progression
