#include "ui/audio_manager.h"

#include "contracts/static_strings.h"
#include "platform/audio_out.h"
#include "platform/frame_loop.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"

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
    while (count > 1 && index == currentMusicIndex_)
        index = int(random_.range(0, count - 1));
    currentMusicIndex_ = index;

    // The output reports the end outside our frame; the decision on the next track is
    // taken at the start of the next frame, like every other piece of queued work.
    std::weak_ptr<int> alive = alive_;
    musicSource_->playMusic(defaultMusicClip_[index], [this, alive] {
        loop_.actions().post([this, alive] {
            if (alive.lock())
                RefreshAudioSettings();
        });
    });
}

void AudioManager::StopMusic()
{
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
