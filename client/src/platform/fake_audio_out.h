#pragma once

#include "platform/audio_out.h"

#include <QList>

/// @brief Audio output that records every call (tests); endTrack() stops the track as if it
/// had ended or failed.
class FakeAudioOut : public AudioOut
{
public:
    /// One effect played, and whether the effect source was muted at that moment.
    struct Effect
    {
        QUrl clip;
        bool muted;
    };

    void playEffect(const QUrl &clip) override { effects.append({ clip, effectsMuted_ }); }
    void playMusic(const QUrl &track) override
    {
        tracks.append(track);
        current = track;
        playing_ = true;
    }
    void stopMusic() override
    {
        ++stops;
        playing_ = false;
    }
    [[nodiscard]] bool musicPlaying() const override { return playing_; }
    [[nodiscard]] double musicLength() const override { return playing_ ? length : 0; }
    void setMusicMuted(bool muted) override { musicMuted_ = muted; }
    void setEffectsMuted(bool muted) override { effectsMuted_ = muted; }
    [[nodiscard]] bool musicMuted() const override { return musicMuted_; }
    [[nodiscard]] bool effectsMuted() const override { return effectsMuted_; }

    /// The current track ends by itself, or fails: it stops playing, and nothing is called
    /// (the owner of the music notices from the frame loop).
    void endTrack() { playing_ = false; }
    /// The effects that were played while not muted.
    [[nodiscard]] QList<QUrl> audibleEffects() const
    {
        QList<QUrl> out;
        for (const Effect &e : effects)
            if (!e.muted)
                out.append(e.clip);
        return out;
    }

    QList<Effect> effects;
    QList<QUrl> tracks; ///< every track started, in order
    QUrl current;
    int stops = 0;
    double length = 30; ///< what musicLength() reports while playing; 0: not known

private:
    bool playing_ = false;
    bool musicMuted_ = false;
    bool effectsMuted_ = false;
};
