#include "shop/shop_manager.h"

#include "core/poker_manager.h"

ShopManager::ShopManager(PokerManager &manager)
    : QObject(&manager)
    , manager_(manager)
{ }

void ShopManager::OnverifyAvatarConnected(const std::optional<wire::VerifyAvatarResponse> &)
{ }
