#pragma once

#include "wire/reply_records.h"

#include <QObject>
#include <functional>

/// @brief The signed-in player's profile as every subsystem reads it, with a signal for
/// each change.
///
/// The account subsystem owns it: it fills it from the sign-in reply and replaces it with
/// each profile refresh. The others change it only through ProfileEditing, the account's
/// named operations.
class Profile : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Empty until a sign-in.
    [[nodiscard]] const wire::PlayerData &myPlayerData() const { return myPlayerData_; }

Q_SIGNALS:
    void changed();

protected:
    /// For the owner: every write goes through here, so each change is signalled.
    void write(const std::function<void(wire::PlayerData &)> &edit);

private:
    wire::PlayerData myPlayerData_;
};

/// @brief The edits that table play, experience and customization make to the profile in
/// place, between two refreshes from the server.
class ProfileEditing
{
public:
    virtual ~ProfileEditing() = default;

    /// Table play: the player's chips as the table last reported them.
    virtual void SetChips(qint64 chips) = 0;
    /// Experience: the level and the experience within it.
    virtual void SetLevelAndXp(qint32 level, qint32 xp) = 0;
    /// Customization: the avatar, the frame and the name shown everywhere.
    virtual void SetAvatar(qint32 avatar) = 0;
    virtual void SetFrame(qint32 frame) = 0;
    virtual void SetName(const QString &name) = 0;
    /// The VIP tier as the server names it.
    virtual void SetVip(const QString &tier) = 0;
};
