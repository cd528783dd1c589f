#pragma once

#include <QUrl>
#include <functional>
#include <memory>

/// @brief Audio playback: overlapping one-shot effects and one music track at a time.
///
/// Clips are addressed by URL (qrc:, file:). Muting silences a source without stopping it.
/// Main thread only.
class AudioOut
{
public:
    virtual ~AudioOut() = default;

    /// Plays @p clip once; effects still sounding go on (they overlap).
    virtual void playEffect(const QUrl &clip) = 0;
    /// Plays @p track from its start, once (no looping), replacing any track playing.
    /// @p ended runs later, on the main thread, when the track ends by itself; not when it
    /// is stopped or replaced.
    virtual void playMusic(const QUrl &track, std::function<void()> ended = {}) = 0;
    virtual void stopMusic() = 0;
    [[nodiscard]] virtual bool musicPlaying() const = 0;
    /// The current track's length in seconds; 0 while unknown.
    [[nodiscard]] virtual double musicLength() const = 0;

    virtual void setMusicMuted(bool muted) = 0;
    virtual void setEffectsMuted(bool muted) = 0;
    [[nodiscard]] virtual bool musicMuted() const = 0;
    [[nodiscard]] virtual bool effectsMuted() const = 0;
};

/// @brief Playback with Qt Multimedia: a pool of QSoundEffect per clip, a QMediaPlayer for
/// music.
///
/// On a machine without an audio output device it stays silent and keeps working: it
/// plays nothing, and a track counts as playing until it is stopped or replaced (it never
/// ends by itself, so no track loop spins on a silent machine). One line is logged then.
class QtAudioOut : public AudioOut
{
public:
    QtAudioOut();
    ~QtAudioOut() override;

    void playEffect(const QUrl &clip) override;
    void playMusic(const QUrl &track, std::function<void()> ended = {}) override;
    void stopMusic() override;
    [[nodiscard]] bool musicPlaying() const override;
    [[nodiscard]] double musicLength() const override;
    void setMusicMuted(bool muted) override;
    void setEffectsMuted(bool muted) override;
    [[nodiscard]] bool musicMuted() const override;
    [[nodiscard]] bool effectsMuted() const override;

    /// False on a machine without an audio output device.
    [[nodiscard]] bool audible() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
