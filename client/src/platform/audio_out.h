#pragma once

#include <QUrl>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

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
    virtual void playMusic(const QUrl &track) = 0;
    virtual void stopMusic() = 0;
    /// True from playMusic() until the track ends by itself, fails or is stopped. The
    /// caller polls it from the frame loop: the output reports nothing by itself.
    [[nodiscard]] virtual bool musicPlaying() const = 0;
    /// The current track's length in seconds; 0 while unknown (not loaded yet, or failed).
    [[nodiscard]] virtual double musicLength() const = 0;

    virtual void setMusicMuted(bool muted) = 0;
    virtual void setEffectsMuted(bool muted) = 0;
    [[nodiscard]] virtual bool musicMuted() const = 0;
    [[nodiscard]] virtual bool effectsMuted() const = 0;
};

/// @brief One voice that plays one clip: a QSoundEffect in the app, a fake in tests.
class EffectVoice
{
public:
    virtual ~EffectVoice() = default;
    /// The clip could not be loaded: no voice of it will ever play.
    [[nodiscard]] virtual bool failed() const = 0;
    /// Sounding, or still loading with a play() pending.
    [[nodiscard]] virtual bool busy() const = 0;
    virtual void play() = 0;
    virtual void setMuted(bool muted) = 0;
};

/// @brief The voices of one clip. A one-shot goes to a free voice, or to a new one when every
/// voice is busy, so one-shots never cut each other off; finished voices are reused, so the
/// pool grows to the most that ever overlap.
class VoicePool
{
public:
    using Factory = std::function<std::unique_ptr<EffectVoice>()>;
    enum class Played { yes, failed, dropped };
    /// A guard against a runaway caller, far above a real burst: a coin flight overlaps about
    /// twenty one-shots (a 0.6 s clip every 0.03 s). Past it a one-shot is dropped.
    static constexpr std::size_t maxVoices = 64;

    explicit VoicePool(Factory make);
    /// Plays the clip once; @p muted applies to a voice made for it.
    Played play(bool muted);
    void setMuted(bool muted);
    [[nodiscard]] std::size_t size() const { return voices_.size(); }

private:
    Factory make_;
    std::vector<std::unique_ptr<EffectVoice>> voices_;
};

/// @brief Playback with Qt Multimedia: a VoicePool of QSoundEffect per clip, a QMediaPlayer
/// for music.
///
/// On a machine without an audio output device it stays silent and keeps working: it
/// plays nothing, and a track counts as playing, with no known length, until it is stopped
/// or replaced (so no track loop spins on a silent machine). One line is logged then.
class QtAudioOut : public AudioOut
{
public:
    QtAudioOut();
    ~QtAudioOut() override;

    void playEffect(const QUrl &clip) override;
    void playMusic(const QUrl &track) override;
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
