#pragma once

#include "wire/reply_records.h"

#include <QObject>
#include <optional>

class PokerManager;

/// @brief Signing in, registering, the session and the player profile.
class AccountManager : public QObject
{
    Q_OBJECT

public:
    explicit AccountManager(PokerManager &manager);

    // Handlers of the received events, named after their events.
    void OnAppInfo(const std::optional<wire::AppInfoDataResponse> &record);
    void OnVerifyUserConnected(const std::optional<wire::VerifyUserResponse> &record);
    void OnAlreadyRegisterdConnected(const std::optional<wire::EmptyData> &record);
    void OnUpdatePlayerData(const std::optional<wire::PlayerData> &record);

private:
    PokerManager &manager_;
};
