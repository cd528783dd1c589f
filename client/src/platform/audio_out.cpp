/*
 * Plays effects through one VoicePool per clip URL and music through a single QMediaPlayer. An
 * effect request finds or creates the clip's pool, which picks a free voice or makes one. A music
 * request raises a playing flag, which stopMusic() or the player's end and error signals clear.
 * The constructor looks once for an output device; without one no player or pool is made, and the
 * flags alone answer the callers.
 */
#include "platform/audio_out.h"

#include "platform/log.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSet>
#include <QSoundEffect>
#include <QTimer>
#include <map>
#include <vector>

namespace {
class SoundEffectVoice : public EffectVoice
{
public:
    explicit SoundEffectVoice(const QUrl &clip) { effect_.setSource(clip); }
    [[nodiscard]] bool failed() const override { return effect_.status() == QSoundEffect::Error; }
    [[nodiscard]] bool busy() const override
    {
        // A voice still loading counts as busy, so a second one-shot in that time gets a voice of
        // its own. An Error status reads as busy too, which is why the pool asks failed() first.
        return effect_.status() != QSoundEffect::Ready || effect_.isPlaying();
    }
    void play() override { effect_.play(); }
    void setMuted(bool muted) override { effect_.setMuted(muted); }

private:
    QSoundEffect effect_;
};
} // namespace

VoicePool::VoicePool(Factory make)
    : make_(std::move(make))
{ }

VoicePool::Played VoicePool::play(bool muted)
{
    EffectVoice *voice = nullptr;
    // Takes the first free voice. A failed one met on the way ends the search, since the pool's
    // voices share one clip and a new voice would fail as well.
    for (auto &v : voices_) {
        if (v->failed())
            return Played::failed;
        if (!v->busy()) {
            voice = v.get();
            break;
        }
    }
    if (!voice) {
        // With 3 voices, all busy, a fourth is made; with 64 busy the one-shot is dropped.
        if (voices_.size() >= maxVoices)
            return Played::dropped;
        voices_.push_back(make_());
        voice = voices_.back().get();
        voice->setMuted(muted);
    }
    voice->play();
    return Played::yes;
}

void VoicePool::setMuted(bool muted)
{
    for (auto &v : voices_)
        v->setMuted(muted);
}

struct QtAudioOut::Impl
{
    bool audible = false;
    bool musicMuted = false;
    bool effectsMuted = false;
    bool playing = false;
    std::unique_ptr<QObject> context;
    // Declared before the player and so destroyed after it: members go in reverse order, and the
    // player plays into this output.
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QMediaPlayer> player;
    std::map<QString, VoicePool> voices; ///< by clip URL
    QSet<QUrl> reportedClips;
};

QtAudioOut::QtAudioOut()
    : d(std::make_unique<Impl>())
{
    // Without an output device GStreamer can only fail: do not start it at all.
    d->audible = !QMediaDevices::audioOutputs().isEmpty();
    // Returning here leaves the player and the output null, which the methods below test for.
    if (!d->audible) {
        Log::info(QStringLiteral("Audio: no audio output device; sound stays silent"));
        return;
    }
    d->context = std::make_unique<QObject>();
    d->output = std::make_unique<QAudioOutput>();
    d->player = std::make_unique<QMediaPlayer>();
    d->player->setAudioOutput(d->output.get());
    Impl *impl = d.get();
    // Direct connections that only clear a flag: the player lives on this thread, so its
    // signals always belong to the track set last.
    QObject::connect(d->player.get(), &QMediaPlayer::mediaStatusChanged, d->context.get(),
        [impl](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                impl->playing = false;
        });
    QObject::connect(d->player.get(), &QMediaPlayer::errorOccurred, d->context.get(),
        [impl](QMediaPlayer::Error, const QString &text) {
            // The music's owner sees the track stop and moves on to another one.
            Log::warning(QStringLiteral("Audio: music could not play: ") + text);
            impl->playing = false;
        });
}

QtAudioOut::~QtAudioOut()
{
    if (d->player)
        d->player->stop();
}

bool QtAudioOut::audible() const
{
    return d->audible;
}

void QtAudioOut::playEffect(const QUrl &clip)
{
    if (!d->audible || clip.isEmpty())
        return;
    auto it = d->voices.find(clip.toString());
    // The factory holds its own copy of the URL, because the pool calls it again long after this
    // call has returned.
    if (it == d->voices.end())
        it = d->voices
                 .try_emplace(clip.toString(), [clip] { return std::make_unique<SoundEffectVoice>(clip); })
                 .first;
    if (it->second.play(d->effectsMuted) == VoicePool::Played::failed && !d->reportedClips.contains(clip)) {
        d->reportedClips.insert(clip);
        Log::warning(QStringLiteral("Audio: could not load the effect ") + clip.toDisplayString());
    }
}

void QtAudioOut::playMusic(const QUrl &track)
{
    if (d->player)
        d->player->stop();
    // Set before the source, which may report its error at once.
    d->playing = true;
    if (!d->audible)
        return;
    d->player->setSource(track);
    d->player->setLoops(QMediaPlayer::Once);
    d->player->play();
}

void QtAudioOut::stopMusic()
{
    d->playing = false;
    if (d->player)
        d->player->stop();
}

bool QtAudioOut::musicPlaying() const
{
    return d->playing;
}

double QtAudioOut::musicLength() const
{
    if (!d->player || !d->playing)
        return 0;
    // The player counts in milliseconds: 183500 gives 183.5 seconds.
    return double(d->player->duration()) / 1000.0;
}

void QtAudioOut::setMusicMuted(bool muted)
{
    d->musicMuted = muted;
    if (d->output)
        d->output->setMuted(muted);
}

void QtAudioOut::setEffectsMuted(bool muted)
{
    // Kept for voices made later; the loop reaches those that exist already.
    d->effectsMuted = muted;
    for (auto &[clip, pool] : d->voices)
        pool.setMuted(muted);
}

bool QtAudioOut::musicMuted() const
{
    return d->musicMuted;
}

bool QtAudioOut::effectsMuted() const
{
    return d->effectsMuted;
}
