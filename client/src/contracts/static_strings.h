#pragma once

#include <QString>

/// @brief The client's constants: its version and the name of every preference key (the
/// one home of each key name).
///
/// The switchable values (the development flag, the web base address) belong to the
/// configuration that the controller owns (AppConfig).
struct StaticStrings
{
    /// Diagnostic flag; no behaviour reads it.
    static constexpr bool DEBUG = true;
    static inline const QString VERSION = QStringLiteral("1.0.0");

    static inline const QString KEY_SOUND_PLAY = QStringLiteral("SoundPlay");
    static inline const QString KEY_MUSIC_PLAY = QStringLiteral("MusicPlay");
    static inline const QString KEY_VIBRATION_PLAY = QStringLiteral("VibrationPlay");
    static inline const QString KEY_MUTE_ALL = QStringLiteral("MuteAll");
    /// Your-turn sound and window alert: 1 on (default when absent), 0 off.
    static inline const QString KEY_TURN_ALERT = QStringLiteral("TurnAlert");
    /// Table talk (the bubbles, the talk button): 1 on (default when absent), 0 off.
    static inline const QString KEY_TABLE_TALK = QStringLiteral("TableTalk");
    static inline const QString KEY_LARGE_TEXT = QStringLiteral("LargeText");
    /// The menu's endless decorations (the banner's pulse, the wheel, the glows) at rest: 1 on,
    /// 0 off (default when absent).
    static inline const QString KEY_LESS_MOTION = QStringLiteral("LessMotion");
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
};
