#pragma once

#include "contracts/subsystem_context.h"
#include "wire/reply_records.h"

#include <QObject>
#include <optional>

/// @brief The shop and the customization of avatar, frame and name.
class ShopManager : public QObject
{
    Q_OBJECT

public:
    explicit ShopManager(const SubsystemContext &context, QObject *parent = nullptr);

    // Handlers of the received events, named after their events.
    void OnverifyAvatarConnected(const std::optional<wire::VerifyAvatarResponse> &record);

private:
    SubsystemContext context_;
};
