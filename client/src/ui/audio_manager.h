#pragma once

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
/// (no music, or the warning on every effect). The next track starts when the playing one
/// ends by itself: the end is reported by the audio output and handled at the start of the
/// next frame. Main thread only.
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

private:
    FrameLoop &loop_;
    Prefs &prefs_;
    Random &random_;
    AudioOut *musicSource_;
    AudioOut *sfxSource_;
    QList<QUrl> defaultMusicClip_;
    int currentMusicIndex_ = -1;
    QMap<SfxType, QUrl> sfxDictionary_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
