#pragma once

#include "wire/reply_records.h"

#include <QObject>
#include <optional>

class PokerManager;

/// @brief The shop and the customization of avatar, frame and name.
class ShopManager : public QObject
{
    Q_OBJECT

public:
    explicit ShopManager(PokerManager &manager);

    // Handlers of the received events, named after their events.
    void OnverifyAvatarConnected(const std::optional<wire::VerifyAvatarResponse> &record);

private:
    PokerManager &manager_;
};
