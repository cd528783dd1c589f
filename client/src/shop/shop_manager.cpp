#include "shop/shop_manager.h"

ShopManager::ShopManager(const SubsystemContext &context, QObject *parent)
    : QObject(parent)
    , context_(context)
{ }

void ShopManager::OnverifyAvatarConnected(const std::optional<wire::VerifyAvatarResponse> &)
{ }
