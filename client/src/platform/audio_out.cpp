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
// Enough voices of one clip for a burst (the coin flight fires many in a row); when all
// are busy the oldest is restarted.
constexpr size_t voicesPerClip = 8;
} // namespace

struct QtAudioOut::Impl
{
    struct Voices
    {
        std::vector<std::unique_ptr<QSoundEffect>> effects;
        size_t next = 0; ///< the voice to restart when all are busy
    };

    bool audible = false;
    bool musicMuted = false;
    bool effectsMuted = false;
    bool playing = false;
    quint64 generation = 0; ///< which playMusic() call the player's signals belong to
    std::function<void()> ended;
    std::unique_ptr<QObject> context;
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QMediaPlayer> player;
    std::map<QString, Voices> voices; ///< by clip URL
    QSet<QUrl> reportedClips;

    void trackEnded(quint64 gen)
    {
        if (gen != generation || !playing)
            return;
        playing = false;
        if (auto call = std::exchange(ended, {}))
            call();
    }
};

QtAudioOut::QtAudioOut()
    : d(std::make_unique<Impl>())
{
    // Without an output device GStreamer can only fail: do not start it at all.
    d->audible = !QMediaDevices::audioOutputs().isEmpty();
    if (!d->audible) {
        Log::info(QStringLiteral("Audio: no audio output device; sound stays silent"));
        return;
    }
    d->context = std::make_unique<QObject>();
    d->output = std::make_unique<QAudioOutput>();
    d->player = std::make_unique<QMediaPlayer>();
    d->player->setAudioOutput(d->output.get());
    Impl *impl = d.get();
    QObject::connect(
        d->player.get(), &QMediaPlayer::mediaStatusChanged, d->context.get(),
        [impl](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                impl->trackEnded(impl->generation);
        },
        Qt::QueuedConnection);
    QObject::connect(d->player.get(), &QMediaPlayer::errorOccurred, d->context.get(),
        [impl](QMediaPlayer::Error, const QString &text) {
            // A track that cannot play ends nothing: the music just stays silent.
            Log::warning(QStringLiteral("Audio: music could not play: ") + text);
            impl->playing = false;
            impl->ended = {};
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
    Impl::Voices &v = d->voices[clip.toString()];
    QSoundEffect *voice = nullptr;
    for (auto &effect : v.effects) {
        if (effect->status() == QSoundEffect::Error) {
            if (!d->reportedClips.contains(clip)) {
                d->reportedClips.insert(clip);
                Log::warning(QStringLiteral("Audio: could not load the effect ") + clip.toDisplayString());
            }
            return;
        }
        // A voice still loading has a play() pending: it counts as busy.
        if (effect->status() == QSoundEffect::Ready && !effect->isPlaying()) {
            voice = effect.get();
            break;
        }
    }
    if (!voice && v.effects.size() < voicesPerClip) {
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(clip);
        effect->setMuted(d->effectsMuted);
        voice = effect.get();
        v.effects.push_back(std::move(effect));
    }
    if (!voice) {
        voice = v.effects[v.next % v.effects.size()].get();
        v.next = (v.next + 1) % v.effects.size();
        voice->stop();
    }
    voice->play();
}

void QtAudioOut::playMusic(const QUrl &track, std::function<void()> ended)
{
    ++d->generation;
    d->ended = std::move(ended);
    d->playing = true;
    if (!d->audible)
        return;
    d->player->stop();
    d->player->setSource(track);
    d->player->setLoops(QMediaPlayer::Once);
    d->player->play();
}

void QtAudioOut::stopMusic()
{
    ++d->generation;
    d->ended = {};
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
    d->effectsMuted = muted;
    for (auto &[clip, v] : d->voices)
        for (auto &effect : v.effects)
            effect->setMuted(muted);
}

bool QtAudioOut::musicMuted() const
{
    return d->musicMuted;
}

bool QtAudioOut::effectsMuted() const
{
    return d->effectsMuted;
}
