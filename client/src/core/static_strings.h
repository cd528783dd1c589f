#pragma once

#include <QString>

/// @brief Class-level configuration of the client: flags, the web base address, the
/// client's version and the preference keys (the one home of every key name).
struct StaticStrings
{
    /// Selects the development server and web base addresses.
    static inline bool DEV = false;
    /// Diagnostic flag; no behaviour reads it.
    static inline bool DEBUG = true;
    /// The web base address; always ends with "/" once set through SetBaseURL().
    static inline QString BASE_URL;
    static inline const QString VERSION = QStringLiteral("1.0.0");

    static inline const QString KEY_SOUND_PLAY = QStringLiteral("SoundPlay");
    static inline const QString KEY_MUSIC_PLAY = QStringLiteral("MusicPlay");
    static inline const QString KEY_VIBRATION_PLAY = QStringLiteral("VibrationPlay");
    static inline const QString KEY_MUTE_ALL = QStringLiteral("MuteAll");
    static inline const QString KEY_PREVIOUS_TIME = QStringLiteral("PreviousTime");
    static inline const QString KEY_AVATAR_CLICK = QStringLiteral("AvatarClick");
    static inline const QString KEY_LOGIN = QStringLiteral("login");
    static inline const QString KEY_SIGN = QStringLiteral("sign");
    static inline const QString KEY_GUEST_NAME = QStringLiteral("GuestName");
    static inline const QString KEY_GUEST_SCORE = QStringLiteral("GuestScore");
    static inline const QString KEY_DAILY_REWARDS = QStringLiteral("DailyRewards");
    static inline const QString KEY_MEGA_DAILY_SPIN_LAST_TIME = QStringLiteral("MEGA_DAILY_SPIN_LAST_TIME");
    static inline const QString KEY_AVATAR_TEX = QStringLiteral("AvatarTex");
    static inline const QString KEY_CUSTOM_AVATAR = QStringLiteral("CustomAvatar");

    /// The remembered sign-in, kept in the protected credential store.
    static inline const QString KEY_LOG_EMAIL = QStringLiteral("logEmail");
    static inline const QString KEY_LOG_PASSWORD = QStringLiteral("logPassword");

    /// Stores @p url as BASE_URL with a trailing "/"; an empty value is logged as an error
    /// and changes nothing.
    static void SetBaseURL(const QString &url);
};

/// @brief The current table choice: the room's entry fee and number, filled by the lobby
/// and sent with every table request.
struct StartingValues
{
    static inline qint64 startBet = 100;
    static inline qint32 room = 0;
};
