#pragma once

#include "platform/routine.h"
#include "ui/sfx_type.h"

#include <QList>
#include <QMap>
#include <QUrl>
#include <memory>

class AudioOut;
class FrameLoop;
class Prefs;
class Random;

/// One effect clip supplied by the layout for a kind; an empty clip is a silent kind.
struct SfxEntry
{
    SfxType type;
    QUrl clip;
};

/// @brief Background music in random order and every sound effect of the client.
///
/// The music and sound switches live in the preferences ("MusicPlay", "SoundPlay", 1 on,
/// anything else off, absent on) and are read every time they matter, never cached. A
/// switched-off source is muted, not bypassed: effects still go to a muted effect source.
///
/// The music source and the effect source may be the same AudioOut; either may be null
/// (no music, or the warning on every effect). Each track started gets an end-of-track wait,
/// a routine of the frame loop: once the track has played its length and stopped, or has
/// failed, RefreshAudioSettings() picks the next one. Main thread only.
class AudioManager
{
public:
    /// Applies both switches (starting a track when music is on) and builds the effect
    /// map from @p sfxList, where the first entry of a kind wins.
    AudioManager(FrameLoop &loop, Prefs &prefs, Random &random, AudioOut *musicSource, AudioOut *sfxSource,
        QList<QUrl> defaultMusicClip, const QList<SfxEntry> &sfxList);
    ~AudioManager();
    AudioManager(const AudioManager &) = delete;
    AudioManager &operator=(const AudioManager &) = delete;

    [[nodiscard]] bool IsMusicEnabled() const;
    [[nodiscard]] bool IsSoundEnabled() const;
    /// Mutes or unmutes both sources from the switches; stops the music when it is off,
    /// starts a new track when it is on and nothing plays.
    void RefreshAudioSettings();
    /// Stores the switch, saves the preferences at once, then refreshes.
    void SetMusicEnabled(bool enabled);
    void SetSoundEnabled(bool enabled);

    /// Starts a new random track now, whatever the music switch says (a switched-off
    /// source is muted).
    void PlayMusic();
    void PlayRandomMusic();
    void StopMusic();
    /// Plays the kind's clip once, overlapping effects still sounding.
    void PlaySfx(SfxType type);

    /// The index of the track last started; -1 before the first.
    [[nodiscard]] int currentMusicIndex() const { return currentMusicIndex_; }
    /// Expires with the manager: lets callbacks held elsewhere outlive it safely.
    [[nodiscard]] std::weak_ptr<void> lifetime() const { return alive_; }

    /// Seconds between two looks at a playing track within its length.
    static constexpr double musicCheck = 1.0;
    /// Seconds between two looks at a track whose length is not known yet, or that plays on
    /// past its length.
    static constexpr double musicPoll = 0.25;
    /// The pause after a track that stopped before its length was reached (it failed), so
    /// that a set of broken tracks is tried at a calm pace instead of every frame.
    static constexpr double failedTrackPause = 1.0;

private:
    Routine EndOfTrackWait();

    FrameLoop &loop_;
    Prefs &prefs_;
    Random &random_;
    AudioOut *musicSource_;
    AudioOut *sfxSource_;
    QList<QUrl> defaultMusicClip_;
    int currentMusicIndex_ = -1;
    QMap<SfxType, QUrl> sfxDictionary_;
    RoutineOwner routines_;
    RoutineHandle musicWait_; ///< the wait of the track playing; a new track replaces it
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
