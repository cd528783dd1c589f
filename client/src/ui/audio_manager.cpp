/*
 * Keeps one random track after another playing while the music switch is on, and plays effect
 * clips by kind. RefreshAudioSettings() is the hub: the constructor, both setters and the
 * end-of-track wait go through it, and it starts a track only when none plays. PlayRandomMusic()
 * starts a track together with its wait, whose end leads back to the refresh and so to the next
 * track.
 */
#include "ui/audio_manager.h"

#include "contracts/static_strings.h"
#include "platform/audio_out.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"

#include <algorithm>

AudioManager::AudioManager(FrameLoop &loop, Prefs &prefs, Random &random, AudioOut *musicSource,
    AudioOut *sfxSource, QList<QUrl> defaultMusicClip, const QList<SfxEntry> &sfxList)
    : loop_(loop)
    , prefs_(prefs)
    , random_(random)
    , musicSource_(musicSource)
    , sfxSource_(sfxSource)
    , defaultMusicClip_(std::move(defaultMusicClip))
{
    RefreshAudioSettings();
    for (const SfxEntry &entry : sfxList) {
        if (!sfxDictionary_.contains(entry.type))
            sfxDictionary_.insert(entry.type, entry.clip);
    }
}

AudioManager::~AudioManager() = default;

bool AudioManager::IsMusicEnabled() const
{
    return prefs_.getInt(StaticStrings::KEY_MUSIC_PLAY, 1) == 1;
}

bool AudioManager::IsSoundEnabled() const
{
    return prefs_.getInt(StaticStrings::KEY_SOUND_PLAY, 1) == 1;
}

void AudioManager::RefreshAudioSettings()
{
    if (musicSource_) {
        const bool music = IsMusicEnabled();
        musicSource_->setMusicMuted(!music);
        if (!music)
            StopMusic();
        else if (!musicSource_->musicPlaying())
            PlayRandomMusic();
    }
    if (sfxSource_)
        sfxSource_->setEffectsMuted(!IsSoundEnabled());
}

void AudioManager::SetMusicEnabled(bool enabled)
{
    prefs_.setInt(StaticStrings::KEY_MUSIC_PLAY, enabled ? 1 : 0);
    prefs_.save();
    RefreshAudioSettings();
}

void AudioManager::SetSoundEnabled(bool enabled)
{
    prefs_.setInt(StaticStrings::KEY_SOUND_PLAY, enabled ? 1 : 0);
    prefs_.save();
    RefreshAudioSettings();
}

void AudioManager::PlayMusic()
{
    PlayRandomMusic();
}

void AudioManager::PlayRandomMusic()
{
    const int count = int(defaultMusicClip_.size());
    if (count == 0 || !musicSource_)
        return;
    int index = int(random_.range(0, count - 1));
    // Redraws until the index differs from the last one, so no track follows itself; with a single
    // track the count check prevents an endless loop.
    while (count > 1 && index == currentMusicIndex_)
        index = int(random_.range(0, count - 1));
    currentMusicIndex_ = index;

    musicSource_->playMusic(defaultMusicClip_[index]);
    musicWait_.stop();
    musicWait_ = loop_.start(EndOfTrackWait(), &routines_);
}

Routine AudioManager::EndOfTrackWait()
{
    const double started = loop_.time();
    double length = 0; // as last reported while playing: a stopped track reports none
    while (musicSource_->musicPlaying()) {
        // Looks in once a second while the track plays, so a track that fails midway is
        // noticed soon; more often while the player has not read the length yet, or lags
        // behind the frame clock at the end.
        length = musicSource_->musicLength();
        // For a 90 s track, the look at 30 s is followed by one a second later, the look at 89.6 s
        // by one after the remaining 0.4 s.
        const double left = started + length - loop_.time();
        co_await seconds(length > 0 && left > 0 ? std::min(left, musicCheck) : musicPoll);
    }
    // The tiny slack absorbs floating-point rounding, so a track that ended right on its length
    // does not count as failed.
    if (length <= 0 || loop_.time() < started + length - 1e-9)
        co_await seconds(failedTrackPause); // it failed
    // This must stay the last step: it can reach PlayRandomMusic(), which stops this very routine
    // through musicWait_.
    RefreshAudioSettings();
}

void AudioManager::StopMusic()
{
    // Left running, the wait would take the silence for a failed track and refresh, starting
    // another if the switch is on.
    musicWait_.stop();
    if (musicSource_ && musicSource_->musicPlaying())
        musicSource_->stopMusic();
}

void AudioManager::PlaySfx(SfxType type)
{
    const auto it = sfxDictionary_.constFind(type);
    if (it == sfxDictionary_.cend())
        return;
    if (it->isEmpty()) {
        Log::warning(QStringLiteral("AudioManager: SFX clip not found for type: ") + sfxTypeName(type));
        return;
    }
    if (!sfxSource_) {
        Log::warning(QStringLiteral("AudioManager: sfxSource is not assigned."));
        return;
    }
    sfxSource_->playEffect(*it);
}
