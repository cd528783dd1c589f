#pragma once

#include "contracts/profile.h"
#include "contracts/subsystem_context.h"
#include "wire/reply_records.h"

#include <QObject>
#include <optional>

class Label;

/// @brief What Google Sign-In is asked for: the app's web client, the e-mail address and an
/// identity token that the server verifies.
struct GoogleSignInConfiguration
{
    QString webClientId;
    bool requestEmail = false;
    bool requestIdToken = false;
};

/// @brief Signing in, registering, the session and the player profile.
///
/// Owns the signed-in player's profile: the rest of the client reads it through profile()
/// and changes it only through the ProfileEditing operations.
class AccountManager : public QObject, public ProfileEditing
{
    Q_OBJECT

public:
    AccountManager(const SubsystemContext &context, QObject *parent = nullptr);

    [[nodiscard]] const Profile &profile() const { return profile_; }

    /// The Google Sign-In web client, from the configuration, and what sign-in asks for.
    QString webClientId;
    GoogleSignInConfiguration configuration;
    /// The menu's chip balance, where the coin flights land.
    Label *chipsTxt;

    // Handlers of the received events, named after their events.
    void OnAppInfo(const std::optional<wire::AppInfoDataResponse> &record);
    void OnVerifyUserConnected(const std::optional<wire::VerifyUserResponse> &record);
    void OnAlreadyRegisterdConnected(const std::optional<wire::EmptyData> &record);
    void OnUpdatePlayerData(const std::optional<wire::PlayerData> &record);

    void SetChips(qint64 chips) override;
    void SetLevelAndXp(qint32 level, qint32 xp) override;
    void SetAvatar(qint32 avatar) override;
    void SetFrame(qint32 frame) override;
    void SetName(const QString &name) override;

private:
    /// The profile with its writer opened to this owner only.
    class OwnedProfile : public Profile
    {
    public:
        using Profile::Profile;
        using Profile::write;
    };

    SubsystemContext context_;
    OwnedProfile profile_;
};
